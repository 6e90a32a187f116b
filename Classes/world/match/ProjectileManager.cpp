/*
 * Turns fire and launch notifications into moving things and steps them. Bullets and flames come
 * from fixed pools reused in a circle, while rockets, shells, saws and grenades are built as
 * weapon items and kept in launchedItems_. The pools stay empty until addBodyShapeSprite runs, and
 * shots before that are ignored. updateStep then drives everything: it moves bullets and reports
 * their hits, steps flames, steps the launched items and lets at most one of them detonate.
 */
#include "world/match/ProjectileManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/Random.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/DamageReport.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponSounds.h"
#include "world/CollisionType.h"
#include "world/ExplosionRecord.h"
#include "world/WorldGlobals.h"
#include "world/match/FLAME.h"
#include "world/match/Tracer.h"

namespace {

constexpr const char* kTag = "ProjectileManager";

double randomSigned() {
    return Random::signedUnit();
}

// Degrees become radians with the sign turned: 30 gives about -0.524, whose direction is (0.87,
// -0.5). Payload angles need this before they reach a body, cos or sin.
float toBodyAngle(float degrees) {
    return -(degrees * kRadiansPerDegree);
}

// The firing weapon of a fire payload, or null when the payload is malformed.
Weapon* firingWeapon(const std::optional<FirePayload>& fire) {
    return fire ? dynamic_cast<Weapon*>(fire->weapon) : nullptr;
}

// Returns void so that a handler can log and leave in a single return statement.
void dropped(const char* name) {
    eng::logMessage(eng::LogLevel::Warn, kTag, "%s without its full payload is dropped", name);
}

}  // namespace

ProjectileManager::ProjectileManager() {
    bulletSheet_ = eng::SpriteBatchNode::create("bullet_new.png", kBulletCount);
    // A missing sheet is not fatal: the handlers are still registered, and the sheet pointer is
    // tested before it is added to the world or removed.
    if (!bulletSheet_)
        eng::logMessage(eng::LogLevel::Warn, kTag, "bullet_new.png is missing; bullets are not drawn");
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, notification::WeaponFired, [this](eng::Ref* o) { weaponFired(o); });
    centre->addObserver(this, notification::GrenadeLaunched, [this](eng::Ref* o) { grenadeLaunched(o); });
    centre->addObserver(this, notification::RocketLaunched, [this](eng::Ref* o) { rocketLaunched(o); });
    centre->addObserver(this, notification::ShellLaunched, [this](eng::Ref* o) { shellLaunched(o); });
    centre->addObserver(this, notification::SawLaunched, [this](eng::Ref* o) { sawLaunched(o); });
    centre->addObserver(this, notification::FlameThrown, [this](eng::Ref* o) { throwFlame(o); });
}

ProjectileManager::~ProjectileManager() {
    // The handlers capture a bare this, so they must be gone before the object is; a later
    // notification would otherwise call into freed memory.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // The world layer holds its own references to the sheet and the flames, so dropping ours alone
    // would leave them in the scene.
    if (bulletSheet_) bulletSheet_->removeFromParentAndCleanup(true);
    for (const eng::RefPtr<FLAME>& flame : flames_) flame->removeFromParentAndCleanup(true);
}

// Fills both pools. space and worldLayer are read here, so they need to be set before the call for
// bullets to get the space and for the sprites to be shown.
void ProjectileManager::addBodyShapeSprite() {
    // Starts past the end, so the first shot wraps to slot 0.
    nextBullet_ = kBulletCount;
    for (int i = 0; i < kBulletCount; ++i) {
        Tracer* tracer = Tracer::create(bulletSheet_.get());
        // A bullet that cannot be made just leaves the pool smaller; addBullet wraps on the real
        // size, not on kBulletCount.
        if (!tracer) continue;
        bullets_.emplace_back(tracer);
        tracer->addBodyShape(space);
    }
    if (worldLayer && bulletSheet_ && !bulletSheet_->getParent()) worldLayer->addChild(bulletSheet_.get(), 4);
    nextFlame_ = kFlameCount;
    for (int i = 0; i < kFlameCount && flames_.size() < static_cast<size_t>(kFlameCount); ++i) {
        FLAME* flame = FLAME::create();
        if (!flame) continue;
        flames_.emplace_back(flame);
        if (worldLayer) worldLayer->addChild(flame, 4);
    }
}

