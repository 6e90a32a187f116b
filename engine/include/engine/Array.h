/*
 * Keeps raw object pointers in a vector and hands them out from its readers without an extra
 * retain. Reads by index, typed or plain, pass through one bounds check and give null past the
 * end. Loops and data() see the vector itself.
 */
#pragma once
// Reference-counted array of objects; it retains what it holds.
#include <cstddef>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class Array : public Ref {
  public:
    static Array* create();
    static Array* createWithCapacity(size_t capacity);
    static Array* createWithArray(const Array* other);
    ~Array() override;

    bool init() { return true; }
    bool initWithCapacity(size_t capacity) {
        // Only reserves room: count() stays 0, so objectAtIndex(0) still gives null.
        objects_.reserve(capacity);
        return true;
    }

    size_t count() const { return objects_.size(); }
    bool empty() const { return objects_.empty(); }
    Ref* objectAtIndex(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
    template <class T>
    T* objectAt(size_t index) const {
        // Null means either an index past the end or an element that is not a T.
        return dynamic_cast<T*>(objectAtIndex(index));
    }
    Ref* lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }
    // Index of the object or -1.
    long indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    void insertObject(Ref* object, size_t index);
    void replaceObjectAtIndex(size_t index, Ref* object);
    // Removes the first occurrence; nothing when absent.
    void removeObject(Ref* object);
    void removeObjectAtIndex(size_t index);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(size_t a, size_t b);

    // Adding or removing elements inside a loop can invalidate these iterators.
    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }
    const std::vector<Ref*>& data() const { return objects_; }

  private:
    std::vector<Ref*> objects_;
};

}  // namespace eng
