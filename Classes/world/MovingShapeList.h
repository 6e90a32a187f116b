#pragma once
// The space's moving shapes in one flat list, for queries that test a few
// shapes one by one faster than they walk the space's index of them. The list
// is made again whenever a shape has been added to the space or one has left
// the moving index since. Ask only while the static index holds the map's
// tiles alone: then no body sleeps, every other shape is in the moving index,
// and a body's shapes that went to sleep and woke again in between are back.
#include <chipmunk/chipmunk.h>

#include <vector>

#include "shell/PhysicsInternals.h"

class MovingShapeList {
  public:
    const std::vector<cpShape*>& of(cpSpace* space);

  private:
    std::vector<cpShape*> shapes_;
    physics_internals::MovingShapesMark mark_;
};
