/*
 * Runs the saw gun on timeSinceShot_, used here as the wind-up clock. While the trigger is held,
 * triggerPull must come between one updateItemStep and the next: it raises sawTriggering_, and the
 * step lets the clock run only if the flag is up, then lowers it. On a peer's copy the gap between
 * bulletsToFire_ and bulletsFired_ stands in for the trigger.
 */
#include "weapons/SAWGUN.h"

#include "engine/Sprite.h"
#include "shell/NotificationNames.h"
#include "weapons/WeaponSounds.h"

namespace {

const LauncherSpec kSpec{ItemType::SawGun,
                         "sawgun.png",
                         kSoundSaw,
                         notification::SawLaunched,
                         Placement{eng::Point(0, 0), eng::Point(0.01f, 0.3f), 0},
                         Placement{eng::Point(-12, 5), eng::Point(0.5f, 0.5f), 45},
                         eng::Point(),
                         1,
                         1,
                         0};

}  // namespace

SAWGUN* SAWGUN::create() {
    return eng::createObject<SAWGUN>();
}

const LauncherSpec& SAWGUN::spec() const {
    return kSpec;
}

eng::Sprite* SAWGUN::makeSecondSprite() {
    eng::Sprite* blade = spriteFromFrame("wormDroneSaw.png");
    blade->setPosition(eng::Point(85, 26));
    blade->setVisible(false);
    return blade;
}

void SAWGUN::spinBlade(float dt) {
    sawSpinTime_ += dt;
    secondSprite_->setRotation(secondSprite_->getRotation() - 500 * dt);
    if (sawSpinTime_ > 0.4f) {
        playSound();
        sawSpinTime_ = 0;
    }
}

void SAWGUN::triggerPull(float dt) {
    sawTriggering_ = true;
    if (getClip() > 0 && !reloading_) {
        bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
        spinBlade(dt);
    } else {
        // No blade is ready, so the clock restarts and a full interval must pass after the reload.
        timeSinceShot_ = 0;
        secondSprite_->setVisible(false);
    }
    if (timeSinceShot_ > getFireInterval()) {
        if (getClip() > 0 && !reloading_) {
            weaponDidFire();
            // The launching frame adds a second count on top of its wind-up count.
            bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
            setClip(getClip() - 1);
        } else if (!reloading_) {
            playWeaponSoundAt(kSoundDryFire, getDesignFiringPoint());
        }
        timeSinceShot_ = 0;
    }
    autoReload();
}

void SAWGUN::updateItemStep(float dt) {
    reloadTimer_ += dt;
    if (sawTriggering_) {
        updateStep(dt);
    } else {
        // Letting go of the trigger restarts the wind-up.
        timeSinceShot_ = 0;
        sawSpinTime_ = 0;
    }
    secondSprite_->setVisible(getClip() > 0);
    sawTriggering_ = false;
    completeReload();
}

void SAWGUN::updateRemoteItemStep(float dt) {
    sawIdleTime_ += dt;
    // One count is replayed per step. Testing for inequality survives the 8-bit wrap: from 254 to
    // 2 takes four steps, through 255, 0 and 1.
    if (bulletsToFire_ != bulletsFired_) {
        sawTriggering_ = true;
        updateStep(dt);
        remoteTriggerPull(dt);
        sawIdleTime_ = 0;
    } else if (sawIdleTime_ > 0.2f) {
        // Up to 0.2 s without new counts is tolerated, so a late update does not break the spin.
        sawTriggering_ = false;
        timeSinceShot_ = 0;
        sawSpinTime_ = 0;
        sawIdleTime_ = 0;
    }
    secondSprite_->setVisible(!reloading_ && getClip() >= 1);
}

void SAWGUN::remoteTriggerPull(float dt) {
    bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
    spinBlade(dt);
}
