#pragma once
// The laser sight drawn from the muzzle of the local soldier's weapon along
// the aim (the "lasersight" upgrade). This base keeps the stage's calls; the
// beam trace comes with the sight itself.
#include "engine/Node.h"

class LaserSight : public eng::Node {
  public:
    static LaserSight* create();
    bool init() override;

    // Follows the aim (degrees, clockwise) from the node's position.
    virtual void updateStep(float dt, float fireAngle);
    float getAngle() const { return angle_; }

  protected:
    float angle_ = 0;
};
