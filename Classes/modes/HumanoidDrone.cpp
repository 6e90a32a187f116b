/*
 * Plays a drone by steering an AI soldier as a player would, with a stick offset, thrust and fire
 * angle. The soldier owns the body, hit points, weapon and damage record, so most methods forward
 * to it, while this class keeps the state, targets and timers. A local step first moves the
 * soldier with the last frame's input, then clears that input and writes the next. A remote step
 * hands the soldier the received position, velocity and rotation instead.
 */
#include "modes/HumanoidDrone.h"

#include <cmath>

#include "soldier/AvatarRenderer.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierView.h"
#include "weapons/Weapon.h"

namespace {
constexpr short kClankEffect = 15;
}  // namespace

HumanoidDrone* HumanoidDrone::create() {
    return eng::createObject<HumanoidDrone>();
}

// Undoes the link made in init, so the soldier no longer refers to the view when the members are
// released.
HumanoidDrone::~HumanoidDrone() {
    removeAllChildren();
    if (soldier_) soldier_->setSoldierView(nullptr);
}

bool HumanoidDrone::init() {
    if (!Enemy::init()) return false;
    view_ = SoldierView::create();
    soldier_ = SoldierAIController::create();
    if (!view_ || !soldier_) return false;
    soldier_->setSoldierView(view_.get());
    soldier_->setHitSound(kClankEffect);

    AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
    view_->setPlayerSkin(kSkin, renderer->getHeadTexture(nullptr, kSkin),
                         renderer->getBodyTexture(nullptr, kSkin), renderer->getArmTexture(nullptr, kSkin),
                         renderer->getLegTexture(nullptr, kSkin));
    view_->setPlayerName("");

    // The body is borrowed from the soldier. Its mass and moment are replaced here, after the
    // soldier has been created.
    cpBody* body = soldier_->getBody();
    cpBodySetMass(body, kBodyMass);
    cpBodySetMoment(body, kBodyMoment);
    soldier_->setMassFactor(kMassFactor);
    view_->setBlood(false);

    aimAngle_ = 0;
    searchPoint_ = getSearchPoint();
    return true;
}

// Only motion and the visibility timer are cleared; hit points, position and aim stay.
void HumanoidDrone::resetBody() {
    cpBody* body = soldier_->getBody();
    cpBodySetVelocity(body, cpvzero);
    cpBodySetForce(body, cpvzero);
    visibilityTimer_ = 0;
}

void HumanoidDrone::updateStep(float dt) {
    // A copy that the leader's departure left to this device simulates again.
    if (!locallySimulated_) {
        locallySimulated_ = true;
        soldier_->setLocallySimulated(true);
        soldier_->setRemoteCopy(false);
    }
    clock_ += dt;
    // The steering written in the previous frame moves the soldier.
    soldier_->updateStep(dt);
    // Input is wiped only after the soldier has used it. Wiping it before the soldier's step would
    // leave the drone without any steering at all.
    soldier_->setThrust(false);
    soldier_->setMove(false);
    // As the hit points live in the soldier, a fall out of the map is recorded there for the
    // manager to find.
    if (getBodyPosition().y < kFallLimit) soldier_->setHP(0);
    soldier_->setJoyOffset(cpvzero);
    if (fireRequest_) {
        soldier_->setRemoteCopy(false);
        soldier_->fire(dt);
    }
    fireRequest_ = false;

    switch (state_) {
        case State::Search:
            renewSearchPoint(dt, searchPoint_, stuckTimer_);
            updateMoveTo(searchPoint_);
            break;
        case State::Attack:
            burstStep(dt, burstTimer_, burstWait_, burstFire_);
            updateMoveTo(targetPosition_);
            updateAim(cpvsub(targetPosition_, getBodyPosition()));
            break;
        // These states write no input, so the cleared stick and thrust stand.
        case State::Idle:
        case State::Held:
            break;
    }
    // Measured after the move; the timer is read by renewSearchPoint in the next frame's search.
    stuckStep(getBodyPosition(), lastPosition_, stuckTimer_, dt);
}

void HumanoidDrone::updateRemoteStep(float dt) {
    if (locallySimulated_) {
        locallySimulated_ = false;
        soldier_->setLocallySimulated(false);
    }
    // Gravity is taken away so that it does not pull the copy off the received path.
    setBodyGravity(cpvzero);
    soldier_->setRemoteCopy(true);
    soldier_->remoteUpdateStep(dt, remotePosition_, remoteVelocity_, remoteRotation_);
}

