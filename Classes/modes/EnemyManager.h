#pragma once
// Owns every drone of a solo or co-op survival or training match. All drones
// are made once at set-up and recycled between an idle and an active pool
// per kind (dictionaries in insertion order: the drone parked last is handed
// out first). The manager applies bullet and explosion damage, destroys
// drones at 0 HP with a blast and a score notification, and on a co-op
// follower applies the leader's spawn, position and destroy notifications.
#include <chipmunk/chipmunk.h>

#include <set>
#include <string>

#include "engine/Dictionary.h"
#include "engine/Ref.h"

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

    eng::Dictionary* getActiveHawks() const { return activeHawks_.get(); }
    eng::Dictionary* getActiveWorms() const { return activeWorms_.get(); }
    eng::Dictionary* getIdleHawks() const { return idleHawks_.get(); }
    eng::Dictionary* getIdleWorms() const { return idleWorms_.get(); }
    eng::Dictionary* getActiveHumanoids() const { return activeHumanoids_.get(); }
    eng::Dictionary* getIdleHumanoids() const { return idleHumanoids_.get(); }
    cpVect getParkingPosition() const { return parking_; }

  private:
    std::string nextId();
    void place(Enemy* drone, cpVect position) const;
    void spawn(Enemy* drone, eng::Dictionary* idle, eng::Dictionary* active, int hp);
    void park(const std::string& id, eng::Dictionary* active, eng::Dictionary* idle);
    void destroy(Enemy* drone, float blast, int points);
    void postSpawn(Enemy* drone, int weaponType) const;
    template <class Kind>
    Kind* adopt(Kind* drone, cpVect position, eng::Dictionary* idle);
    template <class Kind, class Step>
    static void walk(eng::Dictionary* pool, Step step);

    eng::RefPtr<eng::Dictionary> activeHawks_;
    eng::RefPtr<eng::Dictionary> activeWorms_;
    eng::RefPtr<eng::Dictionary> idleHawks_;
    eng::RefPtr<eng::Dictionary> idleWorms_;
    eng::RefPtr<eng::Dictionary> activeHumanoids_;
    eng::RefPtr<eng::Dictionary> idleHumanoids_;
    // This manager's activeEnemies and allEnemies (the globals point here while it is the newest).
    eng::RefPtr<eng::Dictionary> ownActiveEnemies_;
    eng::RefPtr<eng::Dictionary> ownAllEnemies_;
    // Drones set to die by killAllEnemies: no score, no weapon left behind.
    std::set<std::string> cleared_;
    int idCounter_ = 1;
    int hawkCursor_ = 0;
    int wormCursor_ = 0;
    int humanoidCursor_ = 0;
    int anyCursor_ = 0;
    cpVect parking_ = cpv(1000, 100000);
};
