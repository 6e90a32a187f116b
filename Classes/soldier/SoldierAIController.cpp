/*
 * Runs a code-driven soldier body frame by frame, either simulated here or eased towards received
 * state. updateStep goes through timers, melee, health and motion, then the view and held weapons;
 * remoteUpdateStep skips the simulation and replays the rest. Both share core_, which holds the
 * stick, thrust and sound timers that the steering code writes between frames. Weapons come in
 * through addWeapon, which lets the arsenal choose a slot and call back the add and remove methods
 * here. Shots return through weaponDidFire, which turns them into bullets.
 */
#include "soldier/SoldierAIController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierSounds.h"
#include "soldier/SoldierView.h"
#include "weapons/DamageReport.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"
#include "world/CollisionType.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"

namespace {

void post(const char* name, eng::Ref* object) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

// Replaces the engine's velocity update, so forces, gravity and damping leave the velocity
// untouched. Position is still integrated from whatever velocity the body has.
void keepStill(cpBody*, cpVect, cpFloat, cpFloat) {}

}  // namespace

SoldierAIController* SoldierAIController::create() {
    return initialised(new SoldierAIController());
}

// Detaching also clears the fire delegate, so a weapon that outlives the soldier has no pointer
// back to it.
SoldierAIController::~SoldierAIController() {
    // Held weapons are released without going into the world.
    for (eng::RefPtr<Weapon>* slot : {&primaryWeapon_, &secondaryWeapon_, &dualWeapon_, &sideWeapon_})
        if (*slot) detachWeapon(*slot);
}

// The order at the end matters: initShape needs the body from initBody, and reset clears that
// body's velocity and force. The result is false if the body or either shape is missing.
bool SoldierAIController::init() {
    if (!SoldierController::init()) return false;
    core_.powerIdleTime = core_.flipTimer = core_.stepSoundTimer = core_.jetSoundTimer = 0;
    healthRegenTimer_ = 0;
    core_.power = kMaxPower;
    core_.maxPower = static_cast<int>(kMaxPower);
    walkForce = 190;
    jetForce = 325;
    core_.charging = false;
    // Must be set before initBody, which derives the body's mass and moment from it.
    massFactor_ = 0.1f;
    grenadeCount_ = 0;
    grenadeCapacity_ = 4;
    remoteCopy_ = false;
    core_.damping = 0.5f;
    core_.gravity = cpvzero;
    core_.thrust = core_.move = newContact_ = meleeActive_ = false;
    core_.thrustFactor = fireAngle_ = meleeTime_ = 0;
    core_.joyOffsetX = core_.joyOffsetY = 0;
    initBody();
    initShape();
    reset();
    return body_ && boxShape_ && headShape_;
}

void SoldierAIController::initBody() {
    if (body_) return;
    // With the factor 0.1 the mass is 0.1 and the moment 20. A later setMassFactor changes
    // neither.
    body_ = cpBodyNew(massFactor_, massFactor_ * 200);
    // Stored as a Node pointer because readers cast the void pointer back to Node first; storing
    // another base type could give them a wrong address.
    cpBodySetUserData(body_, static_cast<eng::Node*>(this));
    setLocallySimulated(true);
}

void SoldierAIController::updateAIBodyVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    // Only this soldier's body has this function, so its user data is the soldier.
    auto* soldier = static_cast<SoldierController*>(static_cast<eng::Node*>(cpBodyGetUserData(body)));
    // unSyncBody sets the user data to null, and null stays null through both casts, so a body
    // without a soldier is updated without a core.
    updateBodyVelocity(body, soldier ? &soldier->getCore() : nullptr, gravity, damping, dt);
}

void SoldierAIController::setLocallySimulated(bool local) {
    locallySimulated_ = local;
    if (body_) cpBodySetVelocityUpdateFunc(body_, local ? &updateAIBodyVelocity : &keepStill);
}

void SoldierAIController::initShape() {
    // A second call returns here, so existing shapes are not overwritten and leaked.
    if (!body_ || boxShape_) return;
    const cpFloat s = playerScale;
    buildBodyShapes(true, 26.25 * s, kCollisionLocalSoldier);
    core_.attach(body_, boxShape_);
}

