#include "soldier/SoldierHostController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/NotificationCenter.h"
#include "shell/Helpers.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierSounds.h"
#include "soldier/SoldierView.h"
#include "weapons/Weapon.h"
#include "world/CollisionType.h"
#include "world/WorldGlobals.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

// A uniform number in [-1, 1).
double randomSigned() {
    return static_cast<double>(lrand48()) / 1073741824.0 - 1.0;
}

cpVect safeNormalize(cpVect v) {
    const cpFloat length = cpvlength(v);
    return length > 0 ? cpvmult(v, 1.0 / length) : cpvzero;
}

cpVect clampLength(cpVect v, cpFloat limit) {
    const cpFloat length = cpvlength(v);
    return length > limit ? cpvmult(v, limit / length) : v;
}

}  // namespace

SoldierHostController* SoldierHostController::create() {
    auto* soldier = new SoldierHostController();
    if (soldier->init()) {
        soldier->autorelease();
        return soldier;
    }
    delete soldier;
    return nullptr;
}

SoldierHostController::~SoldierHostController() {
    // Held weapons are released without going into the world.
    for (Weapon** slot : {&primaryWeapon_, &secondaryWeapon_, &dualWeapon_})
        if (*slot) {
            (*slot)->setFireDelegate(nullptr);
            (*slot)->removeFromParentAndCleanup(false);
            (*slot)->release();
            *slot = nullptr;
        }
    sideWeapon_ = nullptr;
    if (modifiers_) modifiers_->release();
    if (grenades_) grenades_->release();
}

bool SoldierHostController::init() {
    if (!SoldierController::init()) return false;
    power_ = 100;
    powerIdleTime_ = healthRegenTimer_ = airTime_ = flipTimer_ = 0;
    displayedHP_ = 100;
    displayedPower_ = 100;
    maxHP_ = 100;
    walkForce = 190;
    jetForce = 325;
    viewOffset_ = 0;
    viewZoom_ = 0;
    landingSoundTimer_ = 0;
    massFactor_ = 0.1f;
    grenadeCapacity = 4;
    stepSoundTimer_ = 0;
    accuracyModifier = healthRegenRate = powerRegenFactor = meleeDamageFactor = powerDrainFactor = 1.0f;
    meleeGauge_ = 0;
    if (!modifiers_) {
        modifiers_ = eng::Array::create();
        modifiers_->retain();
    }
    if (!grenades_) {
        grenades_ = eng::Array::create();
        grenades_->retain();
    }
    matchOver = false;
    jetSoundTimer_ = 0.75f;
    thrust_ = move_ = newContact_ = meleeActive_ = false;
    thrustFactor_ = meleeTime_ = fireAngle_ = 0;
    joyOffsetX_ = joyOffsetY_ = 0;
    damping_ = 0.5f;
    gravity_ = cpv(0, kFlyGravity);
    maxPower_ = 100;
    setPower(static_cast<float>(maxPower_));
    setHP(100);
    initBody();
    initShape();
    reset();
    return true;
}

void SoldierHostController::initBody() {
    if (body_) return;
    body_ = cpBodyNew(massFactor_, massFactor_ * 200);
    angularVelocityLimit_ = 14;
    cpBodySetUserData(body_, static_cast<eng::Node*>(this));
    cpBodySetVelocityUpdateFunc(body_, &SoldierHostController::updateHostBodyVelocity);
}

void SoldierHostController::initShape() {
    if (!body_ || boxShape_) return;
    const cpFloat s = playerScale;
    const cpVect verts[] = {cpv(-30 * s, -25 * s - 5), cpv(-30 * s, 25 * s - 5), cpv(30 * s, 25 * s - 5),
                            cpv(30 * s, -25 * s - 5)};
    boxShape_ = cpPolyShapeNew(body_, 4, verts, cpTransformIdentity, 0.0);
    cpShapeSetElasticity(boxShape_, 0.8f);
    cpShapeSetFriction(boxShape_, 0.1f);
    headShape_ = cpCircleShapeNew(body_, 0.75 * 35 * s, cpv(0, 35 * s));
    cpShapeSetElasticity(headShape_, 0.5f);
    cpShapeSetFriction(headShape_, 0.1f);
    for (cpShape* shape : {boxShape_, headShape_}) {
        cpShapeSetUserData(shape, static_cast<eng::Node*>(this));
        setShapeCollision(shape, kCollisionLocalSoldier);
    }
}

