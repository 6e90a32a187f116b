/*
 * Replaces the single shot of Firearm with a timed burst. A trigger pull only arms the burst; the
 * item step then releases the rounds one by one and ends it. The owner's step spends the clip,
 * while a remote copy's step leaves the clip alone and starts a burst whenever its shot count
 * differs from the target.
 */
#include "weapons/M16.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::M16,
    .frame = "m16.png",
    .shotSound = kSoundM16,
    .flashAnchor = eng::Point(-1.45f, 0.0f),
    .flashScaleX = 2.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 5.0f,
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(0.0f, 0.4f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-15.0f, 5.0f),
    .secondaryRotation = 50.0f,
    .mapFacing = FirearmSpec::MapFacing::ScaleOneAfterNodeScale,
};

}  // namespace

M16* M16::create() {
    return eng::createObject<M16>();
}

bool M16::init() {
    if (!Firearm::init()) return false;
    burstTimer_ = 0;
    burstShots_ = 0;
    burstActive_ = false;
    return true;
}

const FirearmSpec& M16::spec() const {
    return kSpec;
}

void M16::burstRound() {
    flashFlag_ = true;
    playSound();
    weaponDidFire();
    produceShell();
    burstTimer_ = 0;
}

void M16::triggerPull(float) {
    if (timeSinceShot_ > getFireInterval() && !reloading_) {
        burstActive_ = true;
        timeSinceShot_ = 0;
    }
}

void M16::updateItemStep(float dt) {
    burstTimer_ += dt;
    // Clearing the burst here gives one dry click per accepted pull on an empty clip.
    if (getClip() <= 0) {
        if (burstActive_ && !reloading_) playWeaponSoundAt(kSoundDryFire, getDesignFiringPoint());
        burstActive_ = false;
    }
    // At steps of 1/60 s the rounds leave on every fourth step, since three steps make 0.05 s and
    // four make 0.067 s.
    if (burstActive_ && burstTimer_ > kBurstShotInterval) {
        burstShots_ += 1;
        // The burst counts once, when its first round leaves.
        if (burstShots_ == 1) bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
        burstRound();
        setClip(getClip() - 1);
        // The clip can cut a burst short: with two rounds left, the second empties it and the
        // burst ends at two. Resetting the counter lets the next burst count its first round
        // again.
        if (burstShots_ > 2 || getClip() == 0) {
            burstActive_ = false;
            burstShots_ = 0;
        }
    }
    autoReload();
    reloadTimer_ += dt;
    showFlash();
    updateStep(dt);
    completeReload();
}

void M16::updateRemoteItemStep(float dt) {
    burstTimer_ += dt;
    if (burstActive_ && burstTimer_ > kBurstShotInterval) {
        burstShots_ += 1;
        burstRound();
        // The copy counts the burst once its third round has left.
        if (burstShots_ > 2) {
            burstActive_ = false;
            burstShots_ = 0;
            bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
        }
    }
    showFlash();
    updateStep(dt);
    // The counts stay unequal until the burst's third round, so this may arm again meanwhile; that
    // only sets the active flag once more and restarts the interval.
    if (bulletsToFire_ != bulletsFired_) remoteTriggerPull(dt);
}

void M16::remoteTriggerPull(float) {
    if (timeSinceShot_ > getFireInterval()) {
        burstActive_ = true;
        timeSinceShot_ = 0;
    }
}
