/*
 * Runs a beam as a timed state instead of a bullet: a pull raises firing_ and zeroes beamOnTime_,
 * and the steps that follow trace the beam, stretch its sprite to the hit and put it out when its
 * time is up. The local and the remote step share traceBeam and differ in the mask and in whether
 * strike deals damage. A copy fires by letting bulletsFired_ catch up with bulletsToFire_. The
 * flare is a child of the weapon, while the beam sits in the world layer in the primary placement
 * only.
 */
#include "weapons/PHASR.h"

#include <cmath>

#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "weapons/DamageReport.h"
#include "weapons/SoldierLookup.h"
#include "weapons/WeaponSounds.h"
#include "world/CollisionType.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"

namespace {

// Map tiles, riot shields, remote soldiers and drones; a peer's copy only
// draws against tiles and shields.
constexpr unsigned int kMaskBeam = 904;
// This is 8 + 256, and both bits are also in 904 (8 + 128 + 256 + 512), so a copy's beam stops
// only at things that stop the owner's beam too.
constexpr unsigned int kMaskCopyBeam = 264;
constexpr int kBeamType = 17;

const Placement kPrimary{eng::Point(0, 0), eng::Point(0, 0.3f), 0};
const Placement kSecondary{eng::Point(-10, 10), eng::Point(0.5f, 0.5f), 55};

// The user data is stored as a Node pointer and must be read back as one before the dynamic cast.
// The result is null for a shape without user data, such as the riot shield's.
CollisionObject* actorOf(const cpShape* shape) {
    return dynamic_cast<CollisionObject*>(static_cast<eng::Node*>(cpShapeGetUserData(shape)));
}

}  // namespace

PHASR* PHASR::create() {
    return eng::createObject<PHASR>();
}

PHASR::~PHASR() {
    if (beamSprite_) {
        // The beam may still hang in the world layer, which would keep it on screen after the
        // laser is gone.
        beamSprite_->removeFromParentAndCleanup(true);
        beamSprite_.reset();
    }
    flareSprite_.reset();
}

bool PHASR::init() {
    if (!initPicture("laser.png")) return false;
    flareSprite_ = spriteFromFrame("flare.png");
    flareSprite_->setAnchorPoint(eng::Point(-1.5f, 0.2f));
    flareSprite_->setScale(2);
    flareSprite_->setColor(eng::Color3B{255, 50, 0});
    flareSprite_->setRotation(0);
    flareSprite_->setVisible(false);
    beamSprite_ = spriteFromFrame("bar.png");
    beamSprite_->setVisible(false);
    beamSprite_->setScaleY(1.5f);
    beamSprite_->setAnchorPoint(eng::Point(0, 0.5f));
    beamSprite_->setColor(eng::Color3B{255, 0, 0});
    beamOnTime_ = beamTickTime_ = 0;
    beamRed_ = true;
    if (!setValues(ItemType::Phasr)) return false;
    // Both sprites must exist by now, since this placement hides them and detaches the beam.
    setMapConfiguration();
    addChild(flareSprite_.get(), 0);
    addChild(weaponSprite_.get(), 0);
    return true;
}

std::string PHASR::getShooterID() const {
    // The holder, not whoever registered the laser in the world.
    return playerID_.empty() ? ownerID_ : playerID_;
}

void PHASR::unlight() {
    firing_ = false;
}

void PHASR::detachBeam() {
    // No cleanup, because the same sprite is added again later; beamSprite_ keeps it alive while
    // it has no parent.
    beamSprite_->removeFromParentAndCleanup(false);
}

void PHASR::setPrimaryConfiguration() {
    placeHeld(kPrimary);
    beamSprite_->setVisible(false);
    // Detached first, so that taking the primary placement twice does not add a sprite that
    // already has a parent.
    detachBeam();
    if (worldLayer) worldLayer->addChild(beamSprite_.get(), 2);
}

void PHASR::setSecondaryConfiguration() {
    placeHeld(kSecondary);
    flareSprite_->setVisible(false);
    beamSprite_->setVisible(false);
    unlight();
    detachBeam();
}