void SoldierHostController::updateHostBodyVelocity(cpBody* body, cpVect gravity, cpFloat damping,
                                                   cpFloat dt) {
    // Only the soldier's own body has this function (initBody), so its user data is the soldier.
    auto* node = static_cast<eng::Node*>(cpBodyGetUserData(body));
    auto* soldier = static_cast<SoldierController*>(node);
    cpFloat velocityLimit = INFINITY;
    cpFloat angularLimit = INFINITY;
    if (soldier) {
        gravity = soldier->getGravity();
        damping = soldier->dampingOver(dt);
        velocityLimit = soldier->getVelocityLimit();
        angularLimit = soldier->getAngularVelocityLimit();
    }
    const cpFloat mass = cpBodyGetMass(body);
    cpVect v = cpvadd(cpvmult(cpBodyGetVelocity(body), damping),
                      cpvmult(cpvadd(gravity, cpvmult(cpBodyGetForce(body), 1.0 / mass)), dt));
    v = clampLength(v, velocityLimit);
    if (soldier && soldier->getFootContact() && !soldier->getMove() && !soldier->getThrust()) {
        // Full friction of 50 per second below a speed of 20, fading out by 60.
        const float speed = static_cast<float>(cpvlength(v));
        const float fade = std::clamp(1.5f - speed / 40.0f, 0.0f, 1.0f);
        const cpFloat k = std::clamp(-50.0 * dt * fade, -1.0, 0.0);
        v = cpvadd(v, cpvmult(v, k));
    }
    cpBodySetVelocity(body, v);
    const cpFloat w =
        cpBodyGetAngularVelocity(body) * damping + cpBodyGetTorque(body) / cpBodyGetMoment(body) * dt;
    cpBodySetAngularVelocity(body, std::clamp(w, -angularLimit, angularLimit));
}

void SoldierHostController::applyImpulse(cpVect impulse) {
    // World axes at the centre, whatever the lean.
    cpBodyApplyImpulseAtWorldPoint(body_, impulse, cpBodyGetPosition(body_));
}

void SoldierHostController::lean() {
    // The lean vector from the body angle (the node's rotation is its mirror).
    const float rho = -static_cast<float>(cpBodyGetAngle(body_)) * kDegreesPerRadian;
    const cpVect u = cpv(std::cos(rho * kRadiansPerDegree), std::sin(rho * kRadiansPerDegree));
    cpVect next;
    if (thrust_) {
        const cpVect t =
            rotateVector(cpvmult(cpv(-joyOffsetX_, joyOffsetY_), 2.0 * thrustFactor_), -1.5707964f);
        const cpVect target = safeNormalize(cpvadd(cpv(1, 0), t));
        next = cpvadd(cpvmult(u, 0.93), cpvmult(target, 0.07));
    } else {
        next = cpvadd(cpvmult(u, 0.6), cpvmult(cpv(1, 0), 0.4));
    }
    cpBodySetAngle(body_, vectorToHeading(next) * kRadiansPerDegree);
}

void SoldierHostController::jet(float dt, cpVect direction, cpVect offset) {
    gravity_ = cpvmult(cpv(0, kFlyGravity), gravityFactor);
    cpShapeSetElasticity(boxShape_, 0.5f);
    cpShapeSetFriction(boxShape_, 0.1f);
    const cpVect dir = cpvlength(direction) != 0 ? cpvnormalize(direction) : cpvzero;
    const float wf = getWeaponWeightFactor();
    const cpVect force = cpvmult(dir, jetForce * wf);
    const float drain = thrustFactor_ * powerDrainFactor;
    setPower(std::max(0.0f, getPower() - kDrainPerFrame * drain));
    jumpUsed_ = true;
    const cpFloat f = cpvlength(force);
    if (f != 0) {
        const cpFloat deficit = std::max(1e-4, f - cpvdot(cpBodyGetVelocity(body_), dir));
        const cpFloat gain = 1.5 * wf * cpvlength(offset);
        applyImpulse(cpvmult(dir, gain * dt * deficit * massFactor_));
    }
}

