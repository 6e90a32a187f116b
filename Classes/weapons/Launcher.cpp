/*
 * Runs a launcher's trigger, clip, reload and flash, taking the pictures, sounds and placements
 * from the subclass's spec(). On the owner's side triggerPull fires and counts shots, and doFire
 * posts the launch notification. On a peer's copy updateRemoteItemStep replays shots until its own
 * count matches the one it was given.
 */
#include "weapons/Launcher.h"

#include "engine/Sprite.h"
#include "weapons/WeaponSounds.h"

Launcher::~Launcher() {
    // The picture is still null when init failed early.
    if (weaponSprite_) weaponSprite_->removeAllChildrenWithCleanup(true);
}

eng::Sprite* Launcher::makeSecondSprite() {
    const LauncherSpec& s = spec();
    eng::Sprite* flare = spriteFromFrame("flare.png");
    flare->setAnchorPoint(s.flareAnchor);
    flare->setScaleX(s.flareScaleX);
    flare->setScaleY(s.flareScaleY);
    flare->setRotation(s.flareRotation);
    flare->setVisible(false);
    return flare;
}

void Launcher::hideSecondSprite() {
    secondSprite_->setVisible(false);
}

// The second sprite has to exist before setMapConfiguration, which hides it.
bool Launcher::init() {
    const LauncherSpec& s = spec();
    if (!initPicture(s.frame)) return false;
    secondSprite_ = makeSecondSprite();
    if (!setValues(s.type)) return false;
    setMapConfiguration();
    addChild(weaponSprite_.get(), 0);
    weaponSprite_->addChild(secondSprite_.get(), secondSpriteZ());
    return true;
}

void Launcher::triggerPull(float) {
    if (timeSinceShot_ > getFireInterval()) {
        if (getClip() > 0 && !reloading_) {
            flashFlag_ = true;
            playSound();
            weaponDidFire();
            // The count wraps from 255 to 0, which the remote side tolerates because it compares
            // for inequality.
            bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
            setClip(getClip() - 1);
        } else if (!reloading_) {
            playWeaponSoundAt(kSoundDryFire, getDesignFiringPoint());
        }
        // Also reset after a dry click, so holding the trigger on an empty clip clicks once per
        // fire interval, not on each call.
        timeSinceShot_ = 0;
    }
    autoReload();
}

void Launcher::updateItemStep(float dt) {
    reloadTimer_ += dt;
    secondSprite_->setVisible(flashFlag_);
    updateStep(dt);
    completeReload();
}

void Launcher::updateRemoteItemStep(float dt) {
    secondSprite_->setVisible(flashFlag_);
    updateStep(dt);
    // At most one shot is replayed per step, and the fire interval still applies. With 254 fired
    // and 1 to reach, three shots follow: 255, 0, 1.
    if (bulletsToFire_ != bulletsFired_) remoteTriggerPull(dt);
}

void Launcher::remoteTriggerPull(float) {
    if (timeSinceShot_ <= getFireInterval()) return;
    timeSinceShot_ = 0;
    flashFlag_ = true;
    playSound();
    weaponDidFire();
    bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
}

void Launcher::playSound() {
    playWeaponSoundAt(spec().shotSound, getDesignFiringPoint());
}

void Launcher::doFire(float angle, cpVect position, cpVect velocity, int collisionType,
                      const std::string& shooter) {
    postFirePayload(spec().launchNotification, angle, position, velocity, collisionType, shooter);
}

void Launcher::setPrimaryConfiguration() {
    placeHeld(spec().primary);
}

void Launcher::setSecondaryConfiguration() {
    placeHeld(spec().secondary);
    hideSecondSprite();
}

void Launcher::setMapConfiguration() {
    placeOnMap();
    hideSecondSprite();
}
