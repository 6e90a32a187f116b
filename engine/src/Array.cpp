/*
 * An ordered list that owns one reference to each object it holds, taken on entry and given up on
 * removal. Null objects are ignored, and the same object may appear several times, with one
 * reference per place.
 */
#include "engine/Array.h"

#include <algorithm>
#include <utility>

namespace eng {

Array* Array::create() {
    return createObject<Array>();
}

Array* Array::createWithCapacity(size_t capacity) {
    auto* array = new Array();
    array->initWithCapacity(capacity);
    // The pool takes over the creation reference, so a caller that wants to keep the array must
    // retain it.
    array->autorelease();
    return array;
}

Array* Array::createWithArray(const Array* other) {
    Array* array = create();
    array->addObjectsFromArray(other);
    return array;
}

Array::~Array() {
    removeAllObjects();
}

long Array::indexOfObject(const Ref* object) const {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? -1 : static_cast<long>(it - objects_.begin());
}

void Array::addObject(Ref* object) {
    if (!object) return;
    RefCounting::retain(object);
    objects_.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
    // Adding an array to itself would grow the vector while the loop walks it, invalidating its
    // iterators.
    if (!other || other == this) return;
    for (Ref* object : other->objects_) addObject(object);
}

void Array::insertObject(Ref* object, size_t index) {
    if (!object) return;
    RefCounting::retain(object);
    // An index past the end appends: index 9 in an array of 3 inserts at 3.
    objects_.insert(objects_.begin() + static_cast<long>(std::min(index, objects_.size())), object);
}

void Array::replaceObjectAtIndex(size_t index, Ref* object) {
    if (!object || index >= objects_.size()) return;
    // Retaining first keeps the object alive when it replaces itself. After the swap, object holds
    // the old entry, which is the one released.
    RefCounting::retain(object);
    std::swap(objects_[index], object);
    RefCounting::release(object);
}

void Array::removeObject(Ref* object) {
    const long index = indexOfObject(object);
    // Only the first occurrence is removed.
    if (index >= 0) removeObjectAtIndex(static_cast<size_t>(index));
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= objects_.size()) return;
    Ref* object = objects_[index];
    // The entry is erased before the release, so a destructor that reaches this array no longer
    // finds it.
    objects_.erase(objects_.begin() + static_cast<long>(index));
    RefCounting::release(object);
}

void Array::removeLastObject() {
    if (!objects_.empty()) removeObjectAtIndex(objects_.size() - 1);
}

void Array::removeAllObjects() {
    // The list is emptied first, so destructors run by the releases see an empty array and cannot
    // disturb the loop.
    std::vector<Ref*> old;
    old.swap(objects_);
    for (Ref* object : old) RefCounting::release(object);
}

void Array::exchangeObjectAtIndex(size_t a, size_t b) {
    if (a < objects_.size() && b < objects_.size()) std::swap(objects_[a], objects_[b]);
}

}  // namespace eng
