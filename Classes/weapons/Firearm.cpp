/*
 * Runs a gun from the constants its class returns through spec(). Locally, triggerPull spends the
 * clip and counts rounds, and updateItemStep ends a reload once its time is up. For a remote
 * holder, updateRemoteItemStep replays rounds until bulletsFired_ equals bulletsToFire_, and
 * leaves clip and spare rounds alone. Both paths share timeSinceShot_ for the firing rate and
 * flashFlag_ for the flash, and the placements set the shot counters back to zero.
 */
#include "weapons/Firearm.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "weapons/WeaponSounds.h"
#include "world/WorldGlobals.h"

eng::Sprite* Firearm::spriteFromFrame(const char* frame) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) return sprite;
    return eng::Sprite::create();
}

Firearm::~Firearm() {
    // The picture is still null here when the base init failed.
    if (weaponSprite_) weaponSprite_->removeAllChildrenWithCleanup(true);
    removeAllChildrenWithCleanup(true);
}

bool Firearm::init() {
    if (!Weapon::init()) return false;
    const FirearmSpec& s = spec();
    weaponSprite_ = spriteFromFrame(s.frame);
    flareSprite_ = spriteFromFrame("flare.png");
    flareSprite_->setAnchorPoint(s.flashAnchor);
    flareSprite_->setScaleX(s.flashScaleX);
    flareSprite_->setScaleY(s.flashScaleY);
    flareSprite_->setVisible(false);
    // The placement writes to both sprites without checking them, so it has to come after their
    // creation.
    setMapConfiguration();
    buildNodeTree();
    if (!setValues(s.type)) return false;
    flareSprite_->setRotation(s.flashRotation);
    reloading_ = false;
    return true;
}

void Firearm::buildNodeTree() {
    if (spec().flashOnPicture) {
        addChild(weaponSprite_.get(), 0);
        weaponSprite_->addChild(flareSprite_.get(), 0);
    } else {
        // The picture is drawn over the flash.
        addChild(flareSprite_.get(), 0);
        // Both children have z order 0, so the order of adding decides which one is drawn on top.
        addChild(weaponSprite_.get(), 0);
    }
}

void Firearm::fireRound() {
    flashFlag_ = true;
    playSound();
    weaponDidFire();
    if (spec().ejectsShells) produceShell();
    // The cast wraps the count from 255 to 0. The replay compares counts with !=, so a target
    // smaller than the count still gets played.
    bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
    setClip(getClip() - 1);
}

void Firearm::autoReload() {
    if (!reloading_ && getClip() == 0 && getAmmo() >= 1) {
        reloading_ = true;
        // updateItemStep advances this timer whether or not a reload runs, so without the reset a
        // new reload could end at once.
        reloadTimer_ = 0;
    }
}

void Firearm::completeReload() {
    if (!reloading_ || reloadTimer_ <= getReloadTime()) return;
    reloading_ = false;
    // Restarting the shot clock makes the first shot after a reload wait a full fire interval.
    timeSinceShot_ = 0;
    const int capacity = getClipCapacity();
    // Rounds are moved, not created: with a capacity of 30, an empty clip and 50 spare rounds give
    // 30 and 20, while 12 spare rounds give 12 and 0.
    const int total = getClip() + getAmmo();
    setClip(std::min(capacity, total));
    setAmmo(std::max(0, total - capacity));
}

void Firearm::showFlash() const {
    flareSprite_->setVisible(flashFlag_);
}

void Firearm::triggerPull(float) {
    if (timeSinceShot_ > getFireInterval()) {
        if (getClip() > 0 && !reloading_)
            fireRound();
        else if (!reloading_)
            playWeaponSoundAt(kSoundDryFire, getDesignFiringPoint());
        // A shot, a dry click and a pull during a reload all restart the clock, so a held trigger
        // on an empty gun clicks no faster than the gun would fire.
        timeSinceShot_ = 0;
    }
    // Checked on every pull, even one too early to fire, so the pull that spends the last round
    // also starts the reload.
    autoReload();
}

void Firearm::updateItemStep(float dt) {
    reloadTimer_ += dt;
    showFlash();
    updateStep(dt);
    completeReload();
}

void Firearm::updateRemoteItemStep(float dt) {
    showFlash();
    updateStep(dt);
    // At most one round is replayed per frame, and the fire interval spaces them further, so a
    // backlog of three shots plays as three separate shots.
    if (bulletsToFire_ != bulletsFired_) remoteTriggerPull(dt);
}

void Firearm::remoteTriggerPull(float) {
    if (timeSinceShot_ <= getFireInterval()) return;
    timeSinceShot_ = 0;
    flashFlag_ = true;
    playSound();
    weaponDidFire();
    if (spec().ejectsShells) produceShell();
    bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
}

void Firearm::playSound() {
    playWeaponSoundAt(spec().shotSound, getDesignFiringPoint());
}

cpVect Firearm::getShellPoint() const {
    return pointInWorldLayer(getShellOffset());
}

eng::Texture2D* Firearm::getWeaponTexture() const {
    return weaponSprite_->getTexture();
}

eng::Rect Firearm::getWeaponRect() const {
    return weaponSprite_->getTextureRect();
}

// The sign of the picture's x scale is what records the facing, so setting the picture's scale to
// 1, as placeHeld does, also turns the gun right.
bool Firearm::isRight() const {
    return weaponSprite_->getScaleX() > 0;
}

void Firearm::setRight(bool right) {
    weaponSprite_->setScaleX(right ? 1.0f : -1.0f);
}

void Firearm::resetShotState() {
    bulletsToFire_ = bulletsFired_ = 0;
    spreadSeed_ = 0;
}

void Firearm::placeNodeAtRest() {
    if (body_) {
        cpBodySetPosition(body_, cpvzero);
        cpBodySetAngle(body_, 0);
    }
}

void Firearm::placeHeld(const eng::Point& position, const eng::Point& anchor, float rotation) {
    placeNodeAtRest();
    weaponSprite_->setPosition(position);
    weaponSprite_->setAnchorPoint(anchor);
    weaponSprite_->setRotation(rotation);
    weaponSprite_->setScale(1.0f);
    setPosition(eng::Point());
    setScale(1.0f);
    setRotation(0);
}

void Firearm::setPrimaryConfiguration() {
    const FirearmSpec& s = spec();
    placeHeld(s.primaryPosition, s.primaryAnchor, s.primaryRotation);
    resetShotState();
}

void Firearm::setDualConfiguration() {
    // Only the pistols that may be held in the second hand have this placement.
    if (isDualWield()) setPrimaryConfiguration();
}

void Firearm::setSecondaryConfiguration() {
    const FirearmSpec& s = spec();
    placeHeld(s.secondaryPosition, eng::Point(0.5f, 0.5f), s.secondaryRotation);
    flareSprite_->setVisible(false);
    resetShotState();
}

void Firearm::setMapConfiguration() {
    const FirearmSpec& s = spec();
    age_ = 0;
    weaponSprite_->setPosition(eng::Point());
    weaponSprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    weaponSprite_->setRotation(0);
    setPosition(eng::Point());
    // Under Keep, a gun that was facing left stays mirrored on the map; either other choice turns
    // it right.
    if (s.mapFacing == FirearmSpec::MapFacing::RightBeforeNodeScale) weaponSprite_->setScaleX(1.0f);
    setScale(playerScale);
    if (s.mapFacing == FirearmSpec::MapFacing::ScaleOneAfterNodeScale) weaponSprite_->setScale(1.0f);
    flareSprite_->setVisible(false);
    resetShotState();
}
