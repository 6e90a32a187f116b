/*
 * Applies a pickup's effect to the local soldier over time. canPlayerBeModed tells whether it
 * would do anything, startPlayerMod opens it, doPlayerMod carries out one step and returns false
 * once it is finished, and stopPlayerMod undoes what must not last; ammoType_ selects the
 * behaviour in each of them. The soldier is looked up anew on every call, as he may have gone in
 * between. The totals of health and time are zeroed in init alone, so one object serves one
 * pickup.
 */
#include "weapons/POWERUP.h"

#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "shell/NotificationNames.h"
#include "weapons/SoldierLookup.h"
#include "weapons/WeaponSounds.h"
#include "world/CollisionType.h"
#include "world/ExplosionRecord.h"
#include "world/WorldGlobals.h"

namespace {

const eng::Color4B kBoostFlame{255, 0, 0, 255};
const eng::Color4B kPlainFlame{255, 255, 255, 255};

// A missing frame gives an empty rectangle instead of a failure.
eng::Rect frameRect(const char* name) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    return frames->hasSpriteFrame(name) ? frames->spriteFrameByName(name)->getRect() : eng::Rect();
}

// Null both when no target is registered and when the registered one reports that it has no
// soldier, so callers need a single check.
PowerUpTarget* target() {
    PowerUpTarget* soldier = SoldierLookup::shared().powerUpTarget;
    return soldier && soldier->exists() ? soldier : nullptr;
}

void postBoost(const char* name) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, eng::Integer::create(15));
}

}  // namespace

POWERUP* POWERUP::create() {
    return eng::createObject<POWERUP>();
}

POWERUP::~POWERUP() {
    removeAllChildrenWithCleanup(true);
}

bool POWERUP::init() {
    if (!Weapon::init()) return false;
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    if (frames->hasSpriteFrame("blank.png"))
        powerupSprite_ = eng::Sprite::createWithSpriteFrameName("blank.png");
    // Everything below and the facing methods dereference the sprite, so an empty one stands in
    // when the frame is missing.
    if (!powerupSprite_) powerupSprite_ = eng::Sprite::create();
    healGiven_ = boostElapsed_ = plasmaElapsed_ = pulseTimer_ = 0;
    healthPackRect_ = frameRect("medPack.png");
    boostTankRect_ = frameRect("boost.png");
    timeSinceShot_ = 0;
    setAmmo(1);
    setClip(1);
    setMapConfiguration();
    addChild(powerupSprite_.get(), 0);
    return true;
}

void POWERUP::initBody() {
    if (body_) return;
    body_ = cpBodyNew(0.1f, 8.0);
    cpBodySetVelocityUpdateFunc(body_, updateBodyVelocity);
    cpBodySetUserData(body_, static_cast<eng::Node*>(this));
    damping_ = 1.0;
    gravity_ = cpv(0, -250);
    shape_ = cpSegmentShapeNew(body_, cpv(0, -3), cpv(0, 3), 6.0f);
    setShapeCollision(shape_, kCollisionLooseItem);
    cpShapeSetElasticity(shape_, 0.1f);
    cpShapeSetFriction(shape_, 0.99f);
    cpShapeSetUserData(shape_, static_cast<eng::Node*>(this));
}

bool POWERUP::setContact(bool contact, const std::string&, int) {
    contact_ = contact;
    return contact_;
}

void POWERUP::setMapConfiguration() {
    powerupSprite_->setPosition(eng::Point());
    powerupSprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    powerupSprite_->setRotation(0);
    setPosition(eng::Point());
    setScale(playerScale);
}

bool POWERUP::isRight() const {
    return powerupSprite_->getScaleX() > 0;
}

void POWERUP::setRight(bool right) {
    powerupSprite_->setScaleX(right ? 1.0f : -1.0f);
}

// Only the rectangle changes while the texture stays, so both pictures must lie on the same sheet
// as the sprite's first frame. Other kinds keep the picture they had.
void POWERUP::setAmmoType(ItemType type) {
    Weapon::setAmmoType(type);
    if (type == ItemType::HealthPack)
        powerupSprite_->setTextureRect(healthPackRect_);
    else if (type == ItemType::BoostTank)
        powerupSprite_->setTextureRect(boostTankRect_);
}

