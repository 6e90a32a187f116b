/*
 * Reaches into Chipmunk's structs to set velocities, reset idle time, inspect shapes and cast
 * segments against moving shapes. There are two ways to cast: through the space's dynamic index,
 * or over a list the caller took earlier with listMovingShapes() and keeps for as long as
 * movingShapesMark() compares equal. Both only improve on the hit passed in as best, so the caller
 * must fill it in beforehand, its alpha being the limit to beat.
 */
#include "shell/PhysicsInternals.h"

#include <chipmunk/chipmunk_structs.h>

#include <cmath>
#include <utility>

namespace physics_internals {

namespace {

// Travels through the index query as a void pointer and is read back in nearerHit(); it lives on
// the stack of segmentQueryMovingShapes() for that one call.
struct MovingQuery {
    cpVect a, b;
    cpShapeFilter filter;
};

// Chipmunk's own test for the first hit, shape by shape.
bool rejects(cpShapeFilter a, cpShapeFilter b) {
    // Group 0 means no group, so two shapes of group 0 are not rejected for it, while two of group
    // 3 are. The category test must pass in both directions.
    return (a.group != 0 && a.group == b.group) || (a.categories & b.mask) == 0 ||
           (b.categories & a.mask) == 0;
}

// The returned alpha becomes the index's new limit, which lets it skip whatever lies beyond the
// best hit so far. On a tie the earlier hit stays.
cpFloat nearerHit(void* context, void* object, void* bestSoFar) {
    const auto* query = static_cast<const MovingQuery*>(context);
    auto* shape = static_cast<cpShape*>(object);
    auto* best = static_cast<cpSegmentQueryInfo*>(bestSoFar);
    cpSegmentQueryInfo info;
    if (!rejects(shape->filter, query->filter) && !shape->sensor &&
        cpShapeSegmentQuery(shape, query->a, query->b, 0, &info) && info.alpha < best->alpha)
        *best = info;
    return best->alpha;
}

void listShape(void* object, void* data) {
    static_cast<std::vector<cpShape*>*>(data)->push_back(static_cast<cpShape*>(object));
}

// Whether the segment from a to b may come within reach of the box: a cheap
// first test before a shape's own, generous by kReach.
struct SegmentReach {
    static constexpr cpFloat kReach = 1e-3;

    SegmentReach(cpVect a, cpVect b)
        : a(a),
          delta(cpvsub(b, a)),
          inverse(cpv(1 / delta.x, 1 / delta.y)),
          box(cpBBNew(cpfmin(a.x, b.x) - kReach, cpfmin(a.y, b.y) - kReach, cpfmax(a.x, b.x) + kReach,
                      cpfmax(a.y, b.y) + kReach)) {}

    // Here before is the alpha of the best hit so far: a box the segment enters later than that
    // cannot hold a nearer hit.
    bool reaches(cpBB bb, cpFloat before) const {
        if (!cpBBIntersects(box, bb)) return false;
        cpFloat low = 0, high = 1;
        if (!slab(bb.l, bb.r, a.x, delta.x, inverse.x, low, high)) return false;
        if (!slab(bb.b, bb.t, a.y, delta.y, inverse.y, low, high)) return false;
        return low <= before + 1e-6;
    }

    // Narrows [low, high] to where the segment is between the two sides (a
    // segment along the axis lies between them, the box test said).
    static bool slab(cpFloat lowSide, cpFloat highSide, cpFloat from, cpFloat d, cpFloat inverse,
                     cpFloat& low, cpFloat& high) {
        // A segment along the other axis has an infinite inverse here, so this return must come
        // before the multiplication.
        if (std::fabs(d) < 1e-9) return true;
        // With sides 2 and 4, from 0 and d 10, t1 is 0.1999 and t2 is 0.4001. Going the other way,
        // from 10 with d -10, they come out as 0.8001 and 0.5999, hence the swap.
        cpFloat t1 = (lowSide - kReach - from) * inverse, t2 = (highSide + kReach - from) * inverse;
        if (t1 > t2) std::swap(t1, t2);
        low = cpfmax(low, t1 - 1e-6);
        high = cpfmin(high, t2 + 1e-6);
        return low <= high;
    }