void SoldierAIController::setCollision(int type) {
    for (cpShape* shape : {boxShape_, headShape_})
        if (shape) setShapeCollision(shape, type);
}

int SoldierAIController::getCollision() const {
    return boxShape_ ? static_cast<int>(cpShapeGetCollisionType(boxShape_)) : 0;
}

void SoldierAIController::playAtBody(int effect, float gain, float pitch) {
    playSoldierSoundAt(effect, getBodyPosition(), gain, pitch);
}

void SoldierAIController::playMovementSounds(const SoldierCore::Events& events) {
    if (events.jetSound) playAtBody(kSoundJet, core_.thrustFactor * 0.75f, 1.0f);
    if (events.footstep)
        playAtBody(kSoundFootstep, events.footstepGain,
                   static_cast<float>(0.75 + 0.25 * Random::signedUnit()));
}

// The local frame. Health is settled before motion, so a soldier that dies in this frame has its
// core stopped and its body's force and torque cleared before stepMotion runs.
void SoldierAIController::updateStep(float dt) {
    core_.advanceTimers(dt);
    healthRegenTimer_ += dt;

    // Melee needs no gauge here: every blow is at full strength.
    if (meleeActive_) {
        // The time is advanced before the check because meleeVictim lengthens the reach with it.
        meleeTime_ += dt;
        checkMeleeCollision();
    }
    // A hit has already put the time back to 0, so this ends only blows that found nobody. With
    // steps of 0.1 s a miss ends on the fourth frame, at 0.4.
    if (meleeTime_ > kMeleeTime) endMeleeAttack("");

    core_.updateThrustFactor();
    core_.lean();
    core_.airAndLanding(dt, newContact_);

    // Only falling out of the bottom costs health; no floor at 0.
    if (cpBodyGetPosition(body_).y < kFloorY) setHP(getHP() - 1);

    // dead_ makes the weapon drop happen once, while the stop and the cleared forces repeat each
    // frame for as long as health stays below 1. The carried weapon and the grenades are not
    // dropped here.
    if (getHP() < 1) {
        if (!dead_) {
            removePrimaryWeapon();
            removeDualWeapon();
            dead_ = true;
        }
        core_.stop();
        cpBodySetForce(body_, cpvzero);
        cpBodySetTorque(body_, 0);
    }

    // Gives back one point for each second or so, up to 100. The timer restarts from 0, so a long
    // frame still gives a single point. The dead do not heal; activatePlayer has to revive them.
    if (healthRegenTimer_ > 1 && !dead_) {
        healthRegenTimer_ = 0;
        setHP(std::min(getHP() + 1, 100));
    }

    // The stick offset is both the direction and the deflection.
    const cpVect stick = getJoyPadOffset();
    const SoldierCore::Tuning tuning{
        .walkForce = walkForce, .jetForce = jetForce, .impulseMass = massFactor_};
    playMovementSounds(core_.stepMotion(
        dt, SoldierCore::Stick{.direction = stick, .offset = stick, .xOffset = core_.joyOffsetX}, tuning,
        newContact_, 1.0f));

    if (soldierView_) {
        soldierView_->setHasWeapon(primaryWeapon_.get() != nullptr);
        soldierView_->updateBody(cpBodyGetPosition(body_), cpBodyGetVelocity(body_),
                                 static_cast<float>(cpBodyGetAngle(body_)), fireAngle_, stick,
                                 core_.thrustFactor, core_.ducked);
        soldierView_->updateStep(dt);
    }

    // False selects the simulating weapon step; a co-op copy passes true. It runs after the view
    // update, so the aims read from the view belong to this frame.
    stepHeldWeapons(dt, false);

    latchContacts();
}

