#pragma once
// The endless drone waves of survival and co-op survival: a spawn attempt
// each time the spawn timer passes the interval (never more often than once
// a second), the interval half a second shorter every 20 s of rounds, and a
// grenade drop every minute. Only the timers live here; the stage acts on
// what a step reports.
#include <chipmunk/chipmunk.h>

class Enemy;
class EnemyManager;

class DroneWaves {
  public:
    static constexpr float kStartInterval = 8;
    static constexpr float kShortening = 0.5f;
    static constexpr float kShorteningPeriod = 20;
    static constexpr float kShortestInterval = 1;
    static constexpr float kDropPeriod = 60;
    // Spawn line along the top of the survival map.
    static constexpr float kSpawnY = 1800;
    static constexpr float kSpawnXFrom = 250;
    static constexpr float kSpawnXSpread = 2500;
    // The grenade drop point.
    static constexpr cpVect kDropPoint{1500, 1300};

    struct Events {
        bool drop = false;
        bool spawn = false;
    };

    // One round step: the drop, the shortening and the spawn timers.
    Events step(float dt);
    // Back to the first interval; the other timers keep running.
    void resetSpawnTime() { spawnInterval_ = kStartInterval; }

    // One attempt: a random kind at a random place of the spawn line, in
    // search of a target; null when no drone of that kind is parked.
    static Enemy* spawnEnemy(EnemyManager& manager);

    float getSpawnInterval() const { return spawnInterval_; }
    // The interval in effect: at least a second.
    float getEffectiveInterval() const;
    float getSpawnTimer() const { return spawnTimer_; }
    float getShorteningTimer() const { return shorteningTimer_; }
    float getDropTimer() const { return dropTimer_; }

  private:
    float spawnTimer_ = 0;
    float spawnInterval_ = kStartInterval;
    float shorteningTimer_ = 0;
    float dropTimer_ = 0;
};