eng::Texture2D* POWERUP::getWeaponTexture() const {
    return powerupSprite_->getTexture();
}

eng::Rect POWERUP::getWeaponRect() const {
    return powerupSprite_->getTextureRect();
}

// A health pack is refused at full health or without a soldier; the other two kinds are accepted
// without looking at him.
bool POWERUP::canPlayerBeModed() const {
    switch (ammoType_) {
        case ItemType::HealthPack: {
            PowerUpTarget* soldier = target();
            return soldier && soldier->getHP() < 100;
        }
        case ItemType::BoostTank:
        case ItemType::PlasmaCharge:
            return true;
        default:
            return false;
    }
}

// The plasma charge has no opening effect. For the boost, the flame needs a soldier but the
// notification goes out without one.
void POWERUP::startPlayerMod() {
    if (ammoType_ == ItemType::HealthPack) {
        playWeaponSound(kSoundSnatch);
    } else if (ammoType_ == ItemType::BoostTank) {
        playWeaponSound(kSoundSnatch);
        if (PowerUpTarget* soldier = target()) soldier->setBoostColor(kBoostFlame);
        postBoost(notification::PlayerPowerUpOn);
    }
}

bool POWERUP::doPlayerMod(float dt) {
    PowerUpTarget* soldier = target();
    if (!soldier) return false;
    switch (ammoType_) {
        case ItemType::HealthPack:
            // A soldier at 40 is full after 60 steps and the next call returns false. The limit of
            // 100 points matters when he is hurt while healing, since the pack would otherwise go
            // on refilling him.
            if (soldier->getHP() <= 99 && healGiven_ < 100) {
                soldier->setHP(soldier->getHP() + 1 > 99 ? 100 : soldier->getHP() + 1);
                healGiven_ += 1;
                return true;
            }
            return false;
        case ItemType::BoostTank:
            boostElapsed_ += dt;
            // The time is added first, so the step that reaches 30 s has no effect and only
            // reports the end.
            if (boostElapsed_ >= kBoostTime) return false;
            // Repeated every step, so whatever the jet burns in between is made good.
            soldier->setPower(100);
            soldier->setThrust(true);
            // Raises a weak thrust to 0.2 and leaves a stronger one alone: 0.1 becomes 0.2, 0.6
            // stays.
            soldier->setThrustFactor(soldier->getThrustFactor() < 0.2f ? 0.2f : soldier->getThrustFactor());
            soldier->setMove(true);
            soldier->clearContact();
            return true;
        case ItemType::PlasmaCharge: {
            plasmaElapsed_ += dt;
            pulseTimer_ -= dt;
            if (plasmaElapsed_ >= kPlasmaTime) return false;
            soldier->setPower(0);
            soldier->setThrust(false);
            // The timer starts at 0, so the first step already pulses; the next pulses follow at
            // about 7, 14, 21 and 28 s, five in all.
            if (pulseTimer_ <= 0) {
                pulseTimer_ = kPulseInterval;
                eng::Array* record = makeExplosionRecord(cpvzero, cpvzero, toInt(ItemType::PlasmaCharge),
                                                         1.0f, soldier->getPeerID());
                eng::NotificationCenter* centre = eng::NotificationCenter::sharedNotificationCenter();
                centre->postNotification(notification::ExplosiveCreate, record);
                centre->postNotification(notification::Explosive, record);
            }
            return true;
        }
        default:
            return false;
    }
}

void POWERUP::stopPlayerMod() {
    if (ammoType_ != ItemType::BoostTank) return;
    PowerUpTarget* soldier = target();
    // The soldier may be gone by now; the notification below is still posted, so that its
    // observers see the boost end.
    if (soldier) soldier->setBoostColor(kPlainFlame);
    postBoost(notification::PlayerPowerUpOff);
    if (soldier) soldier->clearJumpUsed();
}

void POWERUP::updateRemoteWeaponStep(float dt) {
    Weapon::updateRemoteWeaponStep(dt);
    updateItemStep(dt);
}