void PHASR::setMapConfiguration() {
    placeOnMap();
    flareSprite_->setVisible(false);
    beamSprite_->setVisible(false);
    unlight();
    detachBeam();
}

void PHASR::playSound() {
    playWeaponSoundAt(kSoundLaser, getDesignFiringPoint());
}

void PHASR::triggerPull(float) {
    if (timeSinceShot_ > getFireInterval()) {
        if (getClip() > 0 && !reloading_) {
            flashFlag_ = true;
            firing_ = true;
            beamOnTime_ = 0;
            playSound();
            weaponDidFire();
            // The counter wraps from 255 to 0, which is why the remote step tests for a difference
            // and not for a smaller value.
            bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
            setClip(getClip() - 1);
        }
        // The wait starts over even when the clip is empty or a reload is running, so a held
        // trigger gets one attempt per interval.
        timeSinceShot_ = 0;
    }
    autoReload();
}

void PHASR::updateItemStep(float dt) {
    reloadTimer_ += dt;
    flareSprite_->setVisible(flashFlag_);
    beamSprite_->setVisible(firing_);
    updateStep(dt);
    completeReload();
    updateLaserDistance(dt);
    beamOnTime_ += dt;
    // Checked after the trace, so a shot followed by one long step of 0.2 s still traces its beam
    // once before 0.2 > 0.15 puts it out.
    if (beamOnTime_ > getFireInterval()) unlight();
}

void PHASR::updateRemoteItemStep(float dt) {
    flareSprite_->setVisible(flashFlag_);
    beamSprite_->setVisible(firing_);
    updateStep(dt);
    if (bulletsToFire_ != bulletsFired_) remoteTriggerPull(dt);
    updateRemoteLaserDistance(dt);
    beamOnTime_ += dt;
    // Twice the owner's time, so shots that reach the copy up to two intervals apart still join
    // into one unbroken beam.
    if (beamOnTime_ > 2 * getFireInterval()) unlight();
}

void PHASR::remoteTriggerPull(float) {
    // Returning without counting leaves the shot pending. With bulletsToFire_ at 5 and
    // bulletsFired_ at 3, the two shots are played in separate steps, more than an interval apart.
    if (timeSinceShot_ <= getFireInterval()) return;
    timeSinceShot_ = 0;
    flashFlag_ = true;
    firing_ = true;
    beamOnTime_ = 0;
    playSound();
    weaponDidFire();
    bulletsFired_ = static_cast<uint8_t>(bulletsFired_ + 1);
}

void PHASR::updateLaserDistance(float dt) {
    traceBeam(dt, kMaskBeam, true);
}

void PHASR::updateRemoteLaserDistance(float dt) {
    traceBeam(dt, kMaskCopyBeam, false);
}