    // Members are initialised in declaration order and inverse is computed from delta, so delta
    // must stay ahead of it.
    cpVect a, delta, inverse;
    cpBB box;
};

}  // namespace

void setVelocityInStep(cpBody* body, cpVect velocity, cpFloat angularVelocity) {
    body->v = velocity;
    body->w = angularVelocity;
}

void resetIdleTime(cpBody* body) {
    body->sleeping.idleTime = 0;
}

void optimizeStaticIndex(cpSpace* space) {
    cpBBTreeOptimize(space->staticShapes);
}

int staticShapeCount(cpSpace* space) {
    return cpSpatialIndexCount(space->staticShapes);
}

void segmentQueryMovingShapes(cpSpace* space, cpVect a, cpVect b, cpShapeFilter filter,
                              cpSegmentQueryInfo& best) {
    MovingQuery query{a, b, filter};
    cpSpatialIndexSegmentQuery(space->dynamicShapes, &query, a, b, best.alpha, nearerHit, &best);
}

MovingShapesMark movingShapesMark(cpSpace* space) {
    // The count alone would miss a swap: with one of five shapes removed and another added it is
    // five again, but the ID counter has moved on.
    return {space->shapeIDCounter, cpSpatialIndexCount(space->dynamicShapes)};
}

void listMovingShapes(cpSpace* space, std::vector<cpShape*>& shapes) {
    // The list holds borrowed pointers, so it must be taken anew once a shape is removed, before
    // it is queried again.
    shapes.clear();
    cpSpatialIndexEach(space->dynamicShapes, listShape, &shapes);
}

void segmentQueryListedShapes(const std::vector<cpShape*>& shapes, cpVect a, cpVect b, cpShapeFilter filter,
                              cpSegmentQueryInfo& best) {
    // Most queries see no moving shape at all: one pass over the categories tells.
    cpBitmask categories = 0;
    // Categories 1 and 4 combine to 5; a mask of 2 shares no bit with that, so no listed shape
    // could pass. An empty list gives 0 and returns here too.
    for (const cpShape* shape : shapes) categories |= shape->filter.categories;
    if ((categories & filter.mask) == 0) return;
    const SegmentReach reach(a, b);
    for (cpShape* shape : shapes) {
        if (!reach.reaches(shape->bb, best.alpha) || shape->sensor || rejects(shape->filter, filter))
            continue;
        cpSegmentQueryInfo info;
        if (cpShapeSegmentQuery(shape, a, b, 0, &info) && info.alpha < best.alpha) {
            best = info;
            // Nothing is hit sooner than the start (the index, too, takes the first it meets).
            if (best.alpha == 0) return;
        }
    }
}

int polygonFaces(const cpShape* shape, PolygonFace* faces, int capacity) {
    if (shape->klass->type != CP_POLY_SHAPE) return 0;
    const auto* polygon = reinterpret_cast<const cpPolyShape*>(shape);
    // Too many faces gives 0 and leaves the array untouched, not a cut-off list that would pass
    // for a whole polygon.
    if (polygon->r != 0 || polygon->count > capacity) return 0;
    for (int i = 0; i < polygon->count; ++i) faces[i] = {polygon->planes[i].v0, polygon->planes[i].n};
    return polygon->count;
}

ShapeKind shapeKind(const cpShape* shape) {
    switch (shape->klass->type) {
        case CP_CIRCLE_SHAPE:
            return ShapeKind::Circle;
        case CP_SEGMENT_SHAPE:
            return ShapeKind::Segment;
        case CP_POLY_SHAPE:
            return ShapeKind::Polygon;
        default:
            return ShapeKind::Other;
    }
}

}  // namespace physics_internals
