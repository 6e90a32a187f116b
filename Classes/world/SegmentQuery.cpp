#include "world/SegmentQuery.h"

#include <cmath>

#include "shell/PhysicsInternals.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/TileGrid.h"

namespace {

// Up to this many moving shapes are tested one by one; more go through the
// space's index of them.
constexpr size_t kListedShapes = 64;

bool finite(cpVect v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

const cpShape* segmentQueryFirst(cpSpace* target, cpVect a, cpVect b, cpFloat radius, cpShapeFilter filter,
                                 cpSegmentQueryInfo* out) {
    PhysicsManager* owner = PhysicsManager::of(target);
    if (owner && owner->getSegmentQueryWatch()) owner->getSegmentQueryWatch()(a, b, radius, filter);
    const TileGrid* tiles = owner ? &owner->getTileGrid() : nullptr;
    if (!tiles || tiles->empty() || radius != 0 || !finite(a) || !finite(b) || cpveql(a, b))
        return cpSpaceSegmentQueryFirst(target, a, b, radius, filter, out);
    if ((filter.mask & kLayersBesideTiles) == 0) return tiles->segmentQueryFirst(a, b, filter, out);
    // A query that may also meet moving shapes: the grid stands for the static index only
    // while that holds the tiles alone (sleeping bodies' shapes move into it).
    if (physics_internals::staticShapeCount(target) != static_cast<int>(tiles->getShapeCount()))
        return cpSpaceSegmentQueryFirst(target, a, b, radius, filter, out);
    cpSegmentQueryInfo best = {nullptr, b, cpvzero, 1.0};
    const std::vector<cpShape*>& moving = owner->getMovingShapes().of(target);
    if (moving.size() <= kListedShapes) {
        // A few moving shapes are asked first, so that a near one cuts the tiles' walk short.
        physics_internals::segmentQueryListedShapes(moving, a, b, filter, best);
        tiles->segmentQueryBefore(a, b, filter, best);
    } else {
        tiles->segmentQueryFirst(a, b, filter, &best);
        physics_internals::segmentQueryMovingShapes(target, a, b, filter, best);
    }
    if (out) *out = best;
    return best.shape;
}
