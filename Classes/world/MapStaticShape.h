#pragma once
// Holds the physics shape of one map tile for the tile-shape table. It does
// not own the shape: the shape lives in the space and goes with it.
#include <chipmunk/chipmunk.h>

#include "engine/Ref.h"

class MapStaticShape : public eng::Ref {
  public:
    static MapStaticShape* create();
    bool init() { return true; }

    cpShape* shape = nullptr;
};
