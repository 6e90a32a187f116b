/*
 * Flies a reusable bullet and decides what it strikes. reset arms it with the shooter's body as
 * the last position and the muzzle as the current one, and each updateStep then moves it and casts
 * the segment between the two. checkCollision weighs the map hit against the target hit and passes
 * the winner to one handler. A handler either stops the bullet through end or returns and lets it
 * fly on, as with a team mate, the shooter's own shield or a ducked soldier's head.
 */
#include "world/match/Tracer.h"

#include <cmath>
#include <cstdlib>

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSounds.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"

namespace {

// Share of the shooter's velocity that reset adds to the bullet's own, whatever the bullet class:
// a shooter moving at 100 adds 80.
constexpr float kRemoteShare = 0.8f;

// Callers compare the whole category mask for equality, so a shape placed in two categories would
// match none of the named cases in checkCollision.
cpBitmask layersOf(const cpShape* shape) {
    return cpShapeGetFilter(shape).categories;
}

template <class T>
T* ownerOf(const cpShape* shape) {
    // The user data must be null or point to an eng::Node, since the static_cast cannot check it;
    // a node of another type then gives null.
    return dynamic_cast<T*>(static_cast<eng::Node*>(cpShapeGetUserData(shape)));
}

}  // namespace

Tracer* Tracer::create(eng::SpriteBatchNode* sheet) {
    auto* tracer = new Tracer();
    if (tracer->init(sheet)) {
        tracer->autorelease();
        return tracer;
    }
    delete tracer;
    return nullptr;
}

Tracer::~Tracer() {
    // The streak is a child of the world layer, not of the bullet, so it would stay on screen if
    // it were not taken out here.
    dropStreak();
}

void Tracer::dropStreak() {
    if (!streak_) return;
    streak_->removeFromParentAndCleanup(true);
    streak_ = nullptr;
}

unsigned int Tracer::targetMask(int bulletClass) {
    if (bulletClass == kBulletRemote) return kMaskTilesShields;
    if (bulletClass == kBulletDrone) return kMaskDroneBullet;
    // Every class other than remote and drone gets the local bullet's mask.
    return kMaskLocalBullet;
}

void Tracer::reset(ItemType ammoType, int range, int damage, cpVect firingPoint, cpVect shooterVelocity,
                   float angle, int speed, cpVect origin, const std::string& shooter) {
    color_ = eng::Color3B{255, 255, 255};
    firstStep_ = true;
    velocity_ = cpvzero;
    origin_ = origin;
    // Last position at the body and current position at the muzzle form the first segment that
    // checkCollision casts.
    lastPosition_ = origin;
    setPosition(firingPoint);
    startPosition_ = getPosition();
    damagedPlayerID_.clear();
    shooterPlayerID_ = shooter;
    ammoType_ = ammoType;
    damage_ = damage;
    range_ = range;
    distance_ = 0;
    headShot_ = false;
    streakAge_ = 0;
    sprite_->setScale(1.0f);
    sprite_->setOpacity(255);
    sprite_->setVisible(true);
    // The angle comes in radians and the sprite turns in degrees the opposite way: pi/2 becomes
    // -90.
    sprite_->setRotation(-angle * kDegreesPerRadian);
    active_ = true;
    // The bullet keeps most of the shooter's own motion.
    velocity_ =
        cpvadd(cpvmult(cpv(std::cos(angle), std::sin(angle)), speed), cpvmult(shooterVelocity, kRemoteShare));
    // A streak left from the previous flight is used again rather than doubled; reset has already
    // set its age back to 0.
    if (ammoType == ItemType::M93ba && !streak_) {
        streak_ = eng::MotionStreak::create(0.5f, 1, 3, eng::Color3B{255, 255, 255}, "streak_new.png");
        if (streak_ && worldLayer) worldLayer->addChild(streak_.get(), 4);
    }
}

void Tracer::updateStep(float dt) {
    // This block comes before the active check, so the trail outlives a bullet that has hit
    // something. It is dropped once its age passes kStreakLife, even if the bullet is still
    // flying.
    if (streak_ && !firstStep_) {
        streakAge_ += dt;
        streak_->setStroke(3);
        streak_->setPosition(sprite_->getPosition());
        if (streakAge_ > kStreakLife) dropStreak();
    }
    sprite_->setVisible(active_);
    if (!active_) return;
    // The first call after reset does not move the bullet, because the stretch from body to muzzle
    // has to be tested first. Later calls move it by velocity times dt: 600 per second over 1/60 s
    // is 10 units.
    if (!firstStep_) {
        Projectile::updateStep(dt);
        setPosition(cpvadd(getPosition(), cpvmult(velocity_, dt)));
    }
    // The first segment runs from the shooter's body to the muzzle, so a gun
    // held through a wall fires into the wall.
    firstStep_ = false;
    checkCollision();
}

