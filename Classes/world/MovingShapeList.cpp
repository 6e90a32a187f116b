/*
 * Relists the moving shapes only when the space's mark differs from the one kept last time.
 */
#include "world/MovingShapeList.h"

const std::vector<cpShape*>& MovingShapeList::of(cpSpace* space) {
    const physics_internals::MovingShapesMark now = physics_internals::movingShapesMark(space);
    if (!(now == mark_)) {
        physics_internals::listMovingShapes(space, shapes_);
        mark_ = now;
    }
    return shapes_;
}
