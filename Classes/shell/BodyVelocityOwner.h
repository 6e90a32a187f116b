#pragma once
// What a physics body's owner supplies to updateBodyVelocity: its own
// gravity, its per-second damping factor and its velocity limits. A body's
// user data is its owning node; updateBodyVelocity uses these rules when that
// node is also a BodyVelocityOwner (items, drones, ragdoll parts, soldiers).
// An owner that binds its body with bindBodyVelocity<Owner> is reached
// without a type look-up on every sub-step.
#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/Node.h"
#include "shell/StepPower.h"

class BodyVelocityOwner {
  public:
    virtual ~BodyVelocityOwner() = default;
    virtual cpVect getBodyGravity() const = 0;
    // Fraction of the velocity kept after one second.
    virtual cpFloat getBodyDamping() const = 0;
    virtual cpFloat getBodyVelocityLimit() const { return INFINITY; }
    virtual cpFloat getBodyAngularVelocityLimit() const { return INFINITY; }

    // getBodyDamping() over one step of dt seconds.
    cpFloat dampingOver(cpFloat dt) const { return dampingPower_.over(getBodyDamping(), dt); }

  private:
    mutable StepPower dampingPower_;
};

// updateBodyVelocity with the owner already known (null: the library's
// gravity and damping).
void updateBodyVelocity(cpBody* body, const BodyVelocityOwner* owner, cpVect gravity, cpFloat damping,
                        cpFloat dt);

// Gives a body whose user data is a node of class Owner (a BodyVelocityOwner)
// the owner's velocity rules.
template <class Owner>
void bindBodyVelocity(cpBody* body) {
    cpBodySetVelocityUpdateFunc(body, [](cpBody* b, cpVect gravity, cpFloat damping, cpFloat dt) {
        auto* node = static_cast<eng::Node*>(cpBodyGetUserData(b));
        const BodyVelocityOwner* owner = node ? static_cast<const Owner*>(node) : nullptr;
        updateBodyVelocity(b, owner, gravity, damping, dt);
    });
}
