// The co-op survival stage on one device: its set-up, the leader's rounds and
// drone position sends, a follower that only follows, the leader's hand-over,
// the shared lives and the nearest-player rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RecordingNetwork.h"
#include "WorldTestSupport.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/LabelAtlas.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "modes/CoOpStage.h"
#include "modes/Enemy.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/HumanoidDrone.h"
#include "modes/WormDrone.h"
#include "modes/screens/HUD.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/Radar.h"
#include "modes/screens/ScoreKeeper.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/DroneGlobals.h"
#include "world/WorldGlobals.h"

namespace {

// Runs the stage of one device against a recording network and plays the other devices by posting
// the notifications their messages would cause. The peer IDs decide who leads: of 2 and 3, device
// 2 does, so the tests choose leader or follower through makeStage. What the device sends, spawns
// and drops is collected by observers while run steps the stage frame by frame. The stage works on
// globals such as soldierManager, allEnemies and gameType, so one stage has to be gone before
// another is made.
constexpr float kFrame = 1.0f / 60;

class CoOpStageTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal. On failure the folder stays empty and the set-up stops.
        char pattern[] = "/tmp/kv2-coop-XXXXXX";
        folder = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder.empty());
        // Stored settings go to a folder of this test's own, so results do not depend on what an
        // earlier run saved.
        eng::UserDefault::setStoragePath(folder);
        // These globals have to be set before makeStage creates the stage.
        gameType = kGameTypeOnlineCoop;
        mapType = kMapTypeSurvival;
        PAUSED = false;
        // A fixed seed makes the random choices repeat from run to run.
        Random::seed(7);
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        centre->addObserver(this, notification::SendEnemyPosition, [this](eng::Ref* o) {
            auto* payload = dynamic_cast<eng::Array*>(o);
            ASSERT_NE(payload, nullptr);
            EXPECT_EQ(payload->count(), 12u);
            sentPositions.push_back(payload->objectAt<eng::String>(0)->getString());
        });
        centre->addObserver(this, notification::SpawnEnemy, [this](eng::Ref*) { ++spawned; });
        centre->addObserver(this, notification::WeaponCreated, [this](eng::Ref* o) {
            auto* item = dynamic_cast<Weapon*>(o);
            // Picks out the timed drop by its kind and its exact place, as other weapons are
            // announced by the same notification.
            if (item && item->getAmmoType() == ItemType::FragNade &&
                item->getPosition() == eng::Point(1500, 1300))
                dropClips.push_back(item->getClip());
        });
    }
    // Observers go first because they write into this fixture. The stage and the pooled objects
    // are released before the base class takes the world down, and the storage path is reset
    // before its folder is deleted.
    void TearDown() override {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        stage.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        ScoreKeeper::sharedScoreKeeper()->clearScores();
        gameType = 0;
        WorldTest::TearDown();
        eng::UserDefault::setStoragePath("");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The local device under id `local`, with the other peers.
    void makeStage(const std::string& local, std::initializer_list<const char*> peers) {
        // The local ID and the peers must be known before the stage is created, since it makes its
        // remote soldiers for them.
        network.setLocalPeerID(local);
        for (const char* peer : peers) network.addNewPeerID(peer);
        stage = CoOpStage::create();
        ASSERT_TRUE(stage);
        // Keeps the drones from ending a long run; a direct killPlayer call still costs a life.
        hostSoldier->setCannotDie(true);
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it a run of one kFrame could come out
        // just under 1 and be cut to no step at all.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            stage->updateStep(kFrame);
            // Cleared after each frame, so that temporary objects do not pile up over a 61-second
            // run of 3660 frames.
            eng::AutoreleasePool::sharedPool()->clear();
        }
    }
    static void post(const char* name, eng::Ref* payload) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
    }
    // Posts a kill as if it had been reported by another device; with a player as victim, the
    // stage takes a shared life for it.
    static void killed(const std::string& killer, const std::string& victim) {
        ScoredKill kill;
        kill.killerId = killer;
        kill.victimId = victim;
        eng::RefPtr<eng::Array> payload(kill.toArray());
        post(notification::PlayerScored, payload.get());
    }
    MenuScreen* panel() const { return stage->getHud()->getMenuScreen(); }

    std::string folder;
    RecordingNetwork network;
    eng::RefPtr<CoOpStage> stage;
    std::vector<std::string> sentPositions;
    int spawned = 0;
    std::vector<int> dropClips;
};

