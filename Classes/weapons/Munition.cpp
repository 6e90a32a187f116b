/*
 * Builds and places what the launched rounds have in common, and turns a detonation into two
 * notifications. A subclass calls initMunition first, because every placement dereferences
 * weaponSprite_, and supplies its own shape through the function given to makeBody. The trail is
 * parented to the world layer instead of this node, so it has to be moved and removed separately.
 */
#include "weapons/Munition.h"

#include "engine/MotionStreak.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "world/CollisionType.h"
#include "world/WorldGlobals.h"

Munition::~Munition() {
    removeAllChildrenWithCleanup(true);
    weaponSprite_.reset();
    // The trail is not among the children removed above; without this it would stay in the world
    // layer after the round is gone.
    if (streak_) {
        streak_->removeFromParentAndCleanup(true);
        streak_.reset();
    }
}

bool Munition::initMunition(ItemType type, const char* frame) {
    if (!Weapon::init()) return false;
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        weaponSprite_ = eng::Sprite::createWithSpriteFrameName(frame);
    // A missing frame leaves the pointer empty, and the placement below needs a sprite, so an
    // empty one takes its place.
    if (!weaponSprite_) weaponSprite_ = eng::Sprite::create();
    setAmmo(0);
    setClip(0);
    ammoType_ = type;
    setMapConfiguration();
    addChild(weaponSprite_.get(), 0);
    return true;
}

void Munition::makeBody(float mass, double moment, cpShape* (*shapeOf)(cpBody*), float elasticity,
                        float friction) {
    if (body_) return;
    body_ = cpBodyNew(mass, moment);
    cpBodySetVelocityUpdateFunc(body_, updateBodyVelocity);
    cpBodySetUserData(body_, static_cast<eng::Node*>(this));
    shape_ = shapeOf(body_);
    setShapeCollision(shape_, kCollisionLooseItem);
    cpShapeSetElasticity(shape_, elasticity);
    cpShapeSetFriction(shape_, friction);
    cpShapeSetUserData(shape_, static_cast<eng::Node*>(this));
}

cpVect Munition::bodyPosition() const {
    return body_ ? cpBodyGetPosition(body_) : cpv(getPositionX(), getPositionY());
}

void Munition::ensureStreak() {
    if (streak_) return;
    streak_ = eng::MotionStreak::create(0.5f, 1, 3, eng::Color3B{255, 255, 255}, "streak_new.png");
    if (worldLayer) worldLayer->addChild(streak_.get(), 3);
}

void Munition::placeStreak() {
    streak_->setStroke(3);
    streak_->setPosition(getPosition());
}

void Munition::turnTowardsFlight() {
    if (!body_) return;
    // The heading is in degrees and turns the opposite way to the body's angle, hence the factor
    // and the minus.
    const float heading = -vectorToHeading(cpBodyGetVelocity(body_)) * kRadiansPerDegree;
    // With a heading of 0, an angle of 1.0 becomes 0.8, then 0.64, then 0.512 on successive calls.
    cpBodySetAngle(body_, 0.8 * cpBodyGetAngle(body_) + 0.2 * heading);
}

void Munition::setPrimaryConfiguration() {
    weaponSprite_->setPosition(primarySpritePosition());
    weaponSprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    weaponSprite_->setRotation(0);
    setPosition(eng::Point());
    setRotation(0);
    setScale(1.0f);
    if (body_) {
        cpBodySetPosition(body_, cpvzero);
        cpBodySetAngle(body_, 0);
    }
}

void Munition::setSecondaryConfiguration() {
    setPrimaryConfiguration();
    weaponSprite_->setPosition(eng::Point(-5, -10));
}

void Munition::setMapConfiguration() {
    weaponSprite_->setPosition(eng::Point());
    weaponSprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    weaponSprite_->setRotation(0);
    setPosition(eng::Point());
    setScale(playerScale);
}

bool Munition::isRight() const {
    return weaponSprite_->getScaleX() > 0;
}

void Munition::updateRemoteWeaponStep(float dt) {
    Weapon::updateRemoteWeaponStep(dt);
    updateEffects(dt);
}

void Munition::detonate(eng::Ref* record) {
    eng::NotificationCenter* centre = eng::NotificationCenter::sharedNotificationCenter();
    // Both posts carry the same record, and the creation goes out before the explosion itself.
    centre->postNotification(notification::ExplosiveCreate, record);
    centre->postNotification(notification::Explosive, record);
}
