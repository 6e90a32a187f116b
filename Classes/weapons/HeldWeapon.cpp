/*
 * Keeps the picture, clip and placements for weapons whose own classes decide how they fire. A
 * subclass has to call initPicture first, since the facing, texture and placement methods use
 * weaponSprite_ unchecked. autoReload and completeReload form a pair linked by reloading_ and
 * reloadTimer_; no method here calls either, so that is left to the subclasses.
 */
#include "weapons/HeldWeapon.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "world/WorldGlobals.h"

eng::Sprite* HeldWeapon::spriteFromFrame(const char* frame) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) return sprite;
    return eng::Sprite::create();
}

HeldWeapon::~HeldWeapon() {
    if (weaponSprite_) weaponSprite_->removeAllChildrenWithCleanup(true);
    removeAllChildrenWithCleanup(true);
}

bool HeldWeapon::initPicture(const char* frame) {
    if (!Weapon::init()) return false;
    weaponSprite_ = spriteFromFrame(frame);
    return true;
}

bool HeldWeapon::isRight() const {
    return weaponSprite_->getScaleX() > 0;
}

void HeldWeapon::setRight(bool right) {
    weaponSprite_->setScaleX(right ? 1.0f : -1.0f);
}

cpVect HeldWeapon::getShellPoint() const {
    return pointInWorldLayer(getShellOffset());
}

eng::Texture2D* HeldWeapon::getWeaponTexture() const {
    return weaponSprite_->getTexture();
}

eng::Rect HeldWeapon::getWeaponRect() const {
    return weaponSprite_->getTextureRect();
}

void HeldWeapon::autoReload() {
    if (!reloading_ && getClip() == 0 && getAmmo() >= 1) {
        reloading_ = true;
        reloadTimer_ = 0;
    }
}

void HeldWeapon::completeReload() {
    if (!reloading_ || reloadTimer_ <= getReloadTime()) return;
    reloading_ = false;
    // Time spent reloading does not count towards the wait for the next shot.
    timeSinceShot_ = 0;
    const int capacity = getClipCapacity();
    // With a capacity of 6 and an empty clip, 10 spare rounds give 6 and 4, while 4 give 4 and 0.
    const int total = getClip() + getAmmo();
    setClip(std::min(capacity, total));
    setAmmo(std::max(0, total - capacity));
}

void HeldWeapon::resetShotState() {
    bulletsToFire_ = bulletsFired_ = 0;
    spreadSeed_ = 0;
}

void HeldWeapon::placeHeld(const Placement& placement) {
    // The weapon may be placed before its body exists.
    if (body_) {
        cpBodySetPosition(body_, cpvzero);
        cpBodySetAngle(body_, 0);
    }
    weaponSprite_->setPosition(placement.position);
    weaponSprite_->setAnchorPoint(placement.anchor);
    weaponSprite_->setRotation(placement.rotation);
    weaponSprite_->setScale(1.0f);
    setPosition(eng::Point());
    setRotation(0);
    setScale(1.0f);
    resetShotState();
}

void HeldWeapon::placeOnMap(float pictureRotation) {
    age_ = 0;
    weaponSprite_->setPosition(eng::Point());
    weaponSprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    weaponSprite_->setRotation(pictureRotation);
    setPosition(eng::Point());
    setRotation(0);
    // Only the node is scaled. The picture keeps its own scale, so a weapon that was facing left
    // stays mirrored on the map, whereas placeHeld turns it right.
    setScale(playerScale);
    resetShotState();
}
