#pragma once
// Owns every drone of a solo or co-op survival or training match. All drones
// are made once at set-up and recycled between an idle and an active pool
// per kind (dictionaries in insertion order: the drone parked last is handed
// out first). The manager applies bullet and explosion damage, destroys
// drones at 0 HP with a blast and a score notification, and on a co-op
// follower applies the leader's spawn, position and destroy notifications.
// A drone that leaves a pool during a walk leaves every lookup at once and is
// let go when the walk (or the manager's step) ends, so walks need no copies.
#include <chipmunk/chipmunk.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Ref.h"
#include "world/SweptList.h"

class Enemy;
class HawkDrone;
class HumanoidDrone;
class WormDrone;

class EnemyManager {
  public:
    static constexpr int kWorms = 3;
    static constexpr int kHawks = 5;
    static constexpr int kHumanoids = 5;
    static constexpr int kHumanoidPoints = 75;
    static constexpr float kHumanoidBlast = 0.7f;
    static constexpr int kWormPoints = 50;
    static constexpr int kHawkPoints = 25;
    static constexpr float kWormBlast = 0.5f;
    static constexpr float kHawkBlast = 0.5f;
    static constexpr float kBlastRadius = 125;

    // Creates the pools and the shared dictionaries, observes the damage,
    // explosion and co-op notifications.
    EnemyManager();
    ~EnemyManager();
    EnemyManager(const EnemyManager&) = delete;
    EnemyManager& operator=(const EnemyManager&) = delete;

    // The match's drones, at the parking position, in a fixed order so every
    // co-op device gives them the same ids.
    void initEnemies();

    HawkDrone* createHawkDrone(cpVect position);
    WormDrone* createWormDrone(cpVect position);
    HumanoidDrone* createHumanoidDrone(cpVect position);
    // A parked drone brought into play at the position ("SpawnEnemy"); null
    // when none is parked.
    HawkDrone* addHawkDrone(cpVect position);
    WormDrone* addWormDrone(cpVect position);
    // With a new random primary weapon, whose kind "SpawnEnemy" carries.
    HumanoidDrone* addHumanoidDrone(cpVect position);
    // Into play where it is, without notification; null is ignored.
    void spawnHawkDrone(HawkDrone* drone);
    void spawnWormDrone(WormDrone* drone);
    void spawnHumanoidDrone(HumanoidDrone* drone);
    HawkDrone* addHawkDroneById(const std::string& id);
    WormDrone* addWormDroneById(const std::string& id);
    HumanoidDrone* addHumanoidDroneById(const std::string& id);
    // Parks an active drone; nothing for an id not in play.
    void removeHawkDrone(const std::string& id);
    // Parks every active hawk, in the pool's order.
    void removeAllHawkDrones();
    void removeWormDrone(const std::string& id);
    void removeHumanoidDrone(const std::string& id);
    void destroyHawk(HawkDrone* drone);
    void destroyWorm(WormDrone* drone);
    void destroyHumanoid(HumanoidDrone* drone);
    // "PlayerScored" for the last damager; points only to the local player.
    void awardPoints(Enemy* drone, int points);

    HawkDrone* getNextHawk();
    WormDrone* getNextWorm();
    HumanoidDrone* getNextHumanoid();
    Enemy* getNextEnemy();

    // The simulating device's frame: steps and destroys at 0 HP.
    void updateStep(float dt);
    // A co-op follower's frame: the copies follow the leader, never die here.
    void updateRemoteStep(float dt);
    // Every drone in play dies in the next step with its blast, but (the
    // survival retry's clearing) scores nothing and drops no weapon.
    void killAllEnemies();

    void onEnemyDamaged(eng::Ref* payload);
    void onExplosion(eng::Ref* payload);
    void onEnemySpawned(eng::Ref* payload);
    void onEnemyDestroyed(eng::Ref* payload);
    void onEnemyPositionUpdate(eng::Ref* payload);

    // Every drone in play of a kind, in the pool's order; the visit may park,
    // spawn or destroy drones.
    template <class Visit>
    void eachActiveHawk(Visit&& visit) {
        activeHawks_.walk([&](const std::string&, HawkDrone* drone) { visit(drone); });
    }
    template <class Visit>
    void eachActiveWorm(Visit&& visit) {
        activeWorms_.walk([&](const std::string&, WormDrone* drone) { visit(drone); });
    }
    template <class Visit>
    void eachActiveHumanoid(Visit&& visit) {
        activeHumanoids_.walk([&](const std::string&, HumanoidDrone* drone) { visit(drone); });
    }
    // Holds every pool's removals back until the holds end.
    std::vector<RemovalMarks::Hold> holdRemovals();

    eng::Dictionary* getActiveHawks() const { return activeHawks_.view(); }
    eng::Dictionary* getActiveWorms() const { return activeWorms_.view(); }
    eng::Dictionary* getIdleHawks() const { return idleHawks_.view(); }
    eng::Dictionary* getIdleWorms() const { return idleWorms_.view(); }
    eng::Dictionary* getActiveHumanoids() const { return activeHumanoids_.view(); }
    eng::Dictionary* getIdleHumanoids() const { return idleHumanoids_.view(); }
    cpVect getParkingPosition() const { return parking_; }

  private:
    std::string nextId();
    void place(Enemy* drone, cpVect position) const;
    template <class Kind>
    void spawn(Kind* drone, SweptTable<Kind>& idle, SweptTable<Kind>& active, int hp);
    template <class Kind>
    void park(const std::string& id, SweptTable<Kind>& active, SweptTable<Kind>& idle);
    void destroy(Enemy* drone, float blast, int points);
    void postSpawn(Enemy* drone, int weaponType) const;
    template <class Kind>
    Kind* adopt(Kind* drone, cpVect position, SweptTable<Kind>& idle);

    SweptTable<HawkDrone> activeHawks_;
    SweptTable<WormDrone> activeWorms_;
    SweptTable<HawkDrone> idleHawks_;
    SweptTable<WormDrone> idleWorms_;
    SweptTable<HumanoidDrone> activeHumanoids_;
    SweptTable<HumanoidDrone> idleHumanoids_;
    // This manager's activeEnemies and allEnemies (the globals point at their
    // views while it is the newest).
    SweptTable<Enemy> ownActiveEnemies_;
    SweptTable<Enemy> ownAllEnemies_;
    // Drones set to die by killAllEnemies: no score, no weapon left behind.
    std::set<std::string> cleared_;
    int idCounter_ = 1;
    int hawkCursor_ = 0;
    int wormCursor_ = 0;
    int humanoidCursor_ = 0;
    int anyCursor_ = 0;
    cpVect parking_ = cpv(1000, 100000);
};
