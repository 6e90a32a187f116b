#pragma once
// The few operations the game needs that Chipmunk's public API lacks; the one
// place that reads the library's structs (scripts/check-layers refuses them
// anywhere else). The public setters wake the body and reset the idle time of
// every body touching it, which a velocity step or a sync must not do.
#include <chipmunk/chipmunk.h>

#include <vector>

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

// The moving shapes' index gains or loses a shape: a shape added anywhere
// changes `added`, one removed changes `count`. Both stay while bodies only
// go to sleep and wake again.
struct MovingShapesMark {
    cpHashValue added = 0;
    int count = -1;
    bool operator==(const MovingShapesMark&) const = default;
};
MovingShapesMark movingShapesMark(cpSpace* space);
// The shapes in the moving shapes' index, in no particular order.
void listMovingShapes(cpSpace* space, std::vector<cpShape*>& shapes);
// What segmentQueryMovingShapes finds, asked of the listed shapes one by one
// (each as they are now: filter, sensor flag, box and shape).
void segmentQueryListedShapes(const std::vector<cpShape*>& shapes, cpVect a, cpVect b, cpShapeFilter filter,
                              cpSegmentQueryInfo& best);

// A polygon's face as the library's segment query tests it: the corner the
// face ends at and its outward normal, in world space.
struct PolygonFace {
    cpVect v0, n;
};
// The faces of a polygon without a rounding radius, in the library's order;
// their count, or 0 when the shape is no such polygon or has more than
// `capacity` faces.
int polygonFaces(const cpShape* shape, PolygonFace* faces, int capacity);

enum class ShapeKind { Circle, Segment, Polygon, Other };
ShapeKind shapeKind(const cpShape* shape);

}  // namespace physics_internals