void PHASR::traceBeam(float dt, unsigned int mask, bool damaging) {
    beamTickTime_ += dt;
    // The tick clock also runs while the beam is dark, so the first tick of a shot can come at
    // once or up to about 0.1 s later.
    const bool tick = static_cast<double>(beamTickTime_) > 0.1;
    float length = 0;
    if (firing_) {
        length = kRange;
        // The fire angle is in degrees and grows clockwise, like the sprite's rotation. An angle
        // of 90 gives a reach of (0, -1300), straight down.
        const float a = -(getFireAngle() * kRadiansPerDegree);
        const cpVect reach = cpvmult(cpv(std::cos(a), std::sin(a)), kRange);
        const cpVect start = pointInWorldLayer(cpv(0, 15));
        const cpVect end = cpvadd(start, reach);
        beamSprite_->setPosition(eng::Point(static_cast<float>(start.x), static_cast<float>(start.y)));
        beamSprite_->setRotation(getFireAngle());
        cpSegmentQueryInfo info;
        if (space && segmentQueryFirst(space, start, end, 0, queryFilter(mask), &info)) {
            // The query returns the hit as a fraction of the segment: 0.25 puts it 325 along the
            // 1300 range, and the sprite is then scaled to 328. A miss keeps the full range.
            const cpVect hit = cpvadd(start, cpvmult(cpvsub(end, start), info.alpha));
            length = static_cast<float>(cpvdist(start, hit));
            if (tick) {
                const int type = static_cast<int>(cpShapeGetCollisionType(info.shape));
                const bool struck = damaging ? (type == kCollisionShield || type == kCollisionRemoteSoldier ||
                                                type == kCollisionDrone)
                                             : type == kCollisionShield;
                // Observers read this by position: the reach as an offset from the start, the hit
                // in world coordinates, three colour values, then 1 if something other than a tile
                // was struck.
                eng::Array* spark = eng::Array::createWithCapacity(8);
                for (double v : {reach.x, reach.y, hit.x, hit.y})
                    spark->addObject(eng::Float::create(static_cast<float>(v)));
                for (int v : {255, 50, 0, struck ? 1 : 0}) spark->addObject(eng::Integer::create(v));
                eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::Spark,
                                                                                      spark);
                // Inside the tick test, so damage follows the clock and not the frame rate.
                if (damaging) strike(info.shape, hit, end);
            }
        }
    }
    beamSprite_->setScaleX(length + 3);
    if (tick) {
        // The excess is dropped, not carried over: with steps of 0.06 s the ticks come every 0.12
        // s.
        beamTickTime_ = 0;
        beamRed_ = !beamRed_;
        beamSprite_->setColor(beamRed_ ? eng::Color3B{255, 0, 0} : eng::Color3B{200, 100, 0});
    }
}

// Deals one tick of damage to whatever the beam met. A shape with no actor, or of a type other
// than the two below, stops the beam but takes nothing here.
void PHASR::strike(const cpShape* shape, cpVect hit, cpVect end) {
    const int type = static_cast<int>(cpShapeGetCollisionType(shape));
    CollisionObject* victim = actorOf(shape);
    if (!victim) return;
    const bool head = shape == victim->getHeadShape();
    const std::string shooter = getShooterID();
    if (type == kCollisionRemoteSoldier) {
        CollisionObject* local = SoldierLookup::local();
        const int team = victim->getTeamId();
        // Team 0 gives no protection: two soldiers both on team 0 can hurt each other, two on team
        // 1 cannot.
        if (local && team != 0 && team == local->getTeamId()) return;
        // A ducked soldier's head takes no damage, though the beam still ends at it.
        if (head && victim->isDucked()) return;
        // The point is sent relative to the victim's body, and a head hit travels as a flag with
        // the damage left unraised.
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(
            notification::PlayerDamaged, getPlayerDamage(cpvsub(hit, victim->getBodyPosition()), end,
                                                         getDamage(), victim->getPeerID(), shooter, head));
    } else if (type == kCollisionDrone) {
        if (victim->isSoldier()) {
            // A humanoid drone's soldier body takes the hit at once.
            if (head && victim->isDucked()) return;
            // The head bonus is applied here for a drone's soldier body, so a damage of 6 becomes
            // 9.
            const float amount = head ? getDamage() * 1.5f : static_cast<float>(getDamage());
            victim->addDamage(amount, shooter, kBeamType, true);
        } else {
            // Other drones take it through the drone manager's damage path.
            eng::NotificationCenter::sharedNotificationCenter()->postNotification(
                notification::PlayerDamaged,
                getPlayerDamage(hit, end, getDamage(), victim->getPeerID(), shooter, false));
        }
    }
}

eng::Array* PHASR::getPlayerDamage(cpVect hitOffset, cpVect beamEnd, int damage, const std::string& victimID,
                                   const std::string& shooterID, bool headShot) const {
    DamageReport report;
    report.point = hitOffset;
    report.velocity = beamEnd;
    report.ammoType = kBeamType;
    report.damage = damage;
    report.distance = 0;
    report.headShot = headShot;
    report.victim = victimID;
    report.shooter = shooterID;
    return report.toArray();
}