// Adds one flame per notification, with no loop over rounds as in weaponFired.
void ProjectileManager::throwFlame(eng::Ref* object) {
    const std::optional<FirePayload> fire = FirePayload::fromArray(object);
    Weapon* firing = firingWeapon(fire);
    if (!firing) return dropped("FlameThrown");
    eng::RefPtr<Weapon> weapon(firing);
    // The weapon's random spread is added in degrees, and the sum goes to the flame as it is,
    // without the toBodyAngle turn that addBullet applies.
    const float angle = fire->angle + weapon->getRandomFiringAngle();
    addFlame(weapon->getDesignFiringPoint(), angle, fire->velocity, weapon.get(), fire->bulletClass,
             fire->position, fire->shooter);
}

void ProjectileManager::addFlame(cpVect firingPoint, float angle, cpVect shooterVelocity, Weapon* weapon, int,
                                 cpVect bodyPosition, const std::string& shooter) {
    if (flames_.empty() || !weapon) return;
    // The pool is a ring: with 3 flames the slots go 0, 1, 2, 0. The next slot is taken without
    // asking whether its flame is still active, so the pool size limits how many can burn at once.
    if (nextFlame_ >= static_cast<int>(flames_.size())) nextFlame_ = 0;
    // A flame takes no collision type: it finds what it burns itself.
    flames_[static_cast<size_t>(nextFlame_)]->reset(toInt(weapon->getAmmoType()), weapon->getRange(),
                                                    weapon->getDamage(), firingPoint, shooterVelocity, angle,
                                                    weapon->getBulletSpeed(), bodyPosition, shooter);
    ++nextFlame_;
}

// Steps all flames but posts a check for at most one per call, spreading the cost. With 20 flames
// in the pool, a given flame has its turn on every 20th call.
void ProjectileManager::stepFlames(float dt) {
    if (flames_.empty()) return;
    ++flameCheckIndex_;
    if (flameCheckIndex_ >= static_cast<int>(flames_.size())) flameCheckIndex_ = 0;
    for (size_t j = 0; j < flames_.size(); ++j) {
        FLAME* flame = flames_[j].get();
        flame->updateStep(dt);
        // Tested after the flame's own step, so one that has just gone out posts nothing. The turn
        // is then spent, not passed to the next flame.
        if (flame->isActive() && static_cast<int>(j) == flameCheckIndex_) {
            eng::Array* at = eng::Array::createWithCapacity(2);
            // The payload is x then y in whole points, cut toward zero: 12.9 is sent as 12.
            // Observers depend on this order.
            at->addObject(eng::Integer::create(static_cast<int>(flame->getPositionX())));
            at->addObject(eng::Integer::create(static_cast<int>(flame->getPositionY())));
            eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::FlameCheck,
                                                                                  at);
        }
    }
}

void ProjectileManager::weaponFired(eng::Ref* object) {
    const std::optional<FirePayload> fire = FirePayload::fromArray(object);
    Weapon* firing = firingWeapon(fire);
    if (!firing) return dropped("WeaponFired");
    // Held while its rounds go out, whoever lets go of it meanwhile.
    eng::RefPtr<Weapon> weapon(firing);
    // A weapon with 6 rounds per fire takes 6 bullets from the pool. Each draws its own random
    // angle around the payload's, which is what spreads the shot.
    for (int i = 0; i < weapon->getRoundsPerFire(); ++i) {
        const float angle = fire->angle + weapon->getRandomFiringAngle();
        addBullet(weapon->getDesignFiringPoint(), angle, fire->velocity, weapon.get(), fire->bulletClass,
                  fire->position, fire->shooter);
    }
}

void ProjectileManager::addBullet(cpVect firingPoint, float angle, cpVect shooterVelocity, Weapon* weapon,
                                  int collisionType, cpVect bodyPosition, const std::string& shooter) {
    if (bullets_.empty() || !weapon) return;
    // Same ring as for flames: the next bullet is rearmed whether or not it is still flying.
    if (nextBullet_ >= static_cast<int>(bullets_.size())) nextBullet_ = 0;
    Tracer* bullet = bullets_[static_cast<size_t>(nextBullet_)].get();
    bullet->reset(weapon->getAmmoType(), weapon->getRange(), weapon->getDamage(), firingPoint,
                  shooterVelocity, toBodyAngle(angle), weapon->getBulletSpeed(), bodyPosition, shooter);
    // Set after reset, so the payload's class is what remains whatever reset does. stepBullets
    // reads it to tell remote bullets from the others.
    bullet->setCollisionType(collisionType);
    ++nextBullet_;
}

