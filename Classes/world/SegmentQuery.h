#pragma once
// cpSpaceSegmentQueryFirst for the match's space: a query whose mask can only
// hit tiles walks the physics manager's tile grid instead of the space's
// static tree, with the space's own answer (shape, point, normal, fraction);
// every other query is the space's.
#include <chipmunk/chipmunk.h>

const cpShape* segmentQueryFirst(cpSpace* target, cpVect a, cpVect b, cpFloat radius, cpShapeFilter filter,
                                 cpSegmentQueryInfo* out);
