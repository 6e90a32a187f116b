#pragma once
// A list of held entries that may lose entries while it is walked. While the
// list is held (a walk is one hold; the stage holds every manager's lists for
// the whole world step) a removal only marks the entry: walks skip it and it
// stays alive until the outermost hold ends, when the marks are swept out
// once. Outside a hold a removal is immediate. Entries added during a walk are
// appended, so the walk under way reaches them too. So walks go over the live
// list, without copies.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/Dictionary.h"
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

// The same for a table by text key that other code reads by key while the
// step walks it. The table shows itself as an engine dictionary (view()): a
// removal takes the key out of it at once, so a lookup no longer finds the
// entry and counts leave it out, while the entry itself is only marked (and
// kept alive) until the outermost hold ends. Walks go over the entries there
// when the walk began, in the view's order, skipping marked ones; an entry
// set again under its key is visited with its new value. Entries set on the
// view or dropped from it directly are taken over before the next walk.
template <class T>
class SweptTable final : public RemovalMarks {
  public:
    // The view is the table's own, not the engine pool's: it goes with the table.
    SweptTable() : view_(eng::RefPtr<eng::Dictionary>::adopt(new eng::Dictionary())) {}
    ~SweptTable() = default;

    eng::Dictionary* view() const { return view_.get(); }
    T* find(const std::string& key) const { return view_->objectAs<T>(key); }
    std::size_t size() const { return view_->count(); }

    // A live key keeps its place and takes the new value; any other key goes to the end.
    void set(const std::string& key, T* item) {
        if (!item) {
            remove(key);
            return;
        }
        adoptViewChanges();
        if (Entry* entry = live(key)) {
            keepUntilSwept(entry->item);
            entry->item = item;
        } else {
            entries_.push_back({key, eng::RefPtr<T>(item), false});
        }
        view_->setObject(item, key);
    }

    // Takes the key out of the view; false when it names no live entry.
    bool remove(const std::string& key) {
        adoptViewChanges();
        Entry* entry = live(key);
        if (!entry) {
            // Set on the view itself during a walk: it leaves the view as it is.
            T* outside = find(key);
            if (!outside) return false;
            keepUntilSwept(eng::RefPtr<T>(outside));
            view_->removeObjectForKey(key);
            return true;
        }
        const eng::RefPtr<T> last = entry->item;
        view_->removeObjectForKey(key);
        if (isHeld()) {
            entry->marked = true;
        } else {
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (&*it == entry) {
                    entries_.erase(it);
                    break;
                }
        }
        return true;
    }

    void clear() {
        adoptViewChanges();
        view_->removeAllObjects();
        if (!isHeld()) {
            entries_.clear();
            return;
        }
        for (Entry& entry : entries_) entry.marked = true;
    }

    // Calls visit(key, T*) once for every live entry there when the walk began.
    template <class Visit>
    void walk(Visit&& visit) {
        adoptViewChanges();
        const Hold held = hold();
        ++walking_;
        const std::size_t present = entries_.size();
        for (std::size_t i = 0; i < present; ++i) {
            const Entry& entry = entries_[i];
            if (!entry.marked) visit(entry.key, entry.item.get());
        }
        --walking_;
    }

    // The entries the table keeps, marked ones included while it is held.
    std::size_t entryCount() const { return entries_.size(); }

  private:
    struct Entry {
        std::string key;
        eng::RefPtr<T> item;
        bool marked = false;
    };

    Entry* live(const std::string& key) {
        for (Entry& entry : entries_)
            if (!entry.marked && entry.key == key) return &entry;
        return nullptr;
    }

    void keepUntilSwept(const eng::RefPtr<T>& item) {
        if (isHeld() && item) replaced_.push_back(item);
    }

    // The live entries follow the view; when code changed the view itself they
    // are made again from it (not during a walk, whose places must hold).
    void adoptViewChanges() {
        if (walking_ > 0 || inSyncWithView()) return;
        std::deque<Entry> rebuilt;
        for (Entry& entry : entries_)
            if (entry.marked) {
                rebuilt.push_back(std::move(entry));
            } else {
                keepUntilSwept(entry.item);
            }
        for (std::size_t i = 0; i < view_->count(); ++i)
            if (T* item = dynamic_cast<T*>(view_->objectAtIndex(i)))
                rebuilt.push_back({view_->textKeyAt(i), eng::RefPtr<T>(item), false});
        entries_ = std::move(rebuilt);
    }

    // True while the live entries are the view's, in its order.
    bool inSyncWithView() const {
        std::size_t i = 0;
        for (const Entry& entry : entries_) {
            if (entry.marked) continue;
            if (i >= view_->count() || view_->objectAtIndex(i) != entry.item.get() ||
                view_->textKeyAt(i) != entry.key)
                return false;
            ++i;
        }
        return i == view_->count();
    }

    void sweep() override {
        std::vector<eng::RefPtr<T>> dropped = std::move(replaced_);
        replaced_.clear();
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (!it->marked) {
                ++it;
                continue;
            }
            dropped.push_back(std::move(it->item));
            it = entries_.erase(it);
        }
        // The dropped entries go last, with the table already whole again.
    }

    // A deque, so that entries set during a walk leave the walked ones in place.
    std::deque<Entry> entries_;
    std::vector<eng::RefPtr<T>> replaced_;
    eng::RefPtr<eng::Dictionary> view_;
    int walking_ = 0;
};
