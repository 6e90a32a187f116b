/*
 * Runs a fixed pool of drones that are made once, kept parked and reused, each moving between the
 * idle and active table of its kind. The simulating device puts one in play with the add calls
 * that take a position, steps it in updateStep and destroys it at HP 0, posting SpawnEnemy and
 * SendEnemyDestroy on the way. On a copying device the notification handlers find the same drone
 * by id, put it in play, store its received state for updateRemoteStep and destroy it. initEnemies
 * has to run first, since adding only ever takes a parked drone.
 */
#include "modes/EnemyManager.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "modes/Enemy.h"
#include "modes/HawkDrone.h"
#include "modes/HumanoidDrone.h"
#include "modes/WormDrone.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierView.h"
#include "weapons/DamageReport.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/DroneGlobals.h"
#include "world/ExplosionRecord.h"
#include "world/WorldGlobals.h"

namespace {
constexpr int kDroneZOrder = 3;
constexpr cpVect kWormGravity = {0, -200};
// Items of a position message: 0 id, 1 and 2 position, 3 rotation, 4 fire angle, 5 shots as an
// integer, 6 and 7 velocity, 8 and 9 movement, 10 thrust.
constexpr std::size_t kPositionItems = 11;

eng::NotificationCenter* centre() {
    return eng::NotificationCenter::sharedNotificationCenter();
}

const eng::String* textAt(const eng::Array* a, std::size_t i) {
    return a->objectAt<eng::String>(i);
}
const eng::Float* floatAt(const eng::Array* a, std::size_t i) {
    return a->objectAt<eng::Float>(i);
}

// The node a drone shows itself by in the world layer: a humanoid's soldier view.
eng::Node* sceneNodeOf(Enemy* drone) {
    if (auto* humanoid = dynamic_cast<HumanoidDrone*>(drone)) return humanoid->getView();
    return drone;
}

// The kinds a humanoid can carry: the random primary weapons.
bool isHumanoidPrimary(int type) {
    return type >= toInt(ItemType::Deagle) && type <= toInt(ItemType::Smaw);
}
}  // namespace

EnemyManager::EnemyManager() {
    activeEnemies = ownActiveEnemies_.view();
    allEnemies = ownAllEnemies_.view();
    auto* c = centre();
    c->addObserver(this, &EnemyManager::onEnemyDamaged, notification::PlayerDamaged);
    c->addObserver(this, &EnemyManager::onExplosion, notification::Explosive);
    c->addObserver(this, &EnemyManager::onEnemySpawned, notification::EnemySpawned);
    c->addObserver(this, &EnemyManager::onEnemyDestroyed, notification::EnemyDestroyed);
    c->addObserver(this, &EnemyManager::onEnemyPositionUpdate, notification::EnemyPositionUpdated);
}

EnemyManager::~EnemyManager() {
    centre()->removeAllObservers(this);
    // Every drone is in this table, in play or parked.
    ownAllEnemies_.walk([](const std::string&, Enemy* drone) {
        if (eng::Node* node = sceneNodeOf(drone)) node->removeFromParent();
    });
    ownActiveEnemies_.clear();
    ownAllEnemies_.clear();
    // A scene change makes the next match's manager before this one goes:
    // the shared tables are then the newer one's and stay.
    if (activeEnemies == ownActiveEnemies_.view()) activeEnemies = nullptr;
    if (allEnemies == ownAllEnemies_.view()) allEnemies = nullptr;
}

// One dying drone changes several tables, so they are held together. The caller keeps the returned
// holds in a local for the whole of its walks.
std::vector<RemovalMarks::Hold> EnemyManager::holdRemovals() {
    std::vector<RemovalMarks::Hold> holds;
    for (RemovalMarks* table : std::initializer_list<RemovalMarks*>{
             &activeHawks_, &activeWorms_, &activeHumanoids_, &idleHawks_, &idleWorms_, &idleHumanoids_,
             &ownActiveEnemies_, &ownAllEnemies_})
        holds.push_back(table->hold());
    return holds;
}

