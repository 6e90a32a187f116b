/*
 * Holds references that are given up later: addObject() takes over one without retaining, and
 * clear() releases each entry once. Both must run on the engine thread.
 */
#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/EngineThread.h"
#include "engine/Ref.h"

namespace eng {

AutoreleasePool* AutoreleasePool::sharedPool() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    assertEngineThread("AutoreleasePool::addObject");
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    assertEngineThread("AutoreleasePool::clear");
    // Destructors may autorelease more objects: drain until nothing is left.
    while (!objects_.empty()) {
        std::vector<Ref*> releasing;
        // The batch is moved out first, so objects added during a release go into the emptied list
        // and wait for the next round.
        releasing.swap(objects_);
        for (Ref* object : releasing) RefCounting::release(object);
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
