#pragma once
// The few operations the game needs that Chipmunk's public API lacks; the one
// place that reads the library's structs (scripts/check-layers refuses them
// anywhere else). The public setters wake the body and reset the idle time of
// every body touching it, which a velocity step or a sync must not do.
#include <chipmunk/chipmunk.h>

namespace physics_internals {

// Sets the velocities from inside a body's velocity function, waking nothing.
void setVelocityInStep(cpBody* body, cpVect velocity, cpFloat angularVelocity);
// Keeps an awake body from counting towards sleep, touching no other body.
void resetIdleTime(cpBody* body);
// Rebalances the space's static shape tree once the map's tiles are in.
void optimizeStaticIndex(cpSpace* space);
// The shapes in the space's static index: static bodies' and sleeping bodies'.
int staticShapeCount(cpSpace* space);
// The second half of cpSpaceSegmentQueryFirst (radius 0): the moving shapes'
// index alone, where a shape replaces `best` only when it is hit nearer.
void segmentQueryMovingShapes(cpSpace* space, cpVect a, cpVect b, cpShapeFilter filter,
                              cpSegmentQueryInfo& best);

enum class ShapeKind { Circle, Segment, Polygon, Other };
ShapeKind shapeKind(const cpShape* shape);

}  // namespace physics_internals
