/*
 * Flies one drone on a Chipmunk circle body and turns its steering into flame, smoke and gun fire.
 * A local step spends the direction and fire request left by the previous step, then lets the
 * current state write new ones, so decisions take effect one step later. A remote step smooths the
 * body instead and never pulls the trigger. Both paths share updateSprite, which applies thrust
 * and advances the clocks. Shots come back from the gun through weaponDidFire, and init must have
 * built body and shape before any step runs.
 */
#include "modes/HawkDrone.h"

#include <cmath>

#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/WorldGlobals.h"

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadius = 40;
constexpr float kMomentFactor = 200;

// A missing frame yields an empty sprite, so init can go on without the artwork.
eng::Sprite* frameOrBlank(const std::string& name) {
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

// The shape goes first because it refers to the body. Each is taken out of the space it is
// actually in, not the global one, and the pointers are nulled so a second call does nothing.
void freeBodyAndShape(cpBody*& body, cpShape*& shape) {
    if (shape) {
        if (cpSpace* in = cpShapeGetSpace(shape)) cpSpaceRemoveShape(in, shape);
        cpShapeFree(shape);
        shape = nullptr;
    }
    if (body) {
        if (cpSpace* in = cpBodyGetSpace(body)) cpSpaceRemoveBody(in, body);
        cpBodyFree(body);
        body = nullptr;
    }
}
}  // namespace

HawkDrone* HawkDrone::create() {
    return eng::createObject<HawkDrone>();
}

// The gun is reference counted and could outlive the drone, so its pointer back to this object is
// cleared. The smoke is a child of the world layer and would stay there if not removed by hand.
// Null checks cover an init that stopped early.
HawkDrone::~HawkDrone() {
    if (gun_) gun_->setFireDelegate(nullptr);
    if (smoke_) smoke_->removeFromParent();
    freeBodyAndShape(body_, shape_);
}

bool HawkDrone::init() {
    if (!Enemy::init()) return false;
    flame_ = frameOrBlank("flame.png");
    sprite_ = frameOrBlank("hawkDrone.png");
    mount_ = eng::Node::create();
    if (!flame_ || !sprite_ || !mount_) return false;
    flame_->setAnchorPoint(eng::Point(0.5f, 1));
    flame_->setPosition(-8, -25);
    sprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    sprite_->setPosition(-5, 0);
    mount_->setPosition(7, -40);
    // Body over flame and gun.
    addChild(flame_.get(), 0);
    addChild(mount_.get(), 0);
    // All three share z-order 0, so the order of these calls decides what is drawn on top.
    addChild(sprite_.get(), 0);

    smoke_ = eng::ParticleSystem::create("Smoke.plist");
    if (!smoke_) smoke_ = eng::ParticleSystem::createWithTotalParticles(1);
    if (smoke_) {
        // The emitter node stays put on the world layer and only its source position moves, so
        // smoke already emitted does not turn or mirror with the drone.
        smoke_->setPositionType(eng::ParticleSystem::PositionType::Grouped);
        if (worldLayer) worldLayer->addChild(smoke_.get(), 2);
    }

    dampingBase_ = 0.5f;
    direction_ = cpvzero;
    active_ = true;
    searchPoint_ = getSearchPoint();

    // Without a gun the drone still flies; later uses of gun_ check for null.
    gun_ = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Uzi);
    if (gun_) {
        gun_->setPrimaryConfiguration();
        gun_->setFireDelegate(this);
        gun_->setPosition(-25, -10);
        gun_->setFireInterval(kGunInterval);
        mount_->addChild(gun_.get());
    }
    initBody();
    initShape();
    return true;
}

void HawkDrone::initBody() {
    body_ = cpBodyNew(mass_, mass_ * kMomentFactor);
    // The cast matters: with two base classes the Node part may have another address than the
    // whole object, so user data must be read back as eng::Node* before any further cast.
    cpBodySetUserData(body_, static_cast<eng::Node*>(this));
    bindLocal<HawkDrone>(body_, true);
}

void HawkDrone::initShape() {
    setScale(playerScale);
    // The radius is scaled like the node, so the collision circle keeps matching the drawn drone.
    shape_ = cpCircleShapeNew(body_, kRadius * playerScale, cpvzero);
    cpShapeSetElasticity(shape_, 0.8);
    cpShapeSetFriction(shape_, 0.1);
    cpShapeSetUserData(shape_, static_cast<eng::Node*>(this));
    setShapeCollision(shape_, 0);
}