// The order of creation fixes the ids: worms take the first ones, then hawks, then humanoids.
// Messages between devices name drones by these ids, so every device has to create the same
// numbers in the same order.
void EnemyManager::initEnemies() {
    for (int i = 0; i < kWorms; ++i) createWormDrone(parking_);
    for (int i = 0; i < kHawks; ++i) createHawkDrone(parking_);
    for (int i = 0; i < kHumanoids; ++i) createHumanoidDrone(parking_);
}

std::string EnemyManager::nextId() {
    ++idCounter_;
    char id[24];
    std::snprintf(id, sizeof id, "enemy%d", idCounter_);
    return id;
}

// Moves the body and its node together. Chipmunk refreshes the shapes in its spatial index only on
// the next space step, so without the reindexing a query before that would still find the drone at
// its old spot. A humanoid's node is its view, hence the early return.
void EnemyManager::place(Enemy* drone, cpVect position) const {
    if (auto* hawk = dynamic_cast<HawkDrone*>(drone)) {
        cpBodySetPosition(hawk->getBody(), position);
        if (space && cpBodyGetSpace(hawk->getBody())) cpSpaceReindexShapesForBody(space, hawk->getBody());
    } else if (auto* worm = dynamic_cast<WormDrone*>(drone)) {
        cpBodySetPosition(worm->getBody(), position);
        if (space && cpBodyGetSpace(worm->getBody())) cpSpaceReindexShapesForBody(space, worm->getBody());
    } else if (auto* humanoid = dynamic_cast<HumanoidDrone*>(drone)) {
        cpBody* body = humanoid->getSoldier()->getBody();
        cpBodySetPosition(body, position);
        if (space && cpBodyGetSpace(body)) cpSpaceReindexShapesForBody(space, body);
        humanoid->getView()->setPosition(static_cast<float>(position.x), static_cast<float>(position.y));
        return;
    }
    drone->setPosition(static_cast<float>(position.x), static_cast<float>(position.y));
}

// Registers a new drone under the next id and leaves it parked: hidden, with collision type 0 and
// no gravity. A failed creation uses up no id. EnemyAdded goes out last, when an observer can
// already find the drone by its id in the tables.
template <class Kind>
Kind* EnemyManager::adopt(Kind* drone, cpVect position, SweptTable<Kind>& idle) {
    if (!drone) return nullptr;
    const std::string id = nextId();
    idle.set(id, drone);
    ownAllEnemies_.set(id, drone);
    drone->setPeerID(id);
    if (worldLayer) worldLayer->addChild(sceneNodeOf(drone), kDroneZOrder);
    drone->addBodyShape();
    place(drone, position);
    if (auto* humanoid = dynamic_cast<HumanoidDrone*>(static_cast<Enemy*>(drone)))
        humanoid->getView()->setIsVisible(false);
    else
        drone->setVisible(false);
    drone->setCollisionType(0);
    drone->setBodyGravity(cpvzero);
    centre()->postNotification(notification::EnemyAdded, eng::String::create(id));
    return drone;
}

HawkDrone* EnemyManager::createHawkDrone(cpVect position) {
    return adopt(HawkDrone::create(), position, idleHawks_);
}

WormDrone* EnemyManager::createWormDrone(cpVect position) {
    return adopt(WormDrone::create(), position, idleWorms_);
}

HumanoidDrone* EnemyManager::createHumanoidDrone(cpVect position) {
    return adopt(HumanoidDrone::create(), position, idleHumanoids_);
}

// Puts a parked drone in play but does not place it: the add calls with a position do that
// afterwards, and a copy gets its place from position messages. HP is set after the reset and has
// to be above 0, or the next updateStep destroys the drone at once.
template <class Kind>
void EnemyManager::spawn(Kind* drone, SweptTable<Kind>& idle, SweptTable<Kind>& active, int hp) {
    const std::string id = drone->getPeerID();
    active.set(id, drone);
    ownActiveEnemies_.set(id, drone);
    idle.remove(id);
    drone->setCollisionType(kCollisionDrone);
    drone->setActive(true);
    drone->resetBody();
    drone->setHP(hp);
}

void EnemyManager::spawnHawkDrone(HawkDrone* drone) {
    if (!drone) return;
    spawn(drone, idleHawks_, activeHawks_, HawkDrone::kHP);
    drone->setBodyGravity(cpvzero);
}