void ProjectileManager::grenadeLaunched(eng::Ref* object) {
    const std::optional<GrenadeLaunch> grenade = GrenadeLaunch::fromArray(object);
    // Both a malformed payload and a number that is no known item type end up as nullopt, so one
    // test drops either before anything is built.
    const std::optional<ItemType> kind = grenade ? itemTypeFromInt(grenade->itemType) : std::nullopt;
    if (!kind) return dropped("GrenadeLaunched");
    addGrenade(grenade->position, grenade->angle, grenade->velocity, true, grenade->thrower, *kind);
}

// The item starts from the weapon's own firing point, not the payload's position, and flies along
// the exact payload angle with no random spread.
void ProjectileManager::launchFromPayload(eng::Ref* object, ItemType type) {
    const std::optional<FirePayload> fire = FirePayload::fromArray(object);
    Weapon* weapon = firingWeapon(fire);
    if (!weapon) return dropped("a launch");
    addLaunched(type, weapon->getDesignFiringPoint(), fire->angle, fire->velocity, true, fire->shooter);
}

void ProjectileManager::rocketLaunched(eng::Ref* payload) {
    launchFromPayload(payload, ItemType::Rocket);
}
void ProjectileManager::shellLaunched(eng::Ref* payload) {
    launchFromPayload(payload, ItemType::Mortar);
}
void ProjectileManager::sawLaunched(eng::Ref* payload) {
    launchFromPayload(payload, ItemType::Saw);
}

// This and the two calls below take a ready position instead of a payload. With launched false the
// item keeps the collision type it was built with.
void ProjectileManager::addRocket(cpVect position, float angle, cpVect shooterVelocity, bool launched,
                                  const std::string& shooter) {
    addLaunched(ItemType::Rocket, position, angle, shooterVelocity, launched, shooter);
}
void ProjectileManager::addShell(cpVect position, float angle, cpVect shooterVelocity, bool launched,
                                 const std::string& shooter) {
    addLaunched(ItemType::Mortar, position, angle, shooterVelocity, launched, shooter);
}
void ProjectileManager::addSaw(cpVect position, float angle, cpVect shooterVelocity, bool launched,
                               const std::string& shooter) {
    addLaunched(ItemType::Saw, position, angle, shooterVelocity, launched, shooter);
}

// Builds the item and enters it in launchedItems_, which is what gets it stepped and later
// detonated. Returns null when the factory has no item or the item has no body, so callers must
// test before using the body.
Weapon* ProjectileManager::makeLaunched(ItemType type, bool launched, const std::string& shooter) {
    Weapon* item = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type);
    if (!item || !item->getBody()) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "no launched item of kind %d", toInt(type));
        return nullptr;
    }
    launchedItems_.add(item);
    item->setIsManaged(true);
    item->setIsGrabable(false);
    // Without a local soldier the host ID falls back to "0".
    item->setHostID(hostSoldier ? hostSoldier->getPeerID() : "0");
    // The shooter's ID is kept as the owner; detonateNext passes it on in the explosion record.
    item->setOwnerID(shooter);
    if (launched && item->getShape()) setShapeCollision(item->getShape(), kCollisionLaunched);
    return item;
}

// Callers must set position and velocity first, since setting the velocity afterwards would wipe
// out the impulse.
void ProjectileManager::release(Weapon* item, cpVect direction, float impulse) {
    cpBody* body = item->getBody();
    // An impulse changes speed by impulse over mass: 100 on a mass of 2 adds 50. Applied at the
    // body's position, it adds no spin while the centre of gravity is at its default there.
    cpBodyApplyImpulseAtWorldPoint(body, cpvmult(direction, impulse), cpBodyGetPosition(body));
    const cpVect at = cpBodyGetPosition(body);
    // The node is moved to the body before the notification goes out, so observers of WeaponCreate
    // see the item at its starting point.
    item->setPosition(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponCreate, item);
}

