#pragma once
// Values by assigned GUID in one open-addressed array. It is looked up for
// every packet sent: a probe or two in one block of memory, where a tree's or
// a hash map's scattered nodes cost a cache miss each.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/transport/Guid.h"

namespace transport {

template <class T>
class GuidTable {
  public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() {
        slots_.clear();
        size_ = 0;
    }

    T* find(Guid guid) {
        Slot* slot = lookUp(guid);
        return slot ? &slot->value : nullptr;
    }
    const T* find(Guid guid) const { return const_cast<GuidTable*>(this)->find(guid); }
    bool contains(Guid guid) const { return find(guid) != nullptr; }

    // The GUID must be assigned (unassigned marks a free slot).
    void put(Guid guid, T value) {
        if (!guid.isAssigned()) return;
        if (T* there = find(guid)) {
            *there = value;
            return;
        }
        if ((size_ + 1) * 2 > slots_.size()) grow();
        size_t at = home(guid);
        while (slots_[at].guid.isAssigned()) at = (at + 1) & mask();
        slots_[at] = Slot{guid, value};
        ++size_;
    }

    bool erase(Guid guid) {
        Slot* slot = lookUp(guid);
        if (!slot) return false;
        size_t hole = static_cast<size_t>(slot - slots_.data());
        slots_[hole] = Slot{};
        --size_;
        // Entries after the hole that would no longer be found move back into it.
        for (size_t next = (hole + 1) & mask(); slots_[next].guid.isAssigned(); next = (next + 1) & mask()) {
            const size_t wanted = home(slots_[next].guid);
            const bool stays =
                hole < next ? (wanted > hole && wanted <= next) : (wanted > hole || wanted <= next);
            if (stays) continue;
            slots_[hole] = slots_[next];
            slots_[next] = Slot{};
            hole = next;
        }
        return true;
    }

  private:
    struct Slot {
        Guid guid;
        T value{};
    };

    size_t mask() const { return slots_.size() - 1; }
    size_t home(Guid guid) const {
        return static_cast<size_t>((guid.value * 0x9e3779b97f4a7c15ull) >> 32) & mask();
    }
    Slot* lookUp(Guid guid) {
        if (slots_.empty() || !guid.isAssigned()) return nullptr;
        for (size_t at = home(guid);; at = (at + 1) & mask()) {
            if (slots_[at].guid == guid) return &slots_[at];
            if (!slots_[at].guid.isAssigned()) return nullptr;
        }
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        size_ = 0;
        for (const Slot& slot : old)
            if (slot.guid.isAssigned()) put(slot.guid, slot.value);
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace transport
