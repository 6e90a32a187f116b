#include "shell/PhysicsInternals.h"

#include <chipmunk/chipmunk_structs.h>

namespace physics_internals {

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