void ProjectileManager::addLaunched(ItemType type, cpVect position, float angle, cpVect shooterVelocity,
                                    bool launched, const std::string& shooter) {
    Weapon* item = makeLaunched(type, launched, shooter);
    if (!item) return;
    cpBody* body = item->getBody();
    const float radians = toBodyAngle(angle);
    // A unit vector, so the dot product below is the shooter's speed along the shot. With d at (1,
    // 0), a shooter moving at (100, 50) passes on (100, 0); one moving at (-100, 50) passes on
    // nothing, so running backwards does not slow the shot.
    const cpVect d = cpv(std::cos(radians), std::sin(radians));
    cpBodySetAngle(body, radians);
    cpBodySetPosition(body, position);
    cpBodySetForce(body, cpvzero);
    // Only the forward part of the shooter's motion is inherited.
    cpBodySetVelocity(body, cpvmult(d, std::max(0.0, cpvdot(shooterVelocity, d))));
    release(item, d, kLaunchImpulse);
}

void ProjectileManager::addGrenade(cpVect position, float angle, cpVect velocity, bool launched,
                                   const std::string& thrower, ItemType type) {
    Weapon* item = makeLaunched(type, launched, thrower);
    if (!item) return;
    cpBody* body = item->getBody();
    const float radians = toBodyAngle(angle);
    cpBodySetPosition(body, position);
    cpBodySetForce(body, cpvzero);
    // Unlike addLaunched, this keeps the whole velocity it is given, sideways and backward parts
    // included. The throw impulse in release is added on top.
    cpBodySetVelocity(body, velocity);
    // The direction of the throw does not turn the body; it only gets a random spin.
    cpBodySetAngularVelocity(body, randomSigned() * kThrowSpin);
    release(item, cpv(std::cos(radians), std::sin(radians)), kThrowImpulse);
}

void ProjectileManager::stepBullets(float dt) {
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    for (const eng::RefPtr<Tracer>& bullet : bullets_) {
        bullet->updateStep(dt);
        if (bullet->getCollided()) {
            // Cleared as the hit is taken up, so one hit is reported once and not again on the
            // next step.
            bullet->setCollided(false);
            DamageReport report;
            report.point = bullet->getDamagePosition();
            report.velocity = bullet->getDamageVelocity();
            report.ammoType = toInt(bullet->getAmmoType());
            // The fraction is cut off, not rounded: 17.9 is reported as 17.
            report.damage = static_cast<int>(bullet->getDamageAmount());
            report.distance = static_cast<int>(bullet->getDistance());
            report.headShot = bullet->getHeadShot();
            report.victim = bullet->getDamagedPlayerID();
            report.shooter = bullet->getShooterPlayerID();
            centre->postNotification(notification::PlayerDamaged, report.toArray());
        }
        // Only remote bullets still in flight can whiz past the local soldier. Both distance
        // limits are exclusive, and the test runs on each step, so a bullet that stays in the band
        // plays the sound again.
        if (bullet->getActive() && bullet->getCollisionType() == kBulletRemote && hostSoldier) {
            const double d = cpvdist(hostSoldier->getBodyPosition(), bullet->getPosition());
            if (d > kWhizNear && d < kWhizFar)
                playWeaponSoundVP(kSoundRicochet, 1.0f, static_cast<float>(1 + 0.25 * randomSigned()));
        }
    }
}

// Looks at one item per call, moving on first and wrapping at the end. With 5 items, one that is
// ready to go off may wait up to 5 calls for its turn.
void ProjectileManager::detonateNext() {
    if (launchedItems_.empty()) return;
    ++nextLaunched_;
    if (nextLaunched_ >= static_cast<int>(launchedItems_.size())) nextLaunched_ = 0;
    const auto index = static_cast<size_t>(nextLaunched_);
    // A marked item has already been removed but keeps its place while a hold is open, so it must
    // not detonate again.
    if (launchedItems_.isMarked(index)) return;
    Weapon* item = launchedItems_.at(index);
    if (!item->isFiring()) return;
    // Its last update goes out reliably at once.
    item->setRestCount(10);
    const eng::Point& p = item->getPosition();
    // The item is taken off the list last, because the explosion and the WeaponRemove observers
    // still need it.
    item->detonate(
        makeExplosionRecord(cpv(p.x, p.y), cpvzero, toInt(item->getAmmoType()), 1.0f, item->getOwnerID()));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponRemove, item);
    launchedItems_.remove(item);
}

void ProjectileManager::updateStep(float dt) {
    // An item's step may launch another one, which is stepped too; the one
    // that detonates stays until the hold ends.
    const RemovalMarks::Hold held = launchedItems_.hold();
    stepBullets(dt);
    stepFlames(dt);
    // Items are stepped before detonateNext, so one that starts firing in its step can go off in
    // the same update if its turn has come.
    launchedItems_.walk([dt](Weapon* item) { item->updateItemStep(dt); });
    detonateNext();
}