TEST_F(CoOpStageTest, BothCoopModesGetTheStageWithFourSharedLivesAndTheDrones) {
    for (int type : {kGameTypeTraining, kGameTypeSurvival, kGameTypeLocalMatch, kGameTypeOnlineMatch})
        EXPECT_EQ(CoOpStage::createForMode(type), nullptr) << type;
    makeStage("2", {"3"});
    EXPECT_EQ(soldierManager->lives, CoOpStage::kLives);
    EXPECT_FALSE(soldierManager->unlimitedLives);
    EXPECT_EQ(stage->getHud()->getLivesLabel()->getString(), "X4");
    EXPECT_FALSE(stage->getHud()->timedMatch);
    EXPECT_EQ(allEnemies->count(),
              static_cast<size_t>(EnemyManager::kWorms + EnemyManager::kHawks + EnemyManager::kHumanoids));
    // The radar has an alert for every drone from the start, before any of them is in play.
    for (size_t i = 0; i < allEnemies->count(); ++i)
        EXPECT_NE(stage->getHud()->getRadar()->getAlert(allEnemies->textKeyAt(i)), nullptr);
    // The first stage must be gone before the other co-op mode is tried, because both would use
    // the same globals.
    stage.reset();
    eng::AutoreleasePool::sharedPool()->clear();
    gameType = kGameTypeLocalCoop;
    EXPECT_NE(CoOpStage::createForMode(kGameTypeLocalCoop), nullptr);
}

TEST_F(CoOpStageTest, TheLeaderRunsTheRoundsAndSendsEveryDroneEveryNinetyMilliseconds) {
    makeStage("2", {"3"});
    ASSERT_TRUE(network.isLocalLeader());
    EnemyManager* enemies = stage->getEnemyManager();
    // Brought into play in another order than they are sent.
    Enemy* humanoid = enemies->addHumanoidDrone(cpv(1400, 1300));
    Enemy* worm = enemies->addWormDrone(cpv(1200, 1300));
    Enemy* hawk = enemies->addHawkDrone(cpv(1000, 1300));
    ASSERT_TRUE(hawk && worm && humanoid);
    // Drops whatever was sent while the drones were brought into play, so the count starts with
    // the run.
    sentPositions.clear();
    // Sixty frames. Ninety milliseconds are 5.4 frames, so a send falls on every sixth, which
    // gives 10 rounds of 3 drones, or 30 entries.
    run(1);
    // The send timer restarts at 0 each time: one round of sends every six
    // frames, hawks first, then worms, then humanoids.
    ASSERT_EQ(sentPositions.size(), 30u);
    for (size_t i = 0; i < sentPositions.size(); i += 3) {
        EXPECT_EQ(sentPositions[i], hawk->getPeerID());
        EXPECT_EQ(sentPositions[i + 1], worm->getPeerID());
        EXPECT_EQ(sentPositions[i + 2], humanoid->getPeerID());
    }
    run(8);
    // Nine seconds have been run in all, and this timer has counted them without a restart.
    EXPECT_GT(stage->getWaves().getShorteningTimer(), 8.9f);
    // The nine seconds are longer than the 8-second spawn interval, so the spawn timer must have
    // started over.
    EXPECT_LT(stage->getWaves().getSpawnTimer(), 8.0f);
}

TEST_F(CoOpStageTest, OnlyTheLeaderDropsAGrenadeEachMinuteWithItsOwnClip) {
    makeStage("2", {"3"});
    // One second more than a minute, enough for one drop and too short for a second.
    run(61);
    ASSERT_EQ(dropClips.size(), 1u);
    eng::RefPtr<Weapon> plain(
        WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::FragNade));
    EXPECT_EQ(dropClips[0], plain->getClip());
    // The same minute on a follower drops nothing.
    stage.reset();
    eng::AutoreleasePool::sharedPool()->clear();
    // Device 3 is about to become the local one, so it must leave the list of peers first.
    network.removePeerID("3");
    makeStage("3", {"2"});
    ASSERT_FALSE(network.isLocalLeader());
    run(61);
    // The entry from the leader's minute is still in the list; a drop by the follower would make
    // it two.
    EXPECT_EQ(dropClips.size(), 1u);
}

TEST_F(CoOpStageTest, AFollowerMovesTheLeadersDronesOnlyAndLeadsOnceTheLeaderLeaves) {
    makeStage("3", {"2"});
    ASSERT_FALSE(network.isLocalLeader());
    // Longer than two spawn intervals of 8 seconds, so a follower running rounds of its own would
    // have spawned something.
    run(20);
    EXPECT_EQ(spawned, 0);
    EXPECT_TRUE(sentPositions.empty());
    EXPECT_EQ(activeEnemies->count(), 0u);
    EXPECT_FLOAT_EQ(stage->getWaves().getShorteningTimer(), 0);

    // The leader's hawk comes into play and is moved by its messages alone.
    eng::Array* spawn = eng::Array::create();
    spawn->addObject(eng::String::create("enemy9"));
    spawn->addObject(eng::Integer::create(0));
    post(notification::EnemySpawned, spawn);
    auto* hawk = dynamic_cast<Enemy*>(activeEnemies->objectForKey("enemy9"));
    ASSERT_NE(hawk, nullptr);
    // Eleven entries: the drone's ID, four floats, an integer and five more floats. The first two
    // floats are the position that is checked below.
    eng::Array* update = eng::Array::create();
    update->addObject(eng::String::create("enemy9"));
    for (float v : {800.0f, 1400.0f, 0.0f, 90.0f}) update->addObject(eng::Float::create(v));
    update->addObject(eng::Integer::create(0));
    for (float v : {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}) update->addObject(eng::Float::create(v));
    post(notification::EnemyPositionUpdated, update);
    // The copy gets two seconds to reach the reported place, and has to end within 5 points of it.
    run(2);
    EXPECT_LT(cpvdist(hawk->getBodyPosition(), cpv(800, 1400)), 5.0);
    // Its copy never dies here, whatever its HP; only the leader's word destroys it.
    hawk->setHP(0);
    run(0.5f);
    EXPECT_NE(activeEnemies->objectForKey("enemy9"), nullptr);
    // Removes the drone from activeEnemies at once, without waiting for a step.
    post(notification::EnemyDestroyed, eng::String::create("enemy9"));
    EXPECT_EQ(activeEnemies->objectForKey("enemy9"), nullptr);

    // The leader leaves: from the next frame this device runs the rounds on its own timers.
    network.removePeerID("2");
    ASSERT_TRUE(network.isLocalLeader());
    run(0.5f);
    // Half a second is 30 frames. The timer stood at 0 while following, so it has counted just
    // this device's time as leader.
    EXPECT_GT(stage->getWaves().getShorteningTimer(), 0.4f);
    EXPECT_FLOAT_EQ(stage->getWaves().getSpawnInterval(), 8.0f);
}

