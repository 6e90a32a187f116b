/*
 * Runs the charge from a flag and a timer. Each triggerPull sets empTriggering_ and grows the
 * bubble; updateItemStep then uses up the flag, so the pull has to be repeated before every step
 * or the charge is lost. A peer's copy has no trigger and instead charges whenever bulletsFired_
 * differs from bulletsToFire_. The released ball leaves through doFire as one record posted under
 * two notifications.
 */
#include "weapons/EMP.h"

#include <algorithm>
#include <cmath>

#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "weapons/WeaponSounds.h"
#include "world/ExplosionRecord.h"

namespace {

const Placement kPrimary{eng::Point(0, 0), eng::Point(0.08f, 0.4f), -25};
const Placement kSecondary{eng::Point(-10, 10), eng::Point(0.5f, 0.5f), 60};

}  // namespace

EMP* EMP::create() {
    return eng::createObject<EMP>();
}

EMP::~EMP() {}

bool EMP::init() {
    if (!initPicture("emp.png")) return false;
    // The bubble must exist before setMapConfiguration runs, because that call hides it.
    bubbleSprite_ = spriteFromFrame("empBubble.png");
    bubbleSprite_->setScale(0.3f);
    bubbleSprite_->setVisible(false);
    bubbleSprite_->setPosition(eng::Point(118, 27));
    empTriggering_ = false;
    empSoundTime_ = empIdleTime_ = 0;
    if (!setValues(ItemType::Emp)) return false;
    setMapConfiguration();
    // As a child of the weapon picture, the bubble is placed in the picture's space and follows
    // its movement.
    weaponSprite_->addChild(bubbleSprite_.get(), 0);
    addChild(weaponSprite_.get(), 0);
    return true;
}

void EMP::setPrimaryConfiguration() {
    placeHeld(kPrimary);
    empTriggering_ = false;
}

void EMP::setSecondaryConfiguration() {
    placeHeld(kSecondary);
    bubbleSprite_->setVisible(false);
    firing_ = false;
    empTriggering_ = false;
}

void EMP::setMapConfiguration() {
    placeOnMap();
    bubbleSprite_->setVisible(false);
    empTriggering_ = false;
}

void EMP::playSound() {
    playWeaponSoundAtVP(kSoundLaser, getDesignFiringPoint(), 1.0f, 0.7f);
}

void EMP::charge(float dt) {
    // Counts charging frames rather than shots, in eight bits: 255 is followed by 0. Comparisons
    // with this counter must therefore test for inequality, not for order.
    bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
    empSoundTime_ += dt;
    // The bubble grows by 0.3 per second up to 0.35: after 0.5 s the scale is 0.15, and at 1.5 s
    // the computed 0.45 is cut to 0.35.
    bubbleSprite_->setScale(std::min(0.3f * timeSinceShot_, 0.35f));
    if (empSoundTime_ > 0.15f) {
        playSound();
        empSoundTime_ = 0;
    }
}

void EMP::triggerPull(float dt) {
    empTriggering_ = true;
    if (getClip() > 0 && !reloading_) {
        charge(dt);
    } else {
        timeSinceShot_ = 0;
        bubbleSprite_->setScale(0);
    }
    if (timeSinceShot_ > getFireInterval()) {
        if (getClip() > 0 && !reloading_) {
            weaponDidFire();
            // The releasing frame adds two to the counter, one in charge and one here.
            bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
            setClip(getClip() - 1);
        } else if (!reloading_) {
            playWeaponSoundAt(kSoundDryFire, getDesignFiringPoint());
        }
        timeSinceShot_ = 0;
    }
    autoReload();
}

void EMP::updateItemStep(float dt) {
    reloadTimer_ += dt;
    if (empTriggering_) {
        updateStep(dt);
    } else {
        // Letting go discharges.
        timeSinceShot_ = 0;
        bubbleSprite_->setScale(0);
        empSoundTime_ = 0;
    }
    // Visibility has to be taken from the flag before the next line clears it.
    bubbleSprite_->setVisible(empTriggering_);
    empTriggering_ = false;
    completeReload();
}

void EMP::updateRemoteItemStep(float dt) {
    empIdleTime_ += dt;
    // Each step catches up by one count, so a copy that is three behind charges for three steps.
    if (bulletsToFire_ != bulletsFired_) {
        empTriggering_ = true;
        updateStep(dt);
        remoteTriggerPull(dt);
        // Gaps of up to 0.25 s between counts keep the bubble alive; only a longer silence ends
        // the charge.
        empIdleTime_ = 0;
    } else if (empIdleTime_ > 0.25f) {
        empTriggering_ = false;
        timeSinceShot_ = 0;
        bubbleSprite_->setScale(0);
        empSoundTime_ = 0;
        empIdleTime_ = 0;
    }
    bubbleSprite_->setVisible(empTriggering_);
}

void EMP::remoteTriggerPull(float dt) {
    charge(dt);
}

void EMP::doFire(float angle, cpVect, cpVect velocity, int, const std::string& shooter) {
    // The angle is in degrees and its sign is flipped for the y-up direction: 90 gives (0, -1).
    const float a = -(angle * kRadiansPerDegree);
    const cpVect direction = cpv(std::cos(a), std::sin(a));
    // Only the forward part of the shooter's run is carried along.
    const double carried = std::max(0.0, cpvdot(velocity, direction));
    // With aim (1, 0), a run of (100, 50) gives a ball speed of 325; running backwards at (-100,
    // 0) leaves it at 225, never slower.
    const cpVect bubble = cpvadd(cpvmult(direction, kBubbleSpeed), cpvmult(direction, carried));
    eng::Array* record =
        makeExplosionRecord(getDesignFiringPoint(), bubble, toInt(ItemType::Emp), 1.0f, shooter);
    eng::NotificationCenter* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->postNotification(notification::ExplosiveCreate, record);
    centre->postNotification(notification::Explosive, record);
}