void SoldierAIController::remoteUpdateStep(float dt, cpVect position, cpVect velocity, float rotation) {
    // Easing starts from the drawn position, not the body's. A dead copy's body is parked far
    // away, and starting there would make the soldier fly in from the parking place when it
    // revives.
    const eng::Point shown = soldierView_ ? soldierView_->getPosition() : eng::Point();
    const cpVect from = soldierView_ ? cpv(shown.x, shown.y) : cpBodyGetPosition(body_);
    const cpVect eased = SoldierCore::easePosition(from, position, dt);
    // The drawn rotation is in degrees; without a drawing the body's own angle stands in.
    const float shownDegrees = soldierView_ ? soldierView_->getBodyRotation()
                                            : static_cast<float>(-cpBodyGetAngle(body_)) * kDegreesPerRadian;
    // The blended angle goes straight to cpBodySetAngle, so it is used as radians although the
    // shown rotation goes in as degrees.
    const float angle = SoldierCore::blendRotation(shownDegrees, rotation);

    if (!dead_) {
        cpBodySetPosition(body_, eased);
        cpBodySetAngle(body_, angle);
        if (soldierView_) soldierView_->setIsVisible(true);
    } else {
        // Moving the body away takes its shapes out of the play area without removing them from
        // the space. The view is hidden, yet still follows the eased position below.
        cpBodySetPosition(body_, kDeadParking);
        if (soldierView_) soldierView_->setIsVisible(false);
    }

    if (soldierView_) {
        soldierView_->updateBody(eased, velocity, angle, fireAngle_, getJoyPadOffset(), core_.thrustFactor,
                                 core_.ducked);
        soldierView_->setHasWeapon(primaryWeapon_.get() != nullptr);
        soldierView_->updateStep(dt);
    }
    core_.jetSoundTimer += dt;

    stepHeldWeapons(dt, true);

    const float interval = core_.getRules().jetSoundInterval;
    // While there is no thrust the timer is held at the interval, so the first thrusting frame
    // adds its dt and passes the limit.
    if (core_.thrustFactor <= 0) {
        // The sound starts at once with the next thrust.
        core_.jetSoundTimer = interval;
    } else if (core_.jetSoundTimer > interval) {
        playAtBody(kSoundJet, core_.thrustFactor * 0.75f, 1.0f);
        core_.jetSoundTimer = 0;
    }
    core_.stepSoundTimer += dt;
    const double speed = cpvlength(cpBodyGetVelocity(body_));
    // One step for each 50 units of travel: at speed 100 a footstep comes every 0.5 s with gain
    // 0.5, at 200 every 0.25 s with gain 1. Testing the speed first avoids a division by zero.
    if (speed > 0 && core_.stepSoundTimer > 50.0 / speed && newContact_ && !core_.ducked) {
        core_.stepSoundTimer = 0;
        playAtBody(kSoundFootstep, static_cast<float>(speed / 200.0),
                   static_cast<float>(0.75 + 0.25 * Random::signedUnit()));
    }
    latchContacts();
}

float SoldierAIController::getFireAngle() {
    return soldierView_ ? soldierView_->getFiringAngle() : fireAngle_;
}

float SoldierAIController::getDualFireAngle() {
    return soldierView_ ? soldierView_->getDualFiringAngle() : fireAngle_;
}

// Unlike the base method, which pulls only the primary weapon, this also fires the off hand.
void SoldierAIController::fire(float dt) {
    arsenal_.pullTriggers(dt);
}

// Called back by a held weapon through its fire delegate. The recoil comes before the early
// return, so a copy still shows the kick of a rocket it doesn't launch.
void SoldierAIController::weaponDidFire(Item* item) {
    auto* weapon = dynamic_cast<Weapon*>(item);
    if (!weapon) return;
    const float angle = showRecoil(weapon);
    // A copy shows the recoil; the leader's rocket arrives as a world item.
    if (remoteCopy_ && primaryWeapon_ && primaryWeapon_->getAmmoType() == ItemType::Smaw) return;
    // The collision type decides whose bullet it is. With any other type no bullet is made, but
    // the radar alert still goes out.
    const int type = getCollision();
    if (type == kCollisionLocalSoldier)
        weapon->doFire(angle, getBodyPosition(), getBodyVelocity(), kBulletLocal, getPeerID());
    else if (type == kCollisionDrone)
        weapon->doFire(angle, getBodyPosition(), getBodyVelocity(), kBulletDrone, getPeerID());
    post(notification::RadarAlert, eng::String::create(getPeerID()));
}