TEST_F(CoOpStageTest, EveryPlayersDeathCostsASharedLifeUntilTheGameEnds) {
    makeStage("2", {"3", "4"});
    // Starts from four lives. A death of 3 leaves 3, a drone's death costs nothing, the local
    // death leaves 2, the death of 4 leaves 1, and the second death of 3 ends the game at 0.
    const struct {
        const char* killer;
        const char* victim;  // null: the local soldier dies
        int lives;
        bool ended;
    } table[] = {
        {"enemy5", "3", 3, false}, {"3", "enemy", 3, false}, {"enemy6", nullptr, 2, false},
        {"enemy5", "4", 1, false}, {"enemy7", "3", 0, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.victim ? row.victim : "local");
        if (row.victim)
            killed(row.killer, row.victim);
        else
            hostSoldier->killPlayer();
        // One frame lets the stage act on the death before the totals are read.
        run(kFrame);
        EXPECT_EQ(soldierManager->lives, row.lives);
        // The HUD shows every death's life at once, the local one's too (not at its respawn).
        EXPECT_EQ(stage->getHud()->getLivesLabel()->getString(), "X" + std::to_string(row.lives));
        EXPECT_EQ(stage->hasEnded(), row.ended);
        if (!row.victim) {
            EXPECT_EQ(panel()->getTitleLabel()->getString(), "COOP SURVIVAL");
        }
    }
    // Out of lives: no respawn, no remote soldiers, the game-over panel held up.
    EXPECT_FALSE(soldierManager->isRespawning());
    // The remote soldiers are taken out when the game ends, so nothing may look them up by peer ID
    // after that.
    EXPECT_EQ(peerSoldiers->count(), 0u);
    EXPECT_TRUE(stage->getHud()->gameOver);
    EXPECT_EQ(panel()->getTitleLabel()->getString(), "GAME OVER");
    // Hides the panel by hand; the next frame has to bring it back.
    panel()->showScreen(false);
    run(kFrame);
    EXPECT_TRUE(panel()->showing);
    // A retry request changes nothing in co-op.
    post(notification::RetryGame, nullptr);
    run(kFrame);
    EXPECT_EQ(soldierManager->lives, 0);
    EXPECT_TRUE(stage->hasEnded());
}

TEST_F(CoOpStageTest, DronesAimAtTheNearestPlayerTheLocalOneFirstOnATie) {
    makeStage("2", {"3", "4"});
    // Moves a soldier at once. The index is refreshed only if the body is in a space, since
    // cpBodyGetSpace returns null otherwise.
    auto place = [](SoldierController* soldier, cpVect at) {
        cpBodySetPosition(soldier->getBody(), at);
        if (cpSpace* s = cpBodyGetSpace(soldier->getBody()))
            cpSpaceReindexShapesForBody(s, soldier->getBody());
    };
    auto* three = dynamic_cast<SoldierController*>(peerSoldiers->objectForKey("3"));
    auto* four = dynamic_cast<SoldierController*>(peerSoldiers->objectForKey("4"));
    ASSERT_TRUE(three && four);
    place(hostSoldier, cpv(1000, 1000));
    place(three, cpv(2000, 1000));
    place(four, cpv(1000, 2000));
    // In the second row, soldier 3 is about 141 points away and the local one about 906. In the
    // third, 4 is 400 away and the local one 600. The last two rows are ties at 500, which a
    // comparison that lets an equal distance replace the local soldier would get wrong.
    const struct {
        cpVect point;
        cpVect nearest;
    } table[] = {
        {cpv(1100, 1000), cpv(1000, 1000)},
        {cpv(1900, 1100), cpv(2000, 1000)},
        {cpv(1000, 1600), cpv(1000, 2000)},
        {cpv(1500, 1000), cpv(1000, 1000)},  // a tie with 3: the local soldier
        {cpv(1000, 1500), cpv(1000, 1000)},  // a tie with 4
    };
    // No step is run after placing the soldiers, so the positions can be compared exactly.
    for (const auto& row : table) EXPECT_EQ(stage->getClosestPlayerLocation(row.point), row.nearest);
}

}  // namespace