// The flag stops a second add, which Chipmunk rejects. With no space the flag stays false, so a
// later call can still succeed.
void HawkDrone::addBodyShape() {
    if (inSpace_ || !space) return;
    cpSpaceAddBody(space, body_);
    cpSpaceAddShape(space, shape_);
    inSpace_ = true;
}

void HawkDrone::removeBodyShape() {
    if (!inSpace_) return;
    if (cpSpace* in = cpShapeGetSpace(shape_)) cpSpaceRemoveShape(in, shape_);
    if (cpSpace* in = cpBodyGetSpace(body_)) cpSpaceRemoveBody(in, body_);
    inSpace_ = false;
}

// Clears motion and restarts the smoke that stopSmoke ended. Hit points, position, angle and burst
// timers are left as they are.
void HawkDrone::resetBody() {
    cpBodySetVelocity(body_, cpvzero);
    cpBodySetForce(body_, cpvzero);
    if (smoke_) smoke_->resetSystem();
    visibilityTimer_ = 0;
}

void HawkDrone::addDamage(int damage, const std::string& peerId, int ammoType) {
    takeDamage(hp_, damage, peerId, ammoType);
}

float HawkDrone::getBodyRotation() {
    return static_cast<float>(cpBodyGetAngle(body_));
}

Weapon* HawkDrone::getWeapon() {
    return gun_.get();
}

void HawkDrone::setCollisionType(int type) {
    setShapeCollision(shape_, type);
}

void HawkDrone::setPeerID(const std::string& id) {
    peerId_ = id;
    if (gun_) gun_->setPlayerID(id);
}

cpVect HawkDrone::getSearchPoint() {
    return cpv(250 + randomUpTo(2500), 800 + randomUpTo(100));
}

cpVect HawkDrone::getBodyPosition() {
    return cpBodyGetPosition(body_);
}

// A remote copy reports the received velocity, which weaponDidFire also hands to its shots.
cpVect HawkDrone::getBodyVelocity() {
    return locallySimulated_ ? cpBodyGetVelocity(body_) : remoteVelocity_;
}

void HawkDrone::weaponDidFire(Item* item) {
    if (!item || !gun_) return;
    // The recoil only tilts the drawn gun. The shot uses fireAngle_, which rotateWeapon stores
    // without recoil.
    recoilRotation_ = gun_->getRecoil();
    gun_->doFire(getFireAngle(), getBodyPosition(), getBodyVelocity(), kBulletDrone, peerId_);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::RadarAlert,
                                                                          eng::String::create(peerId_));
}

void HawkDrone::updateStep(float dt) {
    // A drone that was a remote copy is switched back to local simulation before anything reads
    // its body.
    if (!locallySimulated_) bindLocal<HawkDrone>(body_, true);
    updateSprite(dt);
    // The body rights itself after every knock.
    cpBodySetAngle(body_, cpBodyGetAngle(body_) * 0.95);
    // Falling out of the map only zeroes the hit points; the manager destroys the drone
    // afterwards.
    if (cpBodyGetPosition(body_).y < kFallLimit) hp_ = 0;
    if (gun_) {
        gun_->updateItemStep(dt);
        if (fireRequest_) gun_->triggerPull(dt);
    }
    // Cleared after use and before the state runs, so one request pulls the trigger in one step
    // and a new one survives until the next.
    fireRequest_ = false;
    switch (state_) {
        case State::Attack:
            burstStep(dt, burstTimer_, burstWait_, burstFire_);
            updateMoveTo(targetPosition_);
            updateAim(cpvsub(targetPosition_, getBodyPosition()));
            break;
        case State::Held:
            mount_->setVisible(false);
            break;
        case State::Search:
            renewSearchPoint(dt, searchPoint_, stuckTimer_);
            updateMoveTo(searchPoint_);
            break;
        case State::Idle:
            break;
    }
    clearMapContact();
}

// The aim angle arrives through setRemoteFireAngle, so the gun is turned directly, without seeking
// a target.
void HawkDrone::updateRemoteStep(float dt) {
    if (locallySimulated_) bindLocal<HawkDrone>(body_, false);
    smoothBody(body_, dt);
    if (gun_) gun_->updateRemoteItemStep(dt);
    updateSprite(dt);
    rotateWeapon();
}

// A gentle bob with a period of about 2.1 seconds; the thrust level swings between 0.45 and 0.55.
void HawkDrone::hover() {
    direction_ = cpv(0, 0.1 * std::cos(3 * clock_));
}