void SoldierHostController::walk(float dt, float xOffset) {
    gravity_ = cpvmult(cpv(0, kWalkGravity), gravityFactor);
    cpShapeSetElasticity(boxShape_, 0.2f);
    cpShapeSetFriction(boxShape_, 0.99f);
    const cpVect dir = xOffset > 0 ? cpv(1, 0) : xOffset < 0 ? cpv(-1, 0) : cpvzero;
    const float wf = getWeaponWeightFactor();
    const float f = std::fabs(walkForce * xOffset * wf);
    if (f != 0) {
        const cpFloat deficit = std::max(1e-4, f - cpvdot(cpBodyGetVelocity(body_), dir));
        applyImpulse(cpvmult(dir, 3 * wf * dt * deficit * massFactor_));
        if (stepSoundTimer_ > 50.0f / f && newContact_ && !ducked_) {
            stepSoundTimer_ = 0;
            playSoldierSound(kSoundFootstep, f / 200.0f, static_cast<float>(0.75 + 0.25 * randomSigned()));
        }
    }
    if (joyOffsetY_ > 0.75f && !jumpUsed_) {
        jumpUsed_ = true;
        playSoldierSound(kSoundJump, 1.5f, 1.0f);
        cpBodySetAngle(body_, 0);
        applyImpulse(cpv(0, kJumpSpeed * massFactor_));
        thrustFactor_ = 1.0f;
    } else if ((!ducked_ && joyOffsetY_ < -0.75f && newContact_) ||
               (ducked_ && joyOffsetY_ < -0.5f && newContact_)) {
        ducked_ = true;
        duckTimer_ = 0;
    }
}

void SoldierHostController::refillPower(float dt) {
    if ((thrust_ && move_) || powerIdleTime_ <= 0) return;
    const float bonus = std::clamp((powerIdleTime_ * powerIdleTime_ - 9.0f) / 2.0f, 0.0f, 14.0f);
    const float p = getPower() + (kBaseRefill * powerRegenFactor + bonus) * dt;
    setPower(static_cast<float>(maxPower_) > p ? p : static_cast<float>(maxPower_));
}

void SoldierHostController::updateStep(float dt, cpVect direction, cpVect offset, float xOffset) {
    // 1. Timers.
    powerIdleTime_ += dt;
    jetSoundTimer_ += dt;
    landingSoundTimer_ += dt;
    flipTimer_ += dt;
    healthRegenTimer_ += dt;
    stepSoundTimer_ += dt;

    // 2. Melee: the gauge grows per frame, not per second.
    if (meleeActive_) {
        meleeTime_ += dt;
        checkMeleeCollision();
    } else if (meleeGauge_ < 125) {
        meleeGauge_ += 0.6;
    }
    if (meleeTime_ > 0.35f) endMeleeAttack("", cpvzero);

    // 3. Thrust factor from the stick's height.
    if (hasPower() && thrust_ && move_) {
        const float factor = 0.5f * joyOffsetY_ + 0.5f;
        thrustFactor_ = factor > 0 ? factor : 0;
    } else {
        thrustFactor_ = 0;
    }

    // 4.-5.
    updateModifiers(dt);
    lean();

    // 6. Holding the stick up while falling starts the jet pack.
    if (!newContact_) {
        airTime_ += dt;
        if (std::hypot(joyOffsetX_, joyOffsetY_) > 0.75f && joyOffsetY_ > 0.5f && airTime_ > 0.5f)
            thrust_ = true;
    } else {
        airTime_ = 0;
    }

    // 7. Landing.
    if (newContact_ && (!move_ || (joyOffsetY_ < 0 && cpvlength(cpBodyGetVelocity(body_)) < 75)))
        thrust_ = false;

    // 8. World bounds.
    const cpVect p = cpBodyGetPosition(body_);
    if (p.y < kMinY || p.y > kMaxY || p.x > kMaxX || p.x < kMinX) setHP(std::max(0, getHP() - 1));

    // 9. Death.
    if (getHP() < 1) {
        if (!dead_) {
            endMeleeAttack("", cpvzero);
            killPlayer();
            dead_ = true;
            removeAllModifiers();
        }
        move_ = thrust_ = false;
        thrustFactor_ = 0;
    }

    // 10. Health regeneration.
    if (healthRegenTimer_ > 1 && !dead_) {
        healthRegenTimer_ = 0;
        const float h = static_cast<float>(getHP()) + healthRegenRate;
        setHP(static_cast<float>(maxHP_) > h ? static_cast<int>(h) : maxHP_);
    }

    // 11. Power refill.
    refillPower(dt);

    // 12. Jet state.
    if (!(thrust_ && hasPower())) {
        thrust_ = false;
        jetSoundTimer_ = 0.75f;
    } else if (move_) {
        powerIdleTime_ = -1;
        if (jetSoundTimer_ > 0.6f) {
            playSoldierSound(kSoundJet, thrustFactor_ * 0.75f, 1.0f);
            jetSoundTimer_ = 0;
        }
    }

    // 13.-16. Motion.
    if (move_ && thrust_ && hasPower()) {
        jet(dt, direction, offset);
    } else if (move_) {
        walk(dt, xOffset);
    } else {
        gravity_ = cpvmult(cpv(0, kWalkGravity), gravityFactor);
        cpShapeSetElasticity(boxShape_, 0.3f);
        cpShapeSetFriction(boxShape_, 0.99f);
    }

    // 17. A duck lasts 0.2 s after its last arming.
    duckTimer_ += dt;
    if (duckTimer_ > 0.2f) {
        ducked_ = false;
        duckTimer_ = 0;
    }

    // 18. Drawing.
    if (soldierView_) {
        soldierView_->setVisibleTime(2.0f);
        soldierView_->setHasWeapon(primaryWeapon_ != nullptr);
        soldierView_->updateBody(cpBodyGetPosition(body_), cpBodyGetVelocity(body_),
                                 static_cast<float>(cpBodyGetAngle(body_)), fireAngle_,
                                 cpv(joyOffsetX_, joyOffsetY_), thrustFactor_, ducked_);
        soldierView_->updateStep(dt);
    }

    // 19. Weapons.
    if (primaryWeapon_) {
        primaryWeapon_->setFireAngle(getFireAngle());
        primaryWeapon_->updateItemStep(dt);
    }
    if (dualWeapon_) {
        dualWeapon_->setFireAngle(getDualFireAngle());
        dualWeapon_->updateItemStep(dt);
    }
    if (soldierView_) soldierView_->setDualWieldConfiguration(dualWeapon_ != nullptr);

    // 20.-21.
    latchContacts();
    setDHP(getHP());
    setDPower(getPower());
}

