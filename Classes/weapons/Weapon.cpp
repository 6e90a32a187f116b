/*
 * Carries the state and arithmetic that weapons share. init() resets the fields and builds a body,
 * and setValues() lays a kind's base numbers over those defaults, so it has to run after them. A
 * shot goes out by two routes: weaponDidFire() tells the delegate, and doFire() or doRemoteFire()
 * posts a payload that describes it. Upgrade modifiers sit in fields of their own and are combined
 * with the base values when read.
 */
#include "weapons/Weapon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "weapons/WeaponSounds.h"
#include "world/CollisionType.h"
#include "world/WorldGlobals.h"

namespace {

// Keeps counts within int16_t: -5 becomes 0 and 40000 becomes 32767 instead of wrapping.
int16_t clampCount(int n) {
    return static_cast<int16_t>(std::clamp(n, 0, static_cast<int>(std::numeric_limits<int16_t>::max())));
}

}  // namespace

Weapon* Weapon::create() {
    return eng::createObject<Weapon>();
}

Weapon::~Weapon() {
    removeAllChildrenWithCleanup(true);
}

bool Weapon::init() {
    if (!Item::init()) return false;
    zoomIndex_ = 0;
    zoomScale_ = 1.0f;
    zoomLevels_.clear();
    ownerID_.clear();
    reloadTimer_ = 0;
    accuracyMod_ = 1.0f;
    clipCapacity_ = ammoCapacity_ = clipCapacityMod_ = 0;
    clipReloadMod_ = zoomMod_ = 0;
    flashFlag_ = reloading_ = false;
    dualWieldOnly_ = dualWield_ = dualWieldPrimaryOnly_ = shieldMount_ = false;
    viewOffset_ = 0;
    age_ = 0;
    bulletsToFire_ = bulletsFired_ = 0;
    damage_ = meleeDamage_ = meleeLength_ = 0;
    meleeWeapon_ = false;
    roundsPerFire_ = 1;
    armAngle_ = 0;
    bulletSpeed_ = 1300;
    spreadSeed_ = 0;
    dualPickup_ = false;
    fireAngle_ = 0;
    weightFactor_ = 1.0f;
    fireDelegate_ = nullptr;
    firingOffset_ = cpvzero;
    ammo_ = clip_ = 0;
    setIsGrabable(true);
    setIsManaged(false);
    setIsMapSpawn(false);
    updateElapsed_ = 10;
    // Virtual, so a derived class's own body is built here, after the defaults above are set.
    initBody();
    lifetime_ = 30;
    return true;
}

void Weapon::initBody() {
    if (body_) return;
    body_ = cpBodyNew(0.1f, 5.0);
    cpBodySetVelocityUpdateFunc(body_, updateBodyVelocity);
    // The user data passes through void*, so whoever reads it must cast back to eng::Node*, the
    // type it was stored as.
    cpBodySetUserData(body_, static_cast<eng::Node*>(this));
    damping_ = 0.9;
    gravity_ = cpv(0, -400 * gravityFactor);
    shape_ = cpSegmentShapeNew(body_, cpv(-10, 0), cpv(10, 0), 3.0);
    setShapeCollision(shape_, kCollisionLooseItem);
    cpShapeSetElasticity(shape_, 0.1f);
    cpShapeSetFriction(shape_, 0.9f);
    cpShapeSetUserData(shape_, static_cast<eng::Node*>(this));
}

// The upgrade modifiers are left as they are, so setting the base values again does not undo them.
void Weapon::setValues(const WeaponValues& v) {
    fireInterval_ = v.fireInterval;
    reloadTime_ = v.reloadTime;
    spread_ = v.spread;
    recoil_ = v.recoil;
    setAmmo(v.ammo);
    setClip(v.clip);
    clipCapacity_ = v.clipCapacity;
    ammoCapacity_ = v.ammoCapacity;
    viewOffset_ = v.viewOffset;
    damage_ = v.damage;
    meleeDamage_ = v.meleeDamage;
    meleeLength_ = v.meleeLength;
    range_ = v.range;
    bulletSpeed_ = v.bulletSpeed;
    roundsPerFire_ = v.roundsPerFire;
    armAngle_ = v.armAngle;
    weightFactor_ = v.weightFactor;
    firingOffset_ = v.firingOffset;
    shellOffset_ = v.shellOffset;
    meleeWeapon_ = v.meleeWeapon;
    dualWield_ = v.dualWield;
    dualWieldOnly_ = v.dualWieldOnly;
    dualWieldPrimaryOnly_ = v.dualWieldPrimaryOnly;
    shieldMount_ = v.shieldMount;
    ammoType_ = v.type;
    zoomLevels_.clear();
    // Entries labelled 0 or less are dropped, so they never become a level that zoomIndex_ can
    // reach.
    for (const auto& [scale, label] : v.zoomLevels)
        if (label > 0) zoomLevels_.emplace_back(scale, label);
    zoomIndex_ = 0;
    zoomScale_ = zoomLevels_.empty() ? 1.0f : zoomLevels_.front().first;
}

bool Weapon::setValues(ItemType type) {
    const WeaponValues* values = WeaponValues::of(type);
    if (values) setValues(*values);
    return values != nullptr;
}

