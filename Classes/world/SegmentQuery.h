#pragma once
// cpSpaceSegmentQueryFirst for the match's space, with the space's own answer
// (shape, point, normal, fraction): the physics manager's tile grid stands in
// for the space's static tree. A query whose mask can only hit tiles asks the
// grid alone; one that may also hit moving shapes asks the grid and then the
// space's index of moving shapes, as the space asks its two indexes. Queries
// with a radius, and any while the static tree holds more than the tiles
// (a sleeping body), are the space's.
#include <chipmunk/chipmunk.h>

const cpShape* segmentQueryFirst(cpSpace* target, cpVect a, cpVect b, cpFloat radius, cpShapeFilter filter,
                                 cpSegmentQueryInfo* out);