// The slot is emptied first, and the local reference keeps the weapon alive until it has been
// disowned and taken off its parent.
void SoldierAIController::detachWeapon(eng::RefPtr<Weapon>& slot) {
    eng::RefPtr<Weapon> weapon = std::move(slot);
    if (!weapon) return;
    SoldierArsenal::disown(weapon.get(), true);
    weapon->removeFromParentAndCleanup(false);
}

bool SoldierAIController::receive(SoldierArsenal::Slot slot, Weapon* weapon) {
    // Without the second test, detaching would release the very weapon that put is about to store,
    // and that could be its last reference.
    if (!weapon || weapon == arsenal_.get(slot)) return false;
    // A weapon handed over one still held replaces it; the old one is let go.
    detachWeapon(arsenal_.slot(slot));
    arsenal_.put(slot, weapon, getPeerID(), this);
    return true;
}

// Taking a weapon into the aiming hand drops whatever the off hand holds, so a pair must be built
// with the primary first and the dual after it.
void SoldierAIController::addPrimaryWeapon(Weapon* weapon) {
    if (!receive(SoldierArsenal::Slot::Primary, weapon)) return;
    if (soldierView_) soldierView_->setWeaponAngleOffset(weapon->getArmAngle());
    weapon->setPrimaryConfiguration();
    // The weapon leaves its old parent before holdWeapon hangs it on the arm, since a node has one
    // parent at a time.
    weapon->removeFromParentAndCleanup(false);
    holdWeapon(weapon, SoldierView::kFrontArmHolder, 0);
    playAtBody(kSoundWeaponTaken, 1.0f, 1.0f);
    removeDualWeapon();
    if (soldierView_) soldierView_->setPrimaryMoveRotation(90);
}

void SoldierAIController::addSecondaryWeapon(Weapon* weapon) {
    if (!receive(SoldierArsenal::Slot::Secondary, weapon)) return;
    weapon->setSecondaryConfiguration();
    weapon->removeFromParentAndCleanup(false);
    holdWeapon(weapon, SoldierView::kTorsoHolder, 0);
}

void SoldierAIController::addDualWeapon(Weapon* weapon) {
    if (!receive(SoldierArsenal::Slot::Dual, weapon)) return;
    weapon->setDualConfiguration();
    weapon->removeFromParentAndCleanup(false);
    holdWeapon(weapon, dualHolderFor(weapon), 1);
    playAtBody(kSoundWeaponTaken, 1.0f, 1.0f);
    if (soldierView_) soldierView_->setDualMoveRotation(90);
}

// Grenades are a count plus one held weapon that stands for all of them. The first fills the slot;
// a second raises the count to 2 and is given the player id, but is not stored.
void SoldierAIController::addSideWeapon(Weapon* weapon) {
    if (!weapon || grenadeCount_ >= grenadeCapacity_) return;
    grenadeCount_ += 1;
    playAtBody(kSoundGrenadeTaken, 1.0f, 1.0f);
    weapon->setPlayerID(getPeerID());
    if (sideWeapon_) return;
    sideWeapon_ = weapon;
    weapon->setPrimaryConfiguration();
    weapon->removeFromParentAndCleanup(false);
    holdWeapon(weapon, SoldierView::kTorsoHolder, 3);
}

void SoldierAIController::addWeapon(Weapon* weapon) {
    if (!weapon) return;
    // The parent may own the last reference, so this one keeps the weapon alive until a slot has
    // taken it.
    eng::RefPtr<Weapon> keep(weapon);
    weapon->removeFromParentAndCleanup(false);
    if (arsenal_.pickUpAsDual(weapon, *this) == SoldierArsenal::DualPickUp::None)
        arsenal_.pickUpSingle(weapon, *this);
}