float SoldierHostController::getFireAngle() {
    return soldierView_ ? soldierView_->getFiringAngle() : fireAngle_;
}

float SoldierHostController::getDualFireAngle() {
    return soldierView_ ? soldierView_->getDualFiringAngle() : fireAngle_;
}

int SoldierHostController::getViewOffset() {
    if (!primaryWeapon_) return viewOffset_;
    const int target = static_cast<int>(static_cast<float>(primaryWeapon_->getViewOffset()) *
                                        (2 - primaryWeapon_->getZoomScale()));
    const int d = viewOffset_ - target;
    if (d < -1)
        viewOffset_ += 1;
    else if (d > 1)
        viewOffset_ -= 1;
    return viewOffset_;
}

float SoldierHostController::getViewScale() {
    viewZoom_ =
        primaryWeapon_ ? 0.3f * primaryWeapon_->getZoomScale() + 0.7f * viewZoom_ : 0.3f + 0.7f * viewZoom_;
    return viewZoom_ * viewScaleCorrection();
}

void SoldierHostController::setAccelerometerY(float x) {
    if (!thrust_ || flipTimer_ <= 4) return;
    if (x < -0.5f) {
        cpBodySetAngularVelocity(body_, kFlipRate);
        flipTimer_ = 0;
    } else if (x > 0.5f) {
        cpBodySetAngularVelocity(body_, -kFlipRate);
        flipTimer_ = 0;
    }
}

void SoldierHostController::killPlayer() {
    removeAllWeapons();
    if (soldierView_) soldierView_->setIsVisible(false);
    setCollision(1);
    if (!matchOver) eng::NotificationCenter::sharedNotificationCenter()->postNotification("PlayerDead", this);
}

void SoldierHostController::activatePlayer() {
    setHP(100);
    if (soldierView_) soldierView_->setIsVisible(true);
    dead_ = false;
    cpBodySetForce(body_, cpvzero);
    cpBodySetTorque(body_, 0);
    setCollision(kCollisionLocalSoldier);
}

