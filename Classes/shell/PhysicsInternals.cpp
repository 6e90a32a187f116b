#include "shell/PhysicsInternals.h"

#include <chipmunk/chipmunk_structs.h>

namespace physics_internals {

namespace {

struct MovingQuery {
    cpVect a, b;
    cpShapeFilter filter;
};

// Chipmunk's own test for the first hit, shape by shape.
bool rejects(cpShapeFilter a, cpShapeFilter b) {
    return (a.group != 0 && a.group == b.group) || (a.categories & b.mask) == 0 ||
           (b.categories & a.mask) == 0;
}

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
