/*
 * Carries a grenade from its placements through flight to the end of its fuse. While it cannot be
 * grabbed, updateItemStep draws the trail and advances timeSinceShot_; once the fuse time has
 * passed it sets firing_, which turns later steps into near no-ops. The step itself explodes
 * nothing: detonate is a separate call that posts the record it is given. Subclasses supply
 * numbers through spec() and extra behaviour through onFuseBurnt and afterFuse.
 */
#include "weapons/Grenade.h"

#include <cstdlib>

#include "engine/MotionStreak.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "weapons/WeaponSounds.h"
#include "world/CollisionType.h"
#include "world/WorldGlobals.h"

namespace {

eng::Sprite* frameSprite(const char* frame) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) return sprite;
    return eng::Sprite::create();
}

}  // namespace

Grenade::~Grenade() {
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    // The trail is a child of the world layer, not of the grenade, so removing the grenade's
    // children does not reach it.
    if (streak_) streak_->removeFromParentAndCleanup(true);
}

bool Grenade::init() {
    if (!Weapon::init()) return false;
    const GrenadeSpec& s = spec();
    weaponSprite_ = frameSprite(s.frame);
    // Needs the picture to exist, and also sets the gravity for the map.
    setMapConfiguration();
    streak_ = nullptr;
    setAmmo(2);
    setClip(5);
    addChild(weaponSprite_.get(), 0);
    ammoType_ = s.type;
    timeSinceShot_ = 0;
    return true;
}

void Grenade::initBody() {
    // A second call keeps the existing body, so it is neither leaked nor reset.
    if (body_) return;
    const GrenadeSpec& s = spec();
    body_ = cpBodyNew(0.1f, 8.0);
    cpBodySetVelocityUpdateFunc(body_, updateBodyVelocity);
    cpBodySetUserData(body_, static_cast<eng::Node*>(this));
    damping_ = s.damping;
    gravity_ = cpv(0, s.gravity);
    // A segment from -3 to 3 with radius 3 makes a capsule 12 units long and 6 wide.
    shape_ = cpSegmentShapeNew(body_, cpv(0, -3), cpv(0, 3), 3.0);
    setShapeCollision(shape_, kCollisionLooseItem);
    cpShapeSetElasticity(shape_, s.elasticity);
    cpShapeSetFriction(shape_, s.friction);
    cpShapeSetUserData(shape_, static_cast<eng::Node*>(this));
}

bool Grenade::fuseBurnt() const {
    const GrenadeSpec& s = spec();
    // The precision matters at the boundary: 1.2f widened is slightly more than the double 1.2, so
    // a clock of exactly 1.2f counts as burnt here but would not in single precision. 1.75 is
    // exact in both types.
    if (s.fuseInDouble) return static_cast<double>(timeSinceShot_) > s.fuse;
    return timeSinceShot_ > static_cast<float>(s.fuse);
}

void Grenade::updateItemStep(float dt) {
    // A live grenade never counts as settled.
    restCount_ = 0;
    broadcastElapsed_ = 0;
    if (firing_) return;
    // A grenade that can still be picked up does not burn its fuse in this step.
    if (!getIsGrabable()) {
        // The trail is made on the first flying step, so a grenade that is never thrown has none.
        if (!streak_) {
            streak_ = eng::MotionStreak::create(0.5f, 1, 3, eng::Color3B{255, 255, 255}, "streak_new.png");
            if (worldLayer) worldLayer->addChild(streak_.get(), 3);
        }
        streak_->setStroke(3);
        streak_->setPosition(getPosition());
        // The trail is driven by its grenade, not by the scheduler.
        streak_->update(dt);
        timeSinceShot_ += dt;
    }
    if (fuseBurnt()) {
        onFuseBurnt();
        // Set after the hook, which therefore still sees the old value. From the next step on, the
        // early return keeps the hook from running again while firing_ stays set.
        firing_ = true;
    }
    // Runs in every step that gets past the firing_ check, including those before the fuse has
    // burnt.
    afterFuse();
}

bool Grenade::setContact(bool touching, const std::string& peerId, int) {
    // Refusing the owner's contact lets a throw leave the thrower's body without a bounce or a
    // sound.
    if (peerId == ownerID_) {
        contact_ = false;
        return false;
    }
    // Only the change from apart to touching makes a sound: touch, touch, apart, touch plays it
    // twice.
    if (touching && !contact_) {
        const cpVect at = body_ ? cpBodyGetPosition(body_) : cpv(getPositionX(), getPositionY());
        playWeaponSoundAt(Random::signedUnit() > 0 ? kSoundGrenade1 : kSoundGrenade2, at);
    }
    contact_ = touching;
    return touching;
}

void Grenade::placeHeld(const eng::Point& spritePosition) {
    weaponSprite_->setPosition(spritePosition);
    weaponSprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    weaponSprite_->setRotation(0);
    weaponSprite_->setScale(1.0f);
    setPosition(eng::Point());
    setRotation(0);
    setScale(heldScale());
    if (body_) {
        cpBodySetPosition(body_, cpvzero);
        cpBodySetAngle(body_, 0);
    }
}

void Grenade::setPrimaryConfiguration() {
    placeHeld(eng::Point(-18, -10));
}

void Grenade::setSecondaryConfiguration() {
    placeHeld(eng::Point(-5, -10));
}

void Grenade::setMapConfiguration() {
    weaponSprite_->setPosition(eng::Point());
    weaponSprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    weaponSprite_->setRotation(0);
    setPosition(eng::Point());
    setScale(playerScale + mapScaleExtra());
    // Computed from the spec, not from the old gravity_, so the factor does not compound: -250 at
    // a factor of 0.5 gives -125 however often the grenade is placed.
    gravity_ = cpv(0, spec().gravity * gravityFactor);
}

bool Grenade::isRight() const {
    return weaponSprite_->getScaleX() > 0;
}

void Grenade::setRight(bool right) {
    weaponSprite_->setScaleX(right ? 1.0f : -1.0f);
}

void Grenade::updateRemoteWeaponStep(float dt) {
    Weapon::updateRemoteWeaponStep(dt);
    // A peer's grenade takes the same flight step, so its trail and fuse run on this device too.
    updateItemStep(dt);
}

eng::Texture2D* Grenade::getWeaponTexture() const {
    return weaponSprite_->getTexture();
}

eng::Rect Grenade::getWeaponRect() const {
    return weaponSprite_->getTextureRect();
}

void Grenade::postRecord(eng::Ref* record) {
    eng::NotificationCenter* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->postNotification(notification::ExplosiveCreate, record);
    centre->postNotification(notification::Explosive, record);
}

void Grenade::detonate(eng::Ref* record) {
    postRecord(record);
}