// Thrusts regardless of charge or power, unlike updateMoveTo. The stick swings 0.1 either side of
// kHoverLift, driven by clock_.
void HumanoidDrone::hover() {
    soldier_->setMove(true);
    soldier_->setThrust(true);
    soldier_->setJoyOffset(cpv(0, 0.1 * std::cos(3 * clock_) + kHoverLift));
}

void HumanoidDrone::updateMoveTo(cpVect point) {
    const cpVect d = cpvsub(point, getBodyPosition());
    soldier_->setThrust(false);
    if (cpvlength(d) <= kSeekDistance) {
        hover();
        return;
    }
    const cpVect n = cpvnormalize(d);
    soldier_->setMove(true);
    // With no power left, or while charging, the drone still pushes the stick towards the point
    // but does not thrust.
    soldier_->setThrust(!soldier_->isCharging() && soldier_->getPower() > 0);
    // The stick has a fixed length in the point's direction, chosen by whether the soldier is in
    // contact, so distance does not change the push.
    soldier_->setJoyOffset(cpvmult(n, soldier_->getIsCONTACT() ? kGroundStick : kAirStick));
}

// The seeking works on this class's aimAngle_, so the result has to be copied to the soldier,
// which is what getFireAngle reads.
void HumanoidDrone::updateAim(cpVect toTarget) {
    seekAim(toTarget, kAimDivisor);
    soldier_->setFireAngle(aimAngle_);
}

void HumanoidDrone::addBodyShape() {
    soldier_->addBodyShape();
}

void HumanoidDrone::removeBodyShape() {
    soldier_->removeBodyShape();
}

void HumanoidDrone::addDamage(int damage, const std::string& peerId, int ammoType) {
    soldier_->addDamage(static_cast<float>(damage), peerId, ammoType, true);
}

int HumanoidDrone::getHP() {
    return soldier_->getHP();
}

void HumanoidDrone::setHP(int hp) {
    soldier_->setHP(hp);
}

// For a remote copy the received rotation counts, not the angle of the local body.
float HumanoidDrone::getBodyRotation() {
    return locallySimulated_ ? static_cast<float>(cpBodyGetAngle(soldier_->getBody())) : remoteRotation_;
}

float HumanoidDrone::getFireAngle() {
    return soldier_->getFireAngle();
}

Weapon* HumanoidDrone::getWeapon() {
    return soldier_->getPrimaryWeapon();
}

void HumanoidDrone::setCollisionType(int type) {
    soldier_->setCollision(type);
}

// The base class does not hold the soldier, so the value must be passed on as well or the
// simulated body would not get it.
void HumanoidDrone::setBodyGravity(cpVect gravity) {
    Enemy::setBodyGravity(gravity);
    soldier_->setGravity(gravity);
}

void HumanoidDrone::setPeerID(const std::string& id) {
    soldier_->setPeerID(id);
}

std::string HumanoidDrone::getPeerID() {
    return soldier_->getPeerID();
}

cpVect HumanoidDrone::getSearchPoint() {
    // Separate locals fix the order of the two random draws, x first. As arguments of one call
    // their order would be up to the compiler.
    const float x = randomUpTo(2500);
    const float y = randomUpTo(100);
    return cpv(250 + x, 800 + y);
}

// Goes straight to the soldier, because a remote step runs no seeking that would copy aimAngle_
// over.
void HumanoidDrone::setRemoteFireAngle(float degrees) {
    soldier_->setFireAngle(degrees);
}

void HumanoidDrone::setRemoteThrust(float factor) {
    soldier_->setThrustFactor(factor);
}

// Meant for remote copies: a local updateStep resets the offset after using it.
void HumanoidDrone::setRemoteMovement(cpVect offset) {
    soldier_->setJoyOffset(offset);
}

cpVect HumanoidDrone::getBodyPosition() {
    return cpBodyGetPosition(soldier_->getBody());
}

cpVect HumanoidDrone::getBodyVelocity() {
    return locallySimulated_ ? cpBodyGetVelocity(soldier_->getBody()) : remoteVelocity_;
}

// The soldier takes the hits in addDamage, so it is the one asked who dealt them when points are
// awarded.
std::string HumanoidDrone::getDamagePeerId() {
    return soldier_->getDamagePeerId();
}

int HumanoidDrone::getDamageAmmoType() {
    return soldier_->getDamageAmmoType();
}