// Empties the slot before anything else, so the hand is already free when observers hear of the
// drop. Needs body_ for the spin.
void SoldierAIController::dropWeapon(eng::RefPtr<Weapon>& slot, float spread, float spin, bool clearDelegate,
                                     bool intoWorld, const std::string& hostId) {
    eng::RefPtr<Weapon> weapon = std::move(slot);
    if (!weapon) return;
    SoldierArsenal::disown(weapon.get(), clearDelegate);
    weapon->removeFromParentAndCleanup(false);
    weapon->setHostID(hostId);
    const cpVect at = getBodyPosition();
    weapon->setPosition(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
    const double rx = Random::signedUnit();
    const double ry = Random::signedUnit();
    const double rw = Random::signedUnit();
    // The item inherits the soldier's motion plus a random push scaled by spread on each axis, and
    // a random turn scaled by spin. A weapon without a body only gets its position.
    if (cpBody* body = weapon->getBody()) {
        cpBodySetPosition(body, at);
        cpBodySetVelocity(body, cpvadd(getBodyVelocity(), cpv(spread * rx, spread * ry)));
        cpBodySetAngularVelocity(body, cpBodyGetAngularVelocity(body_) + spin * rw);
    }
    // Posted last, when owner, host, position and speed are set; the local reference keeps the
    // weapon alive meanwhile.
    if (intoWorld) post(notification::WeaponCreate, weapon.get());
}

void SoldierAIController::removePrimaryWeapon() {
    // The local device simulates what its code-driven soldiers drop.
    const std::string host = hostSoldier ? hostSoldier->getPeerID() : getPeerID();
    dropWeapon(primaryWeapon_, 50, 10, true, true, host);
}

void SoldierAIController::removeDualWeapon() {
    const std::string host = hostSoldier ? hostSoldier->getPeerID() : getPeerID();
    dropWeapon(dualWeapon_, 50, 10, true, true, host);
}

void SoldierAIController::removeSecondaryWeapon() {
    dropWeapon(secondaryWeapon_, 25, 5, true, false, getPeerID());
}

void SoldierAIController::removeSideWeapon() {
    dropWeapon(sideWeapon_, 25, 5, false, false, getPeerID());
    grenadeCount_ = 0;
}

void SoldierAIController::removeRemotePrimaryWeapon() {
    detachWeapon(primaryWeapon_);
}

// Throwing needs the off hand, so a dual weapon is dropped into the world first.
void SoldierAIController::throwDual() {
    if (grenadeCount_ < 1) return;
    grenadeCount_ -= 1;
    playAtBody(kSoundGrenadeThrow, 1.0f, 1.0f);
    if (soldierView_) soldierView_->setDualMoveRotation(100);
    removeDualWeapon();
    // The ammo type is read from the held grenade, so this must come before the detach below,
    // which empties the slot once the last grenade is gone.
    postGrenadeLaunched(sideWeapon_ ? toInt(sideWeapon_->getAmmoType()) : 0);
    if (grenadeCount_ == 0) detachWeapon(sideWeapon_);
}

// Health must be above 0 here, or the next updateStep would mark the soldier dead again. Weapons
// dropped at death are not given back.
void SoldierAIController::activatePlayer() {
    setHP(100);
    if (soldierView_) soldierView_->setIsVisible(true);
    dead_ = false;
}

void SoldierAIController::setAccelerometerY(float y) {
    core_.tiltFlip(y);
}

void SoldierAIController::meleeAttack() {
    // With the factor 0.1 the impulse is 20, which on a body of mass 0.1 adds a speed of 200 along
    // the aim.
    startMeleeLunge(massFactor_ * 200);
    playAtBody(kSoundMelee, 1.0f, 1.0f);
    post(notification::PlayerPunch, nullptr);
}

void SoldierAIController::checkMeleeCollision() {
    if (CollisionObject* victim = meleeVictim()) endMeleeAttack(victim->getPeerID());
}

// Clears the blow before anything is reported, so the next one starts again at the shortest reach.
void SoldierAIController::endMeleeAttack(const std::string& victimPeerId) {
    meleeTime_ = 0;
    meleeActive_ = false;
    if (victimPeerId.empty()) return;
    // Aim angles are in degrees and grow clockwise, hence the minus: an aim of 90 gives the
    // direction (0, -1), straight down.
    const float b = -getFireAngle() * kRadiansPerDegree;
    DamageReport report;
    // The point is the far end of the melee ray, not the exact contact, and the velocity is a
    // plain unit direction. An empty hand reports 0 damage.
    report.point = meleeEnd_;
    report.velocity = cpv(std::cos(b), std::sin(b));
    report.damage = primaryWeapon_ ? primaryWeapon_->getMeleeDamage() : 0;
    report.victim = victimPeerId;
    report.shooter = getPeerID();
    post(notification::PlayerDamaged, report.toArray());
}