void Weapon::setHostID(const std::string& id) {
    Item::setHostID(id);
    ownerID_ = id;
}

void Weapon::updateStep(float dt) {
    timeSinceShot_ += dt;
    flashFlag_ = false;
}

void Weapon::updateRemoteWeaponStep(float dt) {
    age_ += dt;
    updateElapsed_ += dt;
    if (!body_) return;
    const cpVect target = cpBodyGetPosition(body_);
    const eng::Point& at = getPosition();
    // Each call closes an eighth of the gap whatever dt is: a copy 80 units off moves 10, then
    // 8.75.
    setPosition(eng::Point(at.x + (static_cast<float>(target.x) - at.x) * 0.125f,
                           at.y + (static_cast<float>(target.y) - at.y) * 0.125f));
    // The angles are blended as unit vectors, because averaging the numbers 170 and -170 would
    // swing through 0 instead of across 180. The sign flips since node rotation and body angle run
    // in opposite directions.
    const float r = -(getRotation() * kRadiansPerDegree);
    const cpVect current = cpv(std::cos(r), std::sin(r));
    const cpFloat angle = cpBodyGetAngle(body_);
    const cpVect received = cpv(std::cos(angle), std::sin(angle));
    setRotation(vectorToHeading(cpvadd(cpvmult(current, 0.7), cpvmult(received, 0.3))));
}

void Weapon::setAmmo(int n) {
    ammo_ = clampCount(n);
}

void Weapon::setClip(int n) {
    clip_ = clampCount(n);
}

// Only starts the reload; no rounds move here.
void Weapon::reloadWeapon() {
    reloading_ = true;
    reloadTimer_ = 0;
}

void Weapon::addAmmo(int n) {
    if (n >= 1) playWeaponSound(kSoundSnatch);
    // With 80 of 90 rounds, adding 20 gives 90; a negative n adds nothing.
    setAmmo(std::min(ammoCapacity_, getAmmo() + std::max(0, n)));
}

int Weapon::subAmmo(int n) {
    // Asking for 20 when 12 are left takes 12; a negative n takes none.
    const int k = std::max(0, std::min(n, getAmmo()));
    setAmmo(getAmmo() - k);
    return k;
}

std::string Weapon::getZoomLabel() const {
    // changeZoomLevel() advances the index even when there are no levels, so the range is checked
    // here. A label of 4 with a zoom upgrade of 2 reads "6X".
    if (zoomIndex_ < 0 || static_cast<size_t>(zoomIndex_) >= zoomLevels_.size()) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%dX",
                  static_cast<int>(static_cast<float>(zoomLevels_[zoomIndex_].second) + zoomMod_));
    return text;
}

void Weapon::changeZoomLevel() {
    zoomIndex_ += 1;
    zoomScale_ = 1.0f;
    if (zoomLevels_.empty()) return;
    // Three levels go 0, 1, 2 and back to 0.
    if (static_cast<size_t>(zoomIndex_) >= zoomLevels_.size()) zoomIndex_ = 0;
    zoomScale_ = zoomLevels_[zoomIndex_].first;
}

float Weapon::getRandomFiringAngle() {
    // The next seed depends on the last one alone, so equal seeds give equal sequences. From 0 the
    // seed becomes 37, then 54; with a spread of 10 and a factor of 1 those give about -2.6 and
    // 0.8 degrees.
    spreadSeed_ = static_cast<float>(static_cast<int>(spreadSeed_ * 41.0f + 37.0f) % 100);
    const float f = static_cast<float>((static_cast<double>(spreadSeed_ / 100.0f) - 0.5) * 2.0);
    return spread_ * f * accuracyMod_;
}

void Weapon::weaponDidFire() {
    if (fireDelegate_) fireDelegate_->weaponDidFire(this);
}

void Weapon::produceShell() {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::ProduceShell, this);
}

void Weapon::doFire(float angle, cpVect position, cpVect velocity, int collisionType,
                    const std::string& shooter) {
    postFirePayload(notification::WeaponFired, angle, position, velocity, collisionType, shooter);
}

void Weapon::postFirePayload(const char* name, float angle, cpVect position, cpVect velocity,
                             int collisionType, const std::string& shooter) {
    // FirePayload takes velocity before position, the reverse of the parameters; both are cpVect,
    // so a swap would compile unnoticed.
    const FirePayload payload{this, angle, velocity, position, collisionType, shooter};
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload.toArray());
}

void Weapon::doRemoteFire(float angle, cpVect position, cpVect velocity, int collisionType,
                          const std::string& shooter) {
    doFire(angle, position, velocity, collisionType, shooter);
}

cpVect Weapon::pointInWorldLayer(cpVect offset) const {
    const eng::Point local(getPositionX() + static_cast<float>(offset.x),
                           getPositionY() + static_cast<float>(offset.y));
    eng::Point point = convertToWorldSpace(local);
    // Without a worldLayer the point stays in world coordinates.
    if (worldLayer) point = worldLayer->convertToNodeSpace(point);
    return cpv(point.x, point.y);
}

cpVect Weapon::getDesignFiringPoint() const {
    return pointInWorldLayer(firingOffset_);
}