void SoldierHostController::endMeleeAttack(const std::string&, cpVect) {
    // The hit itself comes with the melee weapons.
    meleeTime_ = 0;
    meleeActive_ = false;
}

void SoldierHostController::setCollision(int type) {
    for (cpShape* shape : {boxShape_, headShape_})
        if (shape) setShapeCollision(shape, type);
}

void SoldierHostController::addModifier(Item* item) {
    if (!item) return;
    modifiers_->addObject(item);
    item->startPlayerMod();
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("WeaponRemove", item);
}

void SoldierHostController::removeModifier(Item* item) {
    if (!item || !modifiers_->containsObject(item)) return;
    item->stopPlayerMod();
    modifiers_->removeObject(item);
}

void SoldierHostController::updateModifiers(float dt) {
    for (size_t i = 0; i < modifiers_->count();) {
        auto* item = modifiers_->objectAt<Item>(i);
        if (item && item->doPlayerMod(dt)) {
            ++i;
            continue;
        }
        if (item) item->stopPlayerMod();
        modifiers_->removeObjectAtIndex(i);
    }
}

void SoldierHostController::removeAllModifiers() {
    for (eng::Ref* ref : *modifiers_)
        if (auto* item = dynamic_cast<Item*>(ref)) item->stopPlayerMod();
    modifiers_->removeAllObjects();
}

float SoldierHostController::getWeaponWeightFactor() {
    float f = primaryWeapon_ ? primaryWeapon_->getWeightFactor() : 1.0f;
    if (secondaryWeapon_) f *= (secondaryWeapon_->getWeightFactor() + 1) / 2;
    if (dualWeapon_) f *= dualWeapon_->getWeightFactor();
    return f;
}

bool SoldierHostController::wasLastKillValid() {
    const std::string killer = getDamagePeerId();
    if (killer == getPeerID()) return false;
    if (peerSoldiers) {
        auto* other = dynamic_cast<SoldierController*>(peerSoldiers->objectForKey(killer));
        if (other && isSameTeam(other->getTeamId())) return false;
    }
    return true;
}

void SoldierHostController::attachToView(Weapon* weapon, int holder) {
    if (!soldierView_) return;
    eng::Node* parent = soldierView_->getHolder(static_cast<SoldierView::Holder>(holder));
    if (parent) parent->addChild(weapon, 0);
}

void SoldierHostController::addPrimaryWeapon(Weapon* weapon) {
    if (!weapon) return;
    weapon->retain();
    if (primaryWeapon_) dropWeapon(primaryWeapon_, 50, 10, true);
    primaryWeapon_ = weapon;
    weapon->setPlayerID(getPeerID());
    weapon->setFireDelegate(this);
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    center->postNotification("WeaponRemove", weapon);
    weapon->removeFromParentAndCleanup(false);
    if (soldierView_) soldierView_->setWeaponAngleOffset(weapon->getArmAngle());
    weapon->setPrimaryConfiguration();
    attachToView(weapon, SoldierView::kFrontArmHolder);
    center->postNotification("WeaponChange", weapon);
    if (soldierView_) soldierView_->setPrimaryMoveRotation(90);
}

void SoldierHostController::addSecondaryWeapon(Weapon* weapon) {
    if (!weapon) return;
    weapon->retain();
    if (secondaryWeapon_) dropWeapon(secondaryWeapon_, 25, 5, true);
    secondaryWeapon_ = weapon;
    weapon->setPlayerID(getPeerID());
    weapon->setFireDelegate(this);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("WeaponRemove", weapon);
    weapon->removeFromParentAndCleanup(false);
    weapon->setSecondaryConfiguration();
    attachToView(weapon, SoldierView::kTorsoHolder);
}

void SoldierHostController::addDualWeapon(Weapon* weapon) {
    if (!weapon) return;
    weapon->retain();
    if (dualWeapon_) dropWeapon(dualWeapon_, 50, 10, true);
    dualWeapon_ = weapon;
    weapon->setPlayerID(getPeerID());
    weapon->setFireDelegate(this);
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    center->postNotification("WeaponRemove", weapon);
    weapon->removeFromParentAndCleanup(false);
    weapon->setHostDualConfiguration();
    attachToView(weapon, SoldierView::kBackArmHolder);
    playSoldierSound(kSoundWeaponTaken, 1.0f, 1.0f);
    center->postNotification("WeaponChange", primaryWeapon_);
    if (soldierView_) soldierView_->setDualMoveRotation(90);
}