void EnemyManager::spawnWormDrone(WormDrone* drone) {
    if (!drone) return;
    spawn(drone, idleWorms_, activeWorms_, WormDrone::kHP);
    // Parking set the gravity to zero, so the worm needs its own again at each spawn.
    drone->setBodyGravity(kWormGravity);
}

void EnemyManager::spawnHumanoidDrone(HumanoidDrone* drone) {
    if (!drone) return;
    // Its soldier sets its own gravity.
    drone->getView()->setIsVisible(true);
    spawn(drone, idleHumanoids_, activeHumanoids_, HumanoidDrone::kHP);
    drone->getSoldier()->setIsDead(false);
    drone->getView()->resetStreak();
}

// Announces the id and the weapon kind in the order onEnemySpawned reads them. Hawks and worms
// pass 0, which that handler does not read for them.
void EnemyManager::postSpawn(Enemy* drone, int weaponType) const {
    auto* payload = eng::Array::create();
    payload->addObject(eng::String::create(drone->getPeerID()));
    payload->addObject(eng::Integer::create(weaponType));
    centre()->postNotification(notification::SpawnEnemy, payload);
}

// Takes the parked hawk under the table's last key, or returns null when none is parked. The
// placement follows the spawn so that the body reset cannot undo it, and the announcement comes
// last.
HawkDrone* EnemyManager::addHawkDrone(cpVect position) {
    if (idleHawks_.size() == 0) return nullptr;
    auto* hawk = idleHawks_.find(idleHawks_.view()->lastTextKey());
    spawnHawkDrone(hawk);
    place(hawk, position);
    postSpawn(hawk, 0);
    return hawk;
}

WormDrone* EnemyManager::addWormDrone(cpVect position) {
    if (idleWorms_.size() == 0) return nullptr;
    auto* worm = idleWorms_.find(idleWorms_.view()->lastTextKey());
    spawnWormDrone(worm);
    place(worm, position);
    postSpawn(worm, 0);
    return worm;
}

HumanoidDrone* EnemyManager::addHumanoidDrone(cpVect position) {
    if (idleHumanoids_.size() == 0) return nullptr;
    auto* humanoid = idleHumanoids_.find(idleHumanoids_.view()->lastTextKey());
    spawnHumanoidDrone(humanoid);
    place(humanoid, position);
    SoldierAIController* soldier = humanoid->getSoldier();
    // The gun has to be in hand before the announcement, because its ammo type is sent along and
    // the other devices build the same weapon from it.
    soldier->addPrimaryWeapon(WeaponFactory::sharedWeaponFactory()->createRandomPrimaryWeapon());
    Weapon* weapon = soldier->getPrimaryWeapon();
    postSpawn(humanoid, weapon ? toInt(weapon->getAmmoType()) : 0);
    return humanoid;
}

// Puts the named hawk in play on a copying device. An id that is not parked gives null, which
// spawnHawkDrone ignores. Nothing is posted, so a received spawn is not announced again.
HawkDrone* EnemyManager::addHawkDroneById(const std::string& id) {
    auto* hawk = idleHawks_.find(id);
    spawnHawkDrone(hawk);
    return hawk;
}

WormDrone* EnemyManager::addWormDroneById(const std::string& id) {
    auto* worm = idleWorms_.find(id);
    spawnWormDrone(worm);
    return worm;
}

HumanoidDrone* EnemyManager::addHumanoidDroneById(const std::string& id) {
    auto* humanoid = idleHumanoids_.find(id);
    spawnHumanoidDrone(humanoid);
    return humanoid;
}

// Reverses spawn and moves the drone back to the parking place. An id that is not in play is
// ignored, so parking twice does nothing. The caller must have finished with the body position and
// the cleared_ mark, as both change here.
template <class Kind>
void EnemyManager::park(const std::string& id, SweptTable<Kind>& active, SweptTable<Kind>& idle) {
    Kind* drone = active.find(id);
    if (!drone) return;
    eng::RefPtr<Kind> keep(drone);
    idle.set(id, drone);
    active.remove(id);
    ownActiveEnemies_.remove(id);
    drone->setCollisionType(0);
    drone->setBodyGravity(cpvzero);
    drone->setActive(false);
    place(drone, parking_);
    // The mark covers one death only; left in place, it would keep the drone's next kill from
    // being scored.
    cleared_.erase(id);
}

