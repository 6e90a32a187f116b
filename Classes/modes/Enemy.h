#pragma once
// Base of the match's drones (hawk, humanoid, worm): the fields their small
// search / attack state machines share, the line-of-sight test, the steering
// and aiming rules two or three kinds use, and the setters through which a
// co-op follower's copy is fed by the leader's position updates.
//
// A drone whose body follows its own velocity rules is simulated here; a copy
// only moves where remote smoothing puts it (setLocallySimulated(false)).
#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <string>

#include "shell/BodyVelocityOwner.h"
#include "world/CollisionObject.h"
#include "world/DroneDamage.h"

class Weapon;

class Enemy : public CollisionObject, public BodyVelocityOwner, public DroneDamage {
  public:
    enum class State : int32_t { Idle = 1, Search = 2, Attack = 3, Held = 4 };

    static constexpr float kSightRange = 500;
    static constexpr float kSeekDistance = 160;
    static constexpr float kStuckDistance = 15;
    static constexpr float kStuckTime = 3;
    static constexpr float kFallLimit = -500;

    // Velocity rules of the drone's body.
    cpVect getBodyGravity() const override { return bodyGravity_; }
    cpFloat getBodyDamping() const override { return dampingBase_; }

    using CollisionObject::addDamage;
    virtual void resetBody() {}
    virtual void updateStep(float) {}
    virtual void updateRemoteStep(float) {}
    virtual void addBodyShape() {}
    virtual void removeBodyShape() {}
    virtual void addDamage(int, const std::string&, int) {}
    // A hit another device saw counts as one seen here.
    void addReportedDamage(int damage, const std::string& shooterId, int ammoType) override {
        addDamage(damage, shooterId, ammoType);
    }
    virtual int getHP() { return 0; }
    virtual void setHP(int) {}
    virtual void setTargetPos(cpVect target) { targetPosition_ = target; }
    // The target within sight range of the eye and no map tile between.
    virtual bool canSeeTarget();
    // Radians.
    virtual float getBodyRotation() { return 0; }
    // Degrees.
    virtual float getFireAngle() { return 0; }
    virtual Weapon* getWeapon() { return nullptr; }
    virtual void setCollisionType(int) {}
    virtual void setBodyGravity(cpVect gravity) { bodyGravity_ = gravity; }
    virtual void setPeerID(const std::string&) {}
    virtual cpVect getSearchPoint() { return cpvzero; }
    virtual void setDestinationPoint(cpVect point) { destinationPoint_ = point; }
    virtual void setRemotePosition(cpVect p) { remotePosition_ = p; }
    virtual void setRemoteVelocity(cpVect v) { remoteVelocity_ = v; }
    virtual void setRemoteRotation(float radians) { remoteRotation_ = radians; }
    virtual void setRemoteFireAngle(float) {}
    virtual void setRemoteFire(bool) {}
    virtual void setRemoteThrust(float) {}
    virtual void setRemoteMovement(cpVect) {}
    virtual void setPlayerID(const std::string&) {}

    // Every kind: state = attack when the target is seen, else search.
    virtual void lookForTarget() { state_ = canSeeTarget() ? State::Attack : State::Search; }

    State getState() const { return state_; }
    void setState(State state) { state_ = state; }
    cpVect getTargetPos() const { return targetPosition_; }
    cpVect getStoredSearchPoint() const { return searchPoint_; }
    cpVect getDirection() const { return direction_; }
    cpVect getBodyGravityVector() const { return bodyGravity_; }
    float getAimAngle() const { return aimAngle_; }
    void setAimAngle(float degrees) { aimAngle_ = degrees; }
    bool getFireRequest() const { return fireRequest_; }
    bool isActive() const { return active_; }
    void setActive(bool on) { active_ = on; }
    float getClock() const { return clock_; }
    float getSearchTimer() const { return searchTimer_; }
    float getSearchLimit() const { return searchLimit_; }
    float getVisibilityTimer() const { return visibilityTimer_; }
    cpVect getRemotePosition() const { return remotePosition_; }
    float getRemoteRotation() const { return remoteRotation_; }
    // False on a co-op copy: the body keeps still but for the smoothing.
    bool isLocallySimulated() const { return locallySimulated_; }

    // Shared rules, public for the stages and the tests.
    // Integer step towards the target direction; divisor: hawk 20, humanoid 25.
    static float aimStep(float aimAngle, cpVect toTarget, int divisor);
    // The impulse that pushes a body of `mass` with velocity v along dir.
    static cpVect thrustImpulse(cpVect direction, cpVect velocity, float mass, float dt);
    // r in [-1, 1] drawn in single precision; |r x k| and r x k below.
    static float randomUpTo(float k);

  protected:
    // The search rule: re-pick after the limit (or when stuck, for kinds
    // that say so); returns whether a new limit was drawn.
    bool searchTimerElapsed(float dt, bool stuck);
    // The search rule for kinds that re-pick when stuck: a fresh search
    // point (and a cleared stuck timer) once the limit runs out or the body sticks.
    void renewSearchPoint(float dt, cpVect& searchPoint, float& stuckTimer);
    // Advances the burst timer by dt, then the attack burst rule on the given burst fields.
    void burstStep(float dt, float& timer, float& wait, float& fire);
    // Stuck timer against the previous step's position.
    void stuckStep(cpVect position, cpVect& lastPosition, float& stuckTimer, float dt) const;
    // Aim angle += the aim step.
    void seekAim(cpVect toTarget, int divisor);
    // One remote smoothing step of a body towards the received state.
    void smoothBody(cpBody* body, float dt);
    // The visibility rule; returns whether the node is shown.
    bool visibilityStep(float dt);
    // Damage rule of hawk and worm on an HP field.
    void takeDamage(int& hp, int damage, const std::string& peerId, int ammoType);
    // Switches the body between its own velocity rules and a still copy.
    template <class Owner>
    void bindLocal(cpBody* body, bool local);
    // The contact flag set by the map handler during the last physics step.
    bool touchesMap() const { return getNewContact(); }
    void clearMapContact() { setContact(false); }

    cpVect bodyGravity_ = cpvzero;
    float dampingBase_ = 0;
    cpVect targetPosition_ = cpvzero;
    cpVect searchPoint_ = cpvzero;
    float sightRange_ = kSightRange;
    cpVect direction_ = cpvzero;
    cpVect destinationPoint_ = cpvzero;
    float recoilRotation_ = 0;
    State state_ = State::Idle;
    float clock_ = 0;
    float searchTimer_ = 0;
    float searchLimit_ = 0;
    bool active_ = false;
    cpVect remotePosition_ = cpvzero;
    float remoteRotation_ = 0;
    cpVect remoteVelocity_ = cpvzero;
    float aimAngle_ = 0;
    bool fireRequest_ = false;
    float visibilityTimer_ = 0;
    bool locallySimulated_ = true;
};

template <class Owner>
void Enemy::bindLocal(cpBody* body, bool local) {
    locallySimulated_ = local;
    if (local) {
        bindBodyVelocity<Owner>(body);
    } else {
        cpBodySetVelocityUpdateFunc(body, [](cpBody*, cpVect, cpFloat, cpFloat) {});
    }
}