void SoldierHostController::addWeapon(Weapon* weapon) {
    // The single pick-up; the second-hand rules come with the weapon manager.
    if (!weapon) return;
    eng::RefPtr<Weapon> keep(weapon);
    weapon->removeFromParentAndCleanup(false);
    playSoldierSound(kSoundWeaponTaken, 1.0f, 1.0f);
    if (!primaryWeapon_) {
        removeDualWeapon();
        addPrimaryWeapon(weapon);
    } else if (!secondaryWeapon_) {
        addSecondaryWeapon(weapon);
        switchWeapons();
    } else {
        removePrimaryWeapon();
        removeDualWeapon();
        addPrimaryWeapon(weapon);
    }
}

void SoldierHostController::switchWeapons() {
    if (!primaryWeapon_ || !secondaryWeapon_) return;
    primaryWeapon_->removeFromParentAndCleanup(false);
    secondaryWeapon_->removeFromParentAndCleanup(false);
    std::swap(primaryWeapon_, secondaryWeapon_);
    if (soldierView_) soldierView_->setWeaponAngleOffset(primaryWeapon_->getArmAngle());
    primaryWeapon_->setPrimaryConfiguration();
    secondaryWeapon_->setSecondaryConfiguration();
    attachToView(primaryWeapon_, SoldierView::kFrontArmHolder);
    attachToView(secondaryWeapon_, SoldierView::kTorsoHolder);
    removeDualWeapon();
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("WeaponChange", primaryWeapon_);
    if (soldierView_) soldierView_->setPrimaryMoveRotation(90);
}

void SoldierHostController::dropWeapon(Weapon*& slot, float spread, float aspin, bool intoWorld) {
    Weapon* weapon = slot;
    if (!weapon) return;
    slot = nullptr;
    weapon->setPlayerID("");
    weapon->setFireDelegate(nullptr);
    weapon->removeFromParentAndCleanup(false);
    weapon->setHostID(getPeerID());
    weapon->setPosition(getPosition());
    const cpVect v = cpvadd(getBodyVelocity(), cpv(spread * randomSigned(), spread * randomSigned()));
    const cpFloat w = (body_ ? cpBodyGetAngularVelocity(body_) : 0) + aspin * randomSigned();
    if (cpBody* body = weapon->getBody()) {
        cpBodySetPosition(body, cpv(getPositionX(), getPositionY()));
        cpBodySetVelocity(body, v);
        cpBodySetAngularVelocity(body, w);
    }
    if (intoWorld)
        eng::NotificationCenter::sharedNotificationCenter()->postNotification("WeaponCreate", weapon);
    weapon->release();
}

void SoldierHostController::removePrimaryWeapon() {
    dropWeapon(primaryWeapon_, 50, 10, true);
}
void SoldierHostController::removeSecondaryWeapon() {
    dropWeapon(secondaryWeapon_, 25, 5, true);
}
void SoldierHostController::removeDualWeapon() {
    dropWeapon(dualWeapon_, 50, 10, true);
}
void SoldierHostController::destroyPrimaryWeapon() {
    dropWeapon(primaryWeapon_, 50, 10, false);
}

void SoldierHostController::removeSideWeapon() {
    // The grenade in hand goes into the world with its whole count; the other kinds are lost.
    if (!sideWeapon_) return;
    Weapon* grenade = sideWeapon_;
    sideWeapon_ = nullptr;
    grenade->retain();
    grenades_->removeAllObjects();
    dropWeapon(grenade, 25, 5, true);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("GrenadeChange", nullptr);
}

void SoldierHostController::weaponDidFire(Item* item) {
    auto* weapon = dynamic_cast<Weapon*>(item);
    if (!weapon) return;
    float angle;
    if (weapon == dualWeapon_) {
        if (soldierView_) soldierView_->setDualRecoilRotation(weapon->getRecoil());
        angle = getDualFireAngle();
    } else {
        if (soldierView_) soldierView_->setPrimaryRecoilRotation(weapon->getRecoil());
        angle = getFireAngle();
    }
    weapon->doFire(angle, getBodyPosition(), getBodyVelocity(), kBulletLocal, getPeerID());
}