void EnemyManager::removeHawkDrone(const std::string& id) {
    if (HawkDrone* hawk = activeHawks_.find(id)) {
        park(id, activeHawks_, idleHawks_);
        hawk->stopSmoke();
    }
}

void EnemyManager::removeAllHawkDrones() {
    // Each parking takes the first hawk out of the pool: no list of ids is needed.
    eachActiveHawk([this](HawkDrone* hawk) { removeHawkDrone(hawk->getPeerID()); });
}

void EnemyManager::removeWormDrone(const std::string& id) {
    park(id, activeWorms_, idleWorms_);
}

void EnemyManager::removeHumanoidDrone(const std::string& id) {
    if (HumanoidDrone* humanoid = activeHumanoids_.find(id)) {
        park(id, activeHumanoids_, idleHumanoids_);
        humanoid->getView()->setIsVisible(false);
    }
}

// The effects of a death, run before the drone is parked: the explosion needs the body where it
// died, and the score check needs the cleared_ mark that park erases.
void EnemyManager::destroy(Enemy* drone, float blast, int points) {
    const cpVect at = drone->getBodyPosition();
    auto* explosion = eng::Array::create();
    explosion->addObject(eng::Float::create(static_cast<float>(at.x)));
    explosion->addObject(eng::Float::create(static_cast<float>(at.y)));
    explosion->addObject(eng::Float::create(blast));
    centre()->postNotification(notification::ExplosionND, explosion);
    if (auto* humanoid = dynamic_cast<HumanoidDrone*>(drone))
        centre()->postNotification(notification::PeerPlayerDead, humanoid->getSoldier());
    // A drone cleared away by a retry is no kill of anyone's.
    if (cleared_.count(drone->getPeerID()) == 0) awardPoints(drone, points);
}

void EnemyManager::destroyHawk(HawkDrone* drone) {
    if (!drone) return;
    eng::RefPtr<HawkDrone> keep(drone);
    destroy(drone, kHawkBlast, kHawkPoints);
    removeHawkDrone(drone->getPeerID());
}

void EnemyManager::destroyWorm(WormDrone* drone) {
    if (!drone) return;
    eng::RefPtr<WormDrone> keep(drone);
    destroy(drone, kWormBlast, kWormPoints);
    removeWormDrone(drone->getPeerID());
}

void EnemyManager::destroyHumanoid(HumanoidDrone* drone) {
    if (!drone) return;
    eng::RefPtr<HumanoidDrone> keep(drone);
    destroy(drone, kHumanoidBlast, kHumanoidPoints);
    removeHumanoidDrone(drone->getPeerID());
}

// The notification is posted even when no points are due: they drop to 0 unless the recorded
// shooter is hostSoldier. Each device thus scores only its own player, and a kill seen on several
// devices is not counted on all of them.
void EnemyManager::awardPoints(Enemy* drone, int points) {
    const std::string killer = drone->getDamagePeerId();
    if (!hostSoldier || killer != hostSoldier->getPeerID()) points = 0;
    ScoredKill kill;
    kill.killerId = killer;
    kill.victimId = "enemy";
    kill.points = points;
    kill.ammoType = drone->getDamageAmmoType();
    kill.valid = true;
    centre()->postNotification(notification::PlayerScored, kill.toArray());
}