// Beyond kSeekDistance the direction has length 0.5 whatever the distance. An offset of (300, 400)
// that is far enough gives (0.3, 0.4), hence a thrust level of 0.7. At or inside the limit the
// drone hovers.
void HawkDrone::updateMoveTo(cpVect point) {
    const cpVect d = cpvsub(point, getBodyPosition());
    if (cpvlength(d) > kSeekDistance) {
        direction_ = cpvmult(cpvnormalize(d), 0.5);
    } else {
        hover();
    }
}

// Applied at the body's position, the impulse moves the drone without spinning it. A zero impulse
// is skipped, which also avoids waking a sleeping body.
void HawkDrone::updateThrust(float dt) {
    const cpVect impulse = thrustImpulse(direction_, cpBodyGetVelocity(body_), mass_, dt);
    if (impulse.x == 0 && impulse.y == 0) return;
    cpBodyApplyImpulseAtWorldPoint(body_, impulse, cpBodyGetPosition(body_));
}

void HawkDrone::updateAim(cpVect toTarget) {
    seekAim(toTarget, kAimDivisor);
    rotateWeapon();
}

// Turns aimAngle_ into a mount rotation relative to the node and mirrors the drone for aims to the
// left. With node rotation 0, no recoil and aim 250, rel becomes 210, the cosine is about -0.34,
// so the drone mirrors and the mount turns to -390, the same as -30.
void HawkDrone::rotateWeapon() {
    const float nodeRotation = getRotation();
    float rel = aimAngle_ - nodeRotation;
    const float n = nodeRotation * kDegreesToRadians;
    const float a = aimAngle_ * kDegreesToRadians;
    const float d = std::cos(n) * std::cos(a) + std::sin(n) * std::sin(a);
    // Upward aims would point the hanging gun through the body.
    if (rel > 210 && rel < 330) rel = rel > 270 ? 330 : 210;
    const float scale = std::fabs(getScaleX());
    // d is the cosine between node and aim, taken before the limit above. The small negative
    // threshold keeps the drone facing right for nearly vertical aims.
    if (d < -0.05f) {
        setScaleX(-scale);
        mount_->setRotation(-rel - 180 - recoilRotation_);
    } else {
        setScaleX(scale);
        mount_->setRotation(rel - recoilRotation_);
    }
    fireAngle_ = rel;
}

// Runs before the state code in updateStep, so updateThrust here still uses the previous step's
// direction. The flame alternates between full and half length on successive calls to flicker.
void HawkDrone::updateSprite(float dt) {
    const float level = static_cast<float>(direction_.y) * 0.5f + 0.5f;
    thrustLevel_ = level > 0 ? level : 0;
    clock_ += dt;
    burstTimer_ += dt;
    flame_->setScaleY(flicker_ ? thrustLevel_ : thrustLevel_ / 2);
    flicker_ = !flicker_;
    // Halved per call, not per second: 8 becomes 4, then 2, and values of 0.1 or less snap to 0.
    recoilRotation_ = recoilRotation_ > 0.1f ? recoilRotation_ * 0.5f : 0;
    // Both levels rise at once with the thrust but sink slowly, so smoke lingers after the jet
    // eases off.
    smoothedThrust_ = std::max(smoothedThrust_ - 0.15f * dt, thrustLevel_);
    smokeLevel_ = std::max(smokeLevel_ - 0.5f * dt, smoothedThrust_);
    if (smoke_) {
        smoke_->setStartSize(smokeLevel_ * 27);
        smoke_->setEndSize(smokeLevel_ * 5);
        const cpVect at = getThrustPoint();
        smoke_->setSourcePosition(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
    }
    updateThrust(dt);
    stuckStep(getBodyPosition(), lastPosition_, stuckTimer_, dt);
    const bool shown = visibilityStep(dt);
    flame_->setVisible(shown);
    if (smoke_) smoke_->setVisible(shown);
}

// Chipmunk angles are counter-clockwise radians while node rotation is clockwise degrees, hence
// the minus: 0.5 becomes about -28.6.
void HawkDrone::updateBody(cpVect position, float angle) {
    setPosition(static_cast<float>(position.x), static_cast<float>(position.y));
    setRotation(-angle * kRadiansToDegrees);
}

// Going through the sprite includes the drone's rotation, scale and mirroring, so the smoke stays
// at the nozzle when it turns round.
cpVect HawkDrone::getThrustPoint() const {
    eng::Point world = sprite_->convertToWorldSpace(
        eng::Point(static_cast<float>(thrustPoint_.x), static_cast<float>(thrustPoint_.y)));
    if (worldLayer) world = worldLayer->convertToNodeSpace(world);
    return cpv(world.x, world.y);
}
