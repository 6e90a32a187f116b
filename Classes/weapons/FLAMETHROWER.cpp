/*
 * Fires at a fixed pace while the trigger is held. The owner's triggerPull spends the clip and
 * counts each shot in bulletsFired_; a peer's copy plays shots until its own count equals
 * bulletsToFire_. The shot itself leaves through doFire as a notification.
 */
#include "weapons/FLAMETHROWER.h"

#include "engine/Sprite.h"
#include "shell/NotificationNames.h"
#include "weapons/WeaponSounds.h"

namespace {

const Placement kPrimary{eng::Point(5, -5), eng::Point(-0.1f, 0.5f), -25};
const Placement kSecondary{eng::Point(-10, 0), eng::Point(0.5f, 0.5f), 45};

}  // namespace

FLAMETHROWER* FLAMETHROWER::create() {
    return eng::createObject<FLAMETHROWER>();
}

bool FLAMETHROWER::init() {
    if (!initPicture("flamethrower.png") || !setValues(ItemType::Flame)) return false;
    setMapConfiguration();
    addChild(weaponSprite_.get(), 0);
    return true;
}

void FLAMETHROWER::setPrimaryConfiguration() {
    placeHeld(kPrimary);
}

void FLAMETHROWER::setSecondaryConfiguration() {
    placeHeld(kSecondary);
}

void FLAMETHROWER::setMapConfiguration() {
    placeOnMap();
}

void FLAMETHROWER::playSound() {
    playWeaponSoundAt(kSoundFlame, getDesignFiringPoint());
}

void FLAMETHROWER::triggerPull(float) {
    if (timeSinceShot_ > getFireInterval()) {
        if (getClip() > 0 && !reloading_) {
            flashFlag_ = true;
            playSound();
            weaponDidFire();
            // The count wraps in eight bits, from 255 to 0, which the peer's inequality test
            // tolerates.
            bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
            setClip(getClip() - 1);
        } else if (!reloading_) {
            playWeaponSoundAt(kSoundDryFire, getDesignFiringPoint());
        }
        // Also reset after a dry click, so an empty weapon clicks at the firing pace and not every
        // frame.
        timeSinceShot_ = 0;
    }
    autoReload();
}

void FLAMETHROWER::updateItemStep(float dt) {
    // Advanced before completeReload, so that the check there includes this frame.
    reloadTimer_ += dt;
    updateStep(dt);
    completeReload();
}

void FLAMETHROWER::updateRemoteItemStep(float dt) {
    updateStep(dt);
    // If the target is 12 and the count 10, two more shots follow, one per fire interval.
    if (bulletsToFire_ != bulletsFired_) remoteTriggerPull(dt);
}

void FLAMETHROWER::remoteTriggerPull(float) {
    // Returning here leaves the count unchanged, so the shot is postponed, not lost.
    if (timeSinceShot_ <= getFireInterval()) return;
    timeSinceShot_ = 0;
    flashFlag_ = true;
    playSound();
    weaponDidFire();
    produceShell();
    bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
}

void FLAMETHROWER::doFire(float angle, cpVect position, cpVect velocity, int collisionType,
                          const std::string& shooter) {
    postFirePayload(notification::FlameThrown, angle, position, velocity, collisionType, shooter);
}