// The step of the simulating device. Each drone is stepped first and tested afterwards, so damage
// taken since the last step, or during this one, ends it here.
void EnemyManager::updateStep(float dt) {
    // The drones that die here leave their pools at once and go after the step.
    const std::vector<RemovalMarks::Hold> removals = holdRemovals();
    eachActiveHawk([&](HawkDrone* hawk) {
        hawk->updateStep(dt);
        if (hawk->getHP() != 0) return;
        const std::string id = hawk->getPeerID();
        destroyHawk(hawk);
        centre()->postNotification(notification::SendEnemyDestroy, eng::String::create(id));
    });
    eachActiveWorm([&](WormDrone* worm) {
        worm->updateStep(dt);
        if (worm->getHP() != 0) return;
        const std::string id = worm->getPeerID();
        destroyWorm(worm);
        centre()->postNotification(notification::SendEnemyDestroy, eng::String::create(id));
    });
    eachActiveHumanoid([&](HumanoidDrone* humanoid) {
        humanoid->updateStep(dt);
        if (humanoid->getHP() != 0) return;
        eng::RefPtr<HumanoidDrone> keep(humanoid);
        const std::string id = humanoid->getPeerID();
        destroyHumanoid(humanoid);
        centre()->postNotification(notification::SendEnemyDestroy, eng::String::create(id));
        // Its gun stays behind for the players to pick up.
        humanoid->getSoldier()->removePrimaryWeapon();
    });
}

// Only moves the copies. HP is not tested, so a copy shot down to 0 stays in play until
// EnemyDestroyed removes it.
void EnemyManager::updateRemoteStep(float dt) {
    const std::vector<RemovalMarks::Hold> removals = holdRemovals();
    eachActiveHawk([&](HawkDrone* hawk) { hawk->updateRemoteStep(dt); });
    eachActiveWorm([&](WormDrone* worm) { worm->updateRemoteStep(dt); });
    eachActiveHumanoid([&](HumanoidDrone* humanoid) { humanoid->updateRemoteStep(dt); });
}

// Only marks the drones and sets their HP to 0; the next updateStep destroys them, with explosions
// and messages but without a score. Until that step they stay in play.
void EnemyManager::killAllEnemies() {
    const auto clear = [this](Enemy* drone) {
        cleared_.insert(drone->getPeerID());
        drone->setHP(0);
    };
    eachActiveHawk(clear);
    eachActiveWorm(clear);
    eachActiveHumanoid([&](HumanoidDrone* humanoid) {
        // Gone before its dying step could drop it.
        humanoid->getSoldier()->removeRemotePrimaryWeapon();
        clear(humanoid);
    });
}

namespace {
// Goes round the pool one drone per call. With three drones and the cursor at 2, the step to 3
// wraps to 0. The same test covers a pool that shrank since the last call, so the index stays in
// range; an empty pool gives null and leaves the cursor alone.
template <class Kind>
Kind* nextIn(eng::Dictionary* pool, int& cursor) {
    if (pool->count() == 0) return nullptr;
    cursor += 1;
    if (cursor >= static_cast<int>(pool->count())) cursor = 0;
    return dynamic_cast<Kind*>(pool->objectAtIndex(static_cast<std::size_t>(cursor)));
}
}  // namespace

HawkDrone* EnemyManager::getNextHawk() {
    return nextIn<HawkDrone>(activeHawks_.view(), hawkCursor_);
}
WormDrone* EnemyManager::getNextWorm() {
    return nextIn<WormDrone>(activeWorms_.view(), wormCursor_);
}
HumanoidDrone* EnemyManager::getNextHumanoid() {
    return nextIn<HumanoidDrone>(activeHumanoids_.view(), humanoidCursor_);
}
Enemy* EnemyManager::getNextEnemy() {
    return nextIn<Enemy>(ownActiveEnemies_.view(), anyCursor_);
}

void EnemyManager::onEnemyDamaged(eng::Ref* payload) {
    const auto report = DamageReport::fromArray(dynamic_cast<eng::Array*>(payload));
    if (!report) return;
    // A report whose victim is not a drone ends at this lookup. The table includes parked drones
    // too; their HP is set anew at the next spawn.
    auto* drone = ownAllEnemies_.find(report->victim);
    if (!drone) return;
    // Damage never heals.
    if (report->damage < 0) {
        eng::logMessage(eng::LogLevel::Warn, "EnemyManager", "negative damage %d for %s dropped",
                        report->damage, report->victim.c_str());
        return;
    }
    drone->addDamage(report->damage, report->shooter, report->ammoType);
}

