#pragma once
// An ordered list of delegates that may be added and removed while it is
// being walked: a removed delegate is not called again, one added during a
// walk is first called by the next walk.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class DelegateList {
  public:
    void add(T* delegate) {
        if (!delegate || contains(delegate)) return;
        entries_.push_back({delegate, false});
    }
    void remove(T* delegate) {
        for (auto& e : entries_) {
            if (e.delegate == delegate) e.removed = true;
        }
        if (depth_ == 0) purge();
    }
    void clear() {
        for (auto& e : entries_) e.removed = true;
        if (depth_ == 0) purge();
    }
    bool contains(const T* delegate) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
    }
    size_t size() const {
        return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    }
    template <class Fn>
    void forEach(Fn fn) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            // Index access: callbacks may append.
            if (!entries_[i].removed) fn(entries_[i].delegate);
        }
        if (--depth_ == 0) purge();
    }

  private:
    struct Entry {
        T* delegate;
        bool removed;
    };
    void purge() {
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
            entries_.end());
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace eng
