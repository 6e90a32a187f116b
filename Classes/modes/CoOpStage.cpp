/*
 * Runs a co-op match in which players share the field with drones and the match ends when the
 * lives run out. updateStep drives it: the leading device moves the drones, steps the waves and
 * picks targets, while the other devices only run the remote step. sendNetworkData has the leader
 * post the drones' positions at intervals. Deaths and scored kills arrive as notifications, and
 * the life count they work with is kept in the soldier manager, where updateStep reads it to
 * decide that the match is over. setupStage must succeed first, since the rest uses the drones it
 * makes.
 */
#include "modes/CoOpStage.h"

#include <algorithm>

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "modes/CoopFeed.h"
#include "modes/Enemy.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/HumanoidDrone.h"
#include "modes/SurvivalStage.h"
#include "modes/WormDrone.h"
#include "modes/screens/HUD.h"
#include "modes/screens/KillFeed.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/Radar.h"
#include "network/NetworkManager.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/WorldGlobals.h"
#include "world/match/WeaponManager.h"

namespace {

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

std::string localId() {
    return hostSoldier ? hostSoldier->getPeerID() : std::string();
}

// The twelve values of one drone's position message; movement and thrust
// are a humanoid's, the other kinds send 0.
eng::Array* positionOf(Enemy* drone, float aim, int shots, cpVect movement = cpvzero, float thrust = 0) {
    const cpVect at = drone->getBodyPosition();
    const cpVect velocity = drone->getBodyVelocity();
    eng::Array* payload = eng::Array::create();
    // The values carry no names, so their order is the message format: 0 id, 1 and 2 place, 3
    // rotation, 4 aim, 5 fire flag, 6 and 7 velocity, 8 and 9 movement, 10 thrust, 11 shots. A
    // change here has to be matched wherever the array is read.
    payload->addObject(eng::String::create(drone->getPeerID()));
    for (float value : {static_cast<float>(at.x), static_cast<float>(at.y), drone->getBodyRotation(), aim})
        payload->addObject(eng::Float::create(value));
    payload->addObject(eng::Integer::create(drone->getFireRequest() ? 1 : 0));
    for (float value : {static_cast<float>(velocity.x), static_cast<float>(velocity.y),
                        static_cast<float>(movement.x), static_cast<float>(movement.y), thrust})
        payload->addObject(eng::Float::create(value));
    payload->addObject(eng::Integer::create(shots));
    return payload;
}

}  // namespace

CoOpStage* CoOpStage::create() {
    return eng::createObject<CoOpStage>();
}

Stage* CoOpStage::createForMode(int type) {
    // Other game types give null, so the caller has to check the result.
    return type == kGameTypeOnlineCoop || type == kGameTypeLocalCoop ? create() : nullptr;
}

CoOpStage::~CoOpStage() {
    // Observers go first, so no notification can reach a stage that is partly torn down.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // The drones go before the match's space.
    enemies_.reset();
}

bool CoOpStage::setupStage() {
    positionSendTimer_ = 0;
    // The base must be set up before anything else, as the soldier manager and HUD are used
    // without a check below. On failure nothing more is built and enemies_ may be null.
    if (!Stage::setupStage()) return false;
    // With the manager's own spawning off, the items this stage adds come from dropGrenade.
    if (WeaponManager* weapons = getWeaponManager()) weapons->spawningEnabled = false;
    soldierManager->unlimitedLives = false;
    soldierManager->lives = kLives;
    HUD* hud = getHud();
    hud->updateLifeCount(kLives);
    hud->timedMatch = false;
    enemies_ = std::make_unique<EnemyManager>();
    waves_ = DroneWaves();
    ended_ = false;
    if (sndEng) sndEng->stopMusic();
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // Registered before initEnemies, so that an EnemyAdded posted while the drones are being made
    // is heard.
    centre->addObserver(this, &CoOpStage::onEnemyAdded, notification::EnemyAdded);
    centre->addObserver(this, &CoOpStage::playerScored, notification::PlayerScored);
    // Every device makes the same drones in the same order, so their ids agree.
    enemies_->initEnemies();
    return true;
}

void CoOpStage::sendNetworkData(float dt) {
    Stage::sendNetworkData(dt);
    positionSendTimer_ += dt;
    // The timer runs and resets on followers too, so a device that becomes leader midway starts
    // sending within about one interval instead of at once.
    if (positionSendTimer_ <= kPositionSendInterval) return;
    if (network()->isLocalLeader()) sendEnemyPositionData(dt);
    // No remainder: one send per interval or more.
    positionSendTimer_ = 0;
}

// Posts one message for each active drone. A worm sends 0 for aim and shots, a drone without a gun
// sends 0 shots, and a humanoid whose soldier is missing is skipped.
void CoOpStage::sendEnemyPositionData(float) {
    if (!enemies_) return;
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    enemies_->eachActiveHawk([centre](HawkDrone* hawk) {
        Weapon* gun = hawk->getWeapon();
        centre->postNotification(notification::SendEnemyPosition,
                                 positionOf(hawk, hawk->getAimAngle(), gun ? gun->getBulletsFired() : 0));
    });
    enemies_->eachActiveWorm([centre](WormDrone* worm) {
        centre->postNotification(notification::SendEnemyPosition, positionOf(worm, 0, 0));
    });
    enemies_->eachActiveHumanoid([centre](HumanoidDrone* humanoid) {
        SoldierAIController* soldier = humanoid->getSoldier();
        if (!soldier) return;
        Weapon* gun = soldier->getPrimaryWeapon();
        centre->postNotification(
            notification::SendEnemyPosition,
            positionOf(humanoid, soldier->getFireAngle(), gun ? gun->getBulletsFired() : 0,
                       soldier->getJoyPadOffset(), soldier->getThrustFactor()));
    });
}

