#include "world/SegmentQuery.h"

#include <cmath>

#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/TileGrid.h"

namespace {

bool finite(cpVect v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

const cpShape* segmentQueryFirst(cpSpace* target, cpVect a, cpVect b, cpFloat radius, cpShapeFilter filter,
                                 cpSegmentQueryInfo* out) {
    const PhysicsManager* owner = PhysicsManager::of(target);
    if (owner && owner->getSegmentQueryWatch()) owner->getSegmentQueryWatch()(a, b, radius, filter);
    const TileGrid* tiles = owner ? &owner->getTileGrid() : nullptr;
    // Only a query that can meet nothing but tiles skips the space; one that may also meet
    // moving shapes would walk the space's static tree for them all the same.
    const bool tilesOnly = (filter.mask & kLayersBesideTiles) == 0;
    if (!tiles || tiles->empty() || !tilesOnly || radius != 0 || !finite(a) || !finite(b) || cpveql(a, b))
        return cpSpaceSegmentQueryFirst(target, a, b, radius, filter, out);
    return tiles->segmentQueryFirst(a, b, filter, out);
}
