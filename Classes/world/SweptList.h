#pragma once
// A list of held entries that may lose entries while it is walked. While the
// list is held (a walk is one hold; the stage holds every manager's lists for
// the whole world step) a removal only marks the entry: walks skip it and it
// stays alive until the outermost hold ends, when the marks are swept out
// once. Outside a hold a removal is immediate. Entries added during a walk are
// appended, so the walk under way reaches them too. So walks go over the live
// list, without copies.
#include <cstddef>
#include <vector>

#include "engine/Array.h"
#include "engine/Ref.h"

class RemovalMarks {
  public:
    // Holds a list's removals back until it ends; the outermost one sweeps.
    class Hold {
      public:
        explicit Hold(RemovalMarks& marks) : marks_(&marks) { ++marks_->holds_; }
        Hold(Hold&& other) noexcept : marks_(other.marks_) { other.marks_ = nullptr; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;
        ~Hold() {
            if (marks_ && --marks_->holds_ == 0) marks_->sweep();
        }

      private:
        RemovalMarks* marks_;
    };

    RemovalMarks() = default;
    RemovalMarks(const RemovalMarks&) = delete;
    RemovalMarks& operator=(const RemovalMarks&) = delete;

    Hold hold() { return Hold(*this); }
    bool isHeld() const { return holds_ > 0; }

  protected:
    ~RemovalMarks() = default;
    virtual void sweep() = 0;

  private:
    int holds_ = 0;
};

template <class T>
class SweptList final : public RemovalMarks {
  public:
    SweptList() = default;
    ~SweptList() = default;

    void add(T* item) {
        items_.emplace_back(item);
        marked_.push_back(false);
    }

    // Marks the entry while the list is held, drops it at once otherwise;
    // false when the item is not (or no longer) a live entry.
    bool remove(T* item) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].get() != item || marked_[i]) continue;
            if (isHeld()) {
                marked_[i] = true;
            } else {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                marked_.erase(marked_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    bool isMarked(std::size_t index) const { return marked_[index]; }

    // Calls visit(T*) once for every live entry, in order, those added on the
    // way included; an entry marked before its turn is not visited.
    template <class Visit>
    void walk(Visit&& visit) {
        const Hold held = hold();
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!marked_[i]) visit(items_[i].get());
    }

    // Every entry, marked ones included while the list is held.
    const std::vector<eng::RefPtr<T>>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(std::size_t index) const { return items_[index].get(); }

  private:
    void sweep() override {
        std::vector<eng::RefPtr<T>> live;
        std::vector<eng::RefPtr<T>> dropped;
        for (std::size_t i = 0; i < items_.size(); ++i)
            (marked_[i] ? dropped : live).push_back(std::move(items_[i]));
        items_ = std::move(live);
        marked_.assign(items_.size(), false);
        // The dropped entries go last, with the list already whole again.
    }

    std::vector<eng::RefPtr<T>> items_;
    std::vector<bool> marked_;
};

// The same over an engine array, for lists handed out as one; its walks go
// over the entries there when the walk began (those added on the way wait
// for the next one).
template <class T>
class SweptArray final : public RemovalMarks {
  public:
    SweptArray() : items_(eng::Array::create()) {}
    ~SweptArray() = default;

    void add(T* item) {
        items_->addObject(item);
        marked_.push_back(false);
    }

    // Marks the entry while the list is held, drops it at once otherwise;
    // false when the item is not (or no longer) a live entry.
    bool remove(T* item) {
        for (std::size_t i = 0; i < marked_.size(); ++i) {
            if (items_->objectAtIndex(i) != item || marked_[i]) continue;
            if (isHeld()) {
                marked_[i] = true;
            } else {
                const eng::RefPtr<eng::Ref> last(item);
                items_->removeObjectAtIndex(i);
                marked_.erase(marked_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    template <class Visit>
    void walk(Visit&& visit) {
        const Hold held = hold();
        const std::size_t present = marked_.size();
        for (std::size_t i = 0; i < present; ++i)
            if (!marked_[i]) visit(static_cast<T*>(items_->objectAtIndex(i)));
    }

    // Every entry, marked ones included while the list is held.
    eng::Array* items() const { return items_.get(); }
    std::size_t size() const { return marked_.size(); }

    void clear() {
        marked_.clear();
        items_->removeAllObjects();
    }

  private:
    void sweep() override {
        std::vector<eng::RefPtr<eng::Ref>> dropped;
        for (std::size_t i = 0; i < marked_.size(); ++i)
            if (marked_[i]) dropped.emplace_back(items_->objectAtIndex(i));
        for (std::size_t i = marked_.size(); i-- > 0;) {
            if (!marked_[i]) continue;
            items_->removeObjectAtIndex(i);
            marked_.erase(marked_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // The dropped entries go last, with the list already whole again.
    }

    eng::RefPtr<eng::Array> items_;
    std::vector<bool> marked_;
};
