#pragma once
// What a physics body's owner supplies to updateBodyVelocity: its own
// gravity, its per-second damping factor and its velocity limits. A body's
// user data is its owning node; updateBodyVelocity uses these rules when that
// node is also a BodyVelocityOwner (items, drones, ragdoll parts, soldiers).
#include <chipmunk/chipmunk.h>

#include <cmath>

class BodyVelocityOwner {
  public:
    virtual ~BodyVelocityOwner() = default;
    virtual cpVect getBodyGravity() const = 0;
    // Fraction of the velocity kept after one second.
    virtual cpFloat getBodyDamping() const = 0;
    virtual cpFloat getBodyVelocityLimit() const { return INFINITY; }
    virtual cpFloat getBodyAngularVelocityLimit() const { return INFINITY; }
};
