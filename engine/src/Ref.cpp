/*
 * Counts references by hand on the engine thread: retain adds one, release takes one away and
 * deletes the object at zero.
 */
#include "engine/Ref.h"

#include <cassert>

#include "engine/AutoreleasePool.h"
#include "engine/EngineThread.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    assertEngineThread("Ref::retain");
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    assertEngineThread("Ref::release");
    assert(referenceCount_ > 0);
    // No member may be touched after this, since the object may be gone.
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::sharedPool()->addObject(this);
    return this;
}

}  // namespace eng
