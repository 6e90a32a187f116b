/*
 * Puts a spin-up in front of the Firearm shot and shows it with a moving barrel picture and a
 * repeating sound. On the owner's side triggerPull raises the spin and marks the trigger as held,
 * and updateItemStep lowers the spin when no pull came since the previous step. A remote copy
 * derives its spin from the triggering state alone. Placements bring the spin back to zero.
 */
#include "weapons/MINIGUN.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Minigun,
    .frame = "m61.png",
    .shotSound = kSoundMinigun,
    .flashAnchor = eng::Point(-0.8f, 0.15f),
    .flashScaleX = 3.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 0.0f,
    .primaryPosition = eng::Point(75.0f, 20.0f),
    .primaryAnchor = eng::Point(0.5f, 0.5f),
    .primaryRotation = -40.0f,
    .secondaryPosition = eng::Point(-10.0f, 10.0f),
    .secondaryRotation = 60.0f,
    .flashOnPicture = true,
};

}  // namespace

MINIGUN* MINIGUN::create() {
    return eng::createObject<MINIGUN>();
}

MINIGUN::~MINIGUN() {
    if (weaponSprite_) weaponSprite_->removeAllChildrenWithCleanup(true);
}

const FirearmSpec& MINIGUN::spec() const {
    return kSpec;
}

void MINIGUN::buildNodeTree() {
    if (!barrelSprite_) barrelSprite_ = spriteFromFrame("m61B.png");
    barrelSprite_->setPosition(barrelHome_);
    barrelSprite_->setVisible(false);
    addChild(weaponSprite_.get(), 0);
    // Barrel and flash follow the picture; the flash is drawn over the barrel.
    weaponSprite_->addChild(barrelSprite_.get(), 0);
    // Added after the barrel at the same z, which is what puts it on top.
    weaponSprite_->addChild(flareSprite_.get(), 0);
}

void MINIGUN::updateBarrel(float dt) {
    barrelClock_ += dt;
    const float k = spin_ > 1 ? 1.0f : spin_;
    // Five picture steps a second at full spin, fewer below it. With the clock at 0.5 s, full spin
    // gives n = 2 and an offset of 6; a spin of 0.5 gives n = 1 and an offset of 3.
    const int n = static_cast<int>(barrelClock_ * 5.0f * k);
    const int m = n % 3;
    barrelSprite_->setPosition(eng::Point(barrelHome_.x, barrelHome_.y + 3.0f * static_cast<float>(m)));
    barrelSprite_->setVisible(spin_ > 0);
}

void MINIGUN::playSpinSound(float dt) {
    spinSoundTimer_ += dt;
    if (spinSoundTimer_ > 0.1f && spin_ > 0) {
        // Maps the spin to 0.5..1, used for volume and pitch alike: a spin of 0.4 gives 0.7.
        const float v = spin_ * 0.5f + 0.5f;
        playWeaponSoundAtVP(kSoundMinigunSpin, getDesignFiringPoint(), v, v);
        spinSoundTimer_ = 0;
    }
}

void MINIGUN::triggerPull(float dt) {
    if (getClip() > 0 && !reloading_) {
        // Grows by the time of each pull, so pulls of 0.25 s reach full spin on the fourth, which
        // may already fire.
        spin_ = std::min(spin_ + dt, 1.0f);
        firing_ = true;
        triggerHeld_ = true;
    }
    if (timeSinceShot_ > getFireInterval() && spin_ >= 1) {
        if (getClip() > 0 && !reloading_)
            fireRound();
        else if (!reloading_)
            playWeaponSoundAt(kSoundDryFire, getDesignFiringPoint());
        timeSinceShot_ = 0;
    }
    autoReload();
}

void MINIGUN::updateItemStep(float dt) {
    reloadTimer_ += dt;
    showFlash();
    updateStep(dt);
    updateBarrel(dt);
    playSpinSound(dt);
    if (!triggerHeld_ || reloading_ || getClip() == 0) {
        spin_ = std::max(spin_ - dt, 0.0f);
        firing_ = false;
    }
    completeReload();
    // Cleared at the end of each step, so the trigger must be pulled again before the next one or
    // the spin starts to fall.
    triggerHeld_ = false;
}

void MINIGUN::updateRemoteItemStep(float dt) {
    showFlash();
    updateStep(dt);
    spin_ = firing_ ? std::min(spin_ + dt, 1.0f) : std::max(spin_ - dt, 0.0f);
    // The replay here does not wait for full spin; the owner has already fired these rounds.
    if (bulletsToFire_ != bulletsFired_) remoteTriggerPull(dt);
    updateBarrel(dt);
    playSpinSound(dt);
}

void MINIGUN::playSound() {
    playWeaponSoundAtVP(spec().shotSound, getDesignFiringPoint(), 1.0f, 0.7f);
}

// Leaves firing_ alone: the secondary and map placements clear it themselves, while the primary
// one keeps the triggering state.
void MINIGUN::stopSpinning() {
    triggerHeld_ = false;
    flareSprite_->setVisible(false);
    spin_ = 0;
}

void MINIGUN::setPrimaryConfiguration() {
    Firearm::setPrimaryConfiguration();
    stopSpinning();
}

void MINIGUN::setSecondaryConfiguration() {
    firing_ = false;
    Firearm::setSecondaryConfiguration();
    stopSpinning();
}

void MINIGUN::setMapConfiguration() {
    Firearm::setMapConfiguration();
    firing_ = false;
    stopSpinning();
}