void EnemyManager::onExplosion(eng::Ref* payload) {
    const auto record = ExplosionRecord::read(payload);
    if (!record) return;
    ownActiveEnemies_.walk([&record](const std::string&, Enemy* drone) {
        // The damage falls with distance, from the full kBlastRadius at the centre to 0.6 of it
        // halfway and just over 0.2 at the edge.
        const double d = cpvdist(drone->getBodyPosition(), record->centre);
        if (d < kBlastRadius)
            drone->addDamage(static_cast<int>(kBlastRadius - 0.8 * d), record->owner, record->type);
    });
}

// The idle table that holds the id decides the kind. A repeated message finds the drone in no idle
// table and changes nothing, so its HP and weapon stay as they are.
void EnemyManager::onEnemySpawned(eng::Ref* payload) {
    auto* items = dynamic_cast<eng::Array*>(payload);
    const eng::String* id = items && items->count() >= 2 ? textAt(items, 0) : nullptr;
    if (!id) return;
    if (idleHawks_.find(id->getCString())) {
        addHawkDroneById(id->getCString());
    } else if (idleWorms_.find(id->getCString())) {
        addWormDroneById(id->getCString());
    } else if (idleHumanoids_.find(id->getCString())) {
        HumanoidDrone* humanoid = addHumanoidDroneById(id->getCString());
        SoldierAIController* soldier = humanoid->getSoldier();
        // The copy holds what the leader's robot holds, or nothing.
        soldier->removeRemotePrimaryWeapon();
        const eng::Integer* type = items->objectAt<eng::Integer>(1);
        // The number comes from another device, so it is checked against the kinds a humanoid can
        // carry before the factory gets it. An item that is no integer is logged as -1.
        if (type && isHumanoidPrimary(type->getValue())) {
            soldier->addPrimaryWeapon(
                WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type->getValue()));
        } else {
            eng::logMessage(eng::LogLevel::Warn, "EnemyManager",
                            "robot %s spawned with weapon kind %d: none given", id->getCString(),
                            type ? type->getValue() : -1);
        }
    }
}

// Removes the copy of a drone that died on the simulating device. Only drones in play are looked
// up, so a repeated message does nothing, and SendEnemyDestroy is not posted, so nothing is echoed
// back. The score uses the shooter recorded on this device.
void EnemyManager::onEnemyDestroyed(eng::Ref* payload) {
    auto* id = dynamic_cast<eng::String*>(payload);
    if (!id) return;
    if (HawkDrone* hawk = activeHawks_.find(id->getCString())) {
        destroyHawk(hawk);
    } else if (WormDrone* worm = activeWorms_.find(id->getCString())) {
        destroyWorm(worm);
    } else if (HumanoidDrone* humanoid = activeHumanoids_.find(id->getCString())) {
        eng::RefPtr<HumanoidDrone> keep(humanoid);
        destroyHumanoid(humanoid);
        // The leader's dropped gun arrives as a world item.
        humanoid->getSoldier()->removeRemotePrimaryWeapon();
    }
}

void EnemyManager::onEnemyPositionUpdate(eng::Ref* payload) {
    auto* items = dynamic_cast<eng::Array*>(payload);
    if (!items || items->count() < kPositionItems) return;
    const eng::String* id = textAt(items, 0);
    const eng::Integer* shots = items->objectAt<eng::Integer>(5);
    const eng::Float* f[kPositionItems] = {};
    // Items 0 and 5 are left out because they are not floats. Every item is checked before the
    // first setter runs, so a malformed message changes nothing.
    for (std::size_t i : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 10u}) {
        f[i] = floatAt(items, i);
        if (!f[i]) return;
    }
    if (!id || !shots) return;
    auto* drone = ownAllEnemies_.find(id->getCString());
    if (!drone) return;
    drone->setRemotePosition(cpv(f[1]->getValue(), f[2]->getValue()));
    drone->setRemoteRotation(f[3]->getValue());
    drone->setRemoteFireAngle(f[4]->getValue());
    drone->setRemoteVelocity(cpv(f[6]->getValue(), f[7]->getValue()));
    drone->setRemoteMovement(cpv(f[8]->getValue(), f[9]->getValue()));
    drone->setRemoteThrust(f[10]->getValue());
    if (Weapon* weapon = drone->getWeapon())
        weapon->setBulletsToFire(static_cast<uint8_t>(shots->getValue()));
}