void Tracer::checkCollision() {
    if (!space) return;
    const cpVect from = lastPosition_;
    const cpVect to = getPosition();
    cpSegmentQueryInfo mapHit{};
    cpSegmentQueryInfo targetHit{};
    const cpShape* map = segmentQueryFirst(space, from, to, 0, queryFilter(kMaskTiles), &mapHit);
    const cpShape* target =
        segmentQueryFirst(space, from, to, 0, queryFilter(targetMask(collisionType_)), &targetHit);
    // alpha is the fraction of the segment at which a hit lies. A soldier at 0.3 beats a wall at
    // 0.6, and a tie goes to the wall. Against a shield the wall wins wherever it lies on the
    // segment.
    if (map && (!target || layersOf(target) == kCollisionShield || mapHit.alpha <= targetHit.alpha)) {
        onSpark(mapHit);
        return;
    }
    if (!target) return;
    auto* shape = const_cast<cpShape*>(target);
    switch (layersOf(target)) {
        case kCollisionLocalSoldier:
            if (auto* soldier = ownerOf<SoldierController>(shape))
                onHostBulletCollision(soldier, shape, targetHit);
            break;
        case kCollisionShield: {
            // A shield's weapon is found through the body's user data, while soldiers and drones
            // are found through the shape's.
            auto* node = static_cast<eng::Node*>(cpBodyGetUserData(cpShapeGetBody(shape)));
            if (auto* weapon = dynamic_cast<Weapon*>(node)) onItemBulletCollision(weapon, targetHit);
            break;
        }
        case kCollisionRemoteSoldier:
            // Only a local bullet records a hit on a remote soldier; bullets of other classes just
            // stop there.
            if (collisionType_ != kBulletLocal) {
                end();
            } else if (auto* soldier = ownerOf<SoldierController>(shape)) {
                onRemotePlayerBulletCollision(soldier, shape, targetHit);
            }
            break;
        case kCollisionDrone:
            if (auto* drone = ownerOf<CollisionObject>(shape)) onHostEnemyBulletCollision(drone, targetHit);
            break;
        default:
            onSpark(targetHit);
            break;
    }
}

void Tracer::end() {
    active_ = false;
    sprite_->setVisible(false);
}

void Tracer::moveToHit(const cpSegmentQueryInfo& hit) {
    // From 100 to 110 with alpha 0.4 the bullet lands on 104. Call it once per hit: it overwrites
    // the segment's end, so a second call would give 101.6.
    setPosition(cpvlerp(lastPosition_, getPosition(), hit.alpha));
}

void Tracer::onSpark(const cpSegmentQueryInfo& hit) {
    moveToHit(hit);
    const cpVect at = getPosition();
    // Receivers read this by position: velocity x and y, hit point x and y, red, green, blue and a
    // closing 0.
    eng::Array* payload = eng::Array::createWithCapacity(8);
    payload->addObject(eng::Float::create(static_cast<float>(velocity_.x)));
    payload->addObject(eng::Float::create(static_cast<float>(velocity_.y)));
    payload->addObject(eng::Float::create(static_cast<float>(at.x)));
    payload->addObject(eng::Float::create(static_cast<float>(at.y)));
    payload->addObject(eng::Integer::create(color_.r));
    payload->addObject(eng::Integer::create(color_.g));
    payload->addObject(eng::Integer::create(color_.b));
    payload->addObject(eng::Integer::create(0));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::Spark, payload);
    end();
}

void Tracer::onItemBulletCollision(Weapon* weapon, const cpSegmentQueryInfo& hit) {
    // A soldier's own shield never stops his own bullets.
    if (weapon->getPlayerID() == shooterPlayerID_) return;
    onSpark(hit);
    const double r = Random::signedUnit();
    playWeaponSoundAtVP(kSoundClank, getPosition(), 1.0f, static_cast<float>(1 + 0.25 * r));
}

bool Tracer::recordSoldierHit(SoldierController* soldier, cpShape* shape, const cpSegmentQueryInfo& hit) {
    if (shape == soldier->getHeadShape()) {
        // Leaves before anything is recorded, so the bullet flies on without a trace of this hit.
        if (soldier->isDucked()) return false;
        headShot_ = true;
    }
    damageAmount_ = getDamage();
    moveToHit(hit);
    damagedPlayerID_ = soldier->getPeerID();
    // For a soldier the position is kept relative to his body; for a drone
    // onHostEnemyBulletCollision keeps the world position.
    damagePosition_ = cpvsub(getPosition(), soldier->getBodyPosition());
    damageVelocity_ = velocity_;
    collided_ = true;
    return true;
}

void Tracer::onHostBulletCollision(SoldierController* soldier, cpShape* shape,
                                   const cpSegmentQueryInfo& hit) {
    if (!recordSoldierHit(soldier, shape, hit)) return;
    // Applied right here because this soldier is simulated on this side; the remote variant below
    // only records the hit.
    soldier->addDamage(getDamage(), shooterPlayerID_, static_cast<int>(ammoType_), true);
    end();
}

void Tracer::onRemotePlayerBulletCollision(SoldierController* soldier, cpShape* shape,
                                           const cpSegmentQueryInfo& hit) {
    // No friendly fire.
    if (hostSoldier && hostSoldier->isSameTeam(soldier->getTeamId())) return;
    if (!recordSoldierHit(soldier, shape, hit)) return;
    end();
}

void Tracer::onHostEnemyBulletCollision(CollisionObject* drone, const cpSegmentQueryInfo& hit) {
    damageAmount_ = getDamage();
    moveToHit(hit);
    // Posted after moveToHit, so a receiver that reads the bullet's position finds the hit point;
    // the damage fields are filled in only afterwards.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::MetalSpark, this);
    damagedPlayerID_ = drone->getPeerID();
    damagePosition_ = getPosition();
    damageVelocity_ = velocity_;
    collided_ = true;
    end();
}
