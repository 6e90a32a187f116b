/*
 * Adds each step's time to three timers and reports what has come due. A separate call carries out
 * a spawn by taking a parked drone of random kind from the manager and setting it searching at a
 * random x.
 */
#include "modes/DroneWaves.h"

#include <algorithm>
#include <cmath>

#include "modes/Enemy.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/HumanoidDrone.h"
#include "modes/WormDrone.h"
#include "shell/Random.h"

namespace {
enum class DroneKind : int { Hawk = 0, Humanoid = 1, Worm = 2 };
// Just under three, so each kind comes up close to a third of the time.
constexpr float kKindSpread = 2.99f;
}  // namespace

float DroneWaves::getEffectiveInterval() const {
    // The stored interval keeps shrinking without a limit: 14 shortenings bring 8 s to 1 s, and
    // the next leaves 0.5 s, which this raises to 1 s again.
    return std::max(spawnInterval_, kShortestInterval);
}

DroneWaves::Events DroneWaves::step(float dt) {
    Events events;
    shorteningTimer_ += dt;
    dropTimer_ += dt;
    if (dropTimer_ > kDropPeriod) {
        dropTimer_ = 0;
        events.drop = true;
    }
    if (shorteningTimer_ > kShorteningPeriod) {
        shorteningTimer_ = 0;
        spawnInterval_ -= kShortening;
    }
    spawnTimer_ += dt;
    if (spawnTimer_ > getEffectiveInterval()) {
        spawnTimer_ = 0;
        events.spawn = true;
    }
    return events;
}

Enemy* DroneWaves::spawnEnemy(EnemyManager& manager) {
    // The cast truncates: a draw of 0.5 gives 1.495 and so Humanoid, and even a draw of 1 gives
    // 2.99, so the result never passes Worm.
    const auto kind =
        static_cast<DroneKind>(static_cast<int>(std::fabs(Random::signedUnitFloat() * kKindSpread)));
    const float x = std::fabs(Random::signedUnitFloat() * kSpawnXSpread) + kSpawnXFrom;
    const cpVect at = cpv(x, kSpawnY);
    Enemy* drone = nullptr;
    switch (kind) {
        case DroneKind::Hawk:
            drone = manager.addHawkDrone(at);
            break;
        case DroneKind::Humanoid:
            drone = manager.addHumanoidDrone(at);
            break;
        case DroneKind::Worm:
            drone = manager.addWormDrone(at);
            break;
    }
    if (drone) drone->setState(Enemy::State::Search);
    return drone;
}
