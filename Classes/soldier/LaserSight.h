#pragma once
// The red aiming beam of the local player (the "lasersight" upgrade). The
// stage places the node at the weapon's muzzle each frame; the beam runs
// along the aim and stops at the first thing a bullet of the local player
// could hit (riot shields, remote soldiers, map tiles, drones) or at 500 points.
#include <cstdint>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class LaserSight : public eng::Node {
  public:
    static LaserSight* create();
    ~LaserSight() override;
    bool init() override;

    // angle: the aim in degrees, clockwise from +x; dt is not used.
    virtual void updateStep(float dt, float fireAngle);

    eng::Sprite* getBeam() const { return beam_.get(); }
    int32_t getRange() const { return range_; }

  private:
    eng::RefPtr<eng::Sprite> beam_;
    int32_t range_ = 500;
};