void CoOpStage::updateStep(float dt) {
    Stage::updateStep(dt);
    SurvivalStage::holdInField();
    HUD* hud = getHud();
    if (soldierManager->lives < 1) {
        // ended_ lets the closing steps run once, though this branch is entered on every step
        // after the last life is gone. Showing the menu sits outside it and repeats, so the menu
        // comes back if something hides it.
        if (!ended_) {
            ended_ = true;
            soldierManager->stopRespawning();
            hud->gameOver = true;
            hud->getMenuScreen()->endCoopSurvival();
            soldierManager->removeRemotePlayers();
        }
        hud->getMenuScreen()->showScreen(true);
    }
    // Co-op never pauses: the drones run whatever the pause flag says.
    if (network()->isLocalLeader()) {
        enemies_->updateStep(dt);
        // Follows the drones' own step, so targets are chosen from the places they have just moved
        // to.
        playRound(dt);
    } else {
        enemies_->updateRemoteStep(dt);
    }
}

void CoOpStage::playRound(float dt) {
    const DroneWaves::Events events = waves_.step(dt);
    if (events.drop) dropGrenade();
    if (events.spawn) DroneWaves::spawnEnemy(*enemies_);
    // At most one drone of each kind gets a new target in a step, which limits the searching done
    // per step. The target place is set before lookForTarget runs.
    for (Enemy* drone :
         {static_cast<Enemy*>(enemies_->getNextHawk()), static_cast<Enemy*>(enemies_->getNextWorm()),
          static_cast<Enemy*>(enemies_->getNextHumanoid())}) {
        if (!drone) continue;
        drone->setTargetPos(getClosestPlayerLocation(drone->getBodyPosition()));
        drone->lookForTarget();
    }
}

void CoOpStage::dropGrenade() {
    WeaponManager* weapons = getWeaponManager();
    Weapon* grenade = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::FragNade);
    if (!weapons || !grenade) return;
    // Its clip stays the item's own; the weapon manager shares it with the peers.
    grenade->setHostID(localId());
    grenade->setPosition(static_cast<float>(DroneWaves::kDropPoint.x),
                         static_cast<float>(DroneWaves::kDropPoint.y));
    weapons->addItem(grenade, true);
}

// Starts from the own soldier and moves to a peer only if it is strictly nearer, so a tie keeps
// the earlier one. With the own soldier 300 away and peers at 120 and 500, the first peer replaces
// it and the second does not. With no soldiers at all the point itself comes back.
cpVect CoOpStage::getClosestPlayerLocation(cpVect point) const {
    cpVect best = hostSoldier ? hostSoldier->getBodyPosition() : point;
    // A distance is never negative, so -1 marks that no candidate exists yet and the first peer
    // found is taken whatever its distance.
    double bestDistance = hostSoldier ? cpvdist(best, point) : -1;
    if (peerSoldiers)
        for (std::size_t i = 0; i < peerSoldiers->count(); ++i) {
            auto* soldier = dynamic_cast<SoldierController*>(peerSoldiers->objectAtIndex(i));
            if (!soldier) continue;
            const cpVect at = soldier->getBodyPosition();
            const double distance = cpvdist(at, point);
            if (bestDistance < 0 || distance < bestDistance) {
                best = at;
                bestDistance = distance;
            }
        }
    return best;
}

void CoOpStage::onPlayerDead(eng::Ref* payload) {
    Stage::onPlayerDead(payload);
    // The soldier manager has taken this death's life already.
    if (soldierManager->lives > 0) getHud()->getMenuScreen()->endCoopRound();
}

void CoOpStage::playerScored(eng::Ref* payload) {
    const auto kill = ScoredKill::fromArray(payload);
    // A payload that does not parse as a kill is dropped before it can touch lives or the feed.
    if (!kill) return;
    const int team = hostSoldier ? hostSoldier->getTeamId() : 0;
    const CoopFeed::Outcome outcome = CoopFeed::outcomeOf(kill->killerId, kill->victimId, localId(), team,
                                                          KillFeed::peerTable(network()->getPeerPlayers()));
    HUD* hud = getHud();
    if (outcome.lifeLost) {
        // Held at zero, so a further loss with 0 lives leaves 0 and not -1. The HUD is given the
        // stored result, not a count of its own.
        soldierManager->lives = std::max(0, soldierManager->lives - 1);
        hud->updateLifeCount(soldierManager->lives);
    }
    if (outcome.line) hud->addMessage(outcome.line->text, outcome.line->colour, CoopFeed::kSeconds);
}

void CoOpStage::onEnemyAdded(eng::Ref* payload) {
    auto* id = dynamic_cast<eng::String*>(payload);
    // The radar is optional, and a payload that is not a string id is ignored.
    if (id && getHud()->getRadar()) getHud()->getRadar()->addAlert(id->getString());
}
