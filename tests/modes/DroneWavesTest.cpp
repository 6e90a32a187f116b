// The survival and co-op drone waves: the spawn and drop schedule over
// simulated minutes, and what one spawn attempt brings into play.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "modes/DroneWaves.h"
#include "modes/Enemy.h"
#include "modes/EnemyManager.h"
#include "shell/Random.h"
#include "world/DroneGlobals.h"
#include "world/match/Match.h"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(DroneWavesTest, TheScheduleOverSimulatedMinutes) {
    DroneWaves waves;
    std::vector<int> spawnFrames, dropFrames;
    // Checkpoints: seconds into the rounds, the stored and the effective
    // interval, spawn attempts and grenade drops so far.
    const struct {
        int second;
        float interval, effective;
        size_t spawns, drops;
    } table[] = {
        {7, 8.0f, 8.0f, 0, 0},      {19, 8.0f, 8.0f, 2, 0},   {21, 7.5f, 7.5f, 2, 0},
        {41, 7.0f, 7.0f, 5, 0},     {61, 6.5f, 6.5f, 8, 1},   {100, 6.0f, 6.0f, 14, 1},
        {279, 1.5f, 1.5f, 74, 4},   {281, 1.0f, 1.0f, 76, 4}, {301, 0.5f, 1.0f, 96, 5},
        {600, -6.5f, 1.0f, 390, 9},
    };
    int frame = 0;
    for (const auto& row : table) {
        for (; frame < row.second * 60; ++frame) {
            const DroneWaves::Events events = waves.step(kFrame);
            if (events.spawn) spawnFrames.push_back(frame + 1);
            if (events.drop) dropFrames.push_back(frame + 1);
        }
        SCOPED_TRACE(row.second);
        EXPECT_FLOAT_EQ(waves.getSpawnInterval(), row.interval);
        EXPECT_FLOAT_EQ(waves.getEffectiveInterval(), row.effective);
        EXPECT_EQ(spawnFrames.size(), row.spawns);
        EXPECT_EQ(dropFrames.size(), row.drops);
    }
    // The first attempts, 8 s apart and then 7.5 s once the interval shortened.
    ASSERT_GE(spawnFrames.size(), 5u);
    EXPECT_EQ(std::vector<int>(spawnFrames.begin(), spawnFrames.begin() + 5),
              (std::vector<int>{480, 960, 1410, 1860, 2310}));
    // One drop a minute (the timer restarts on the frame past 60 s).
    EXPECT_EQ(std::vector<int>(dropFrames.begin(), dropFrames.begin() + 3),
              (std::vector<int>{3601, 7202, 10803}));
    // Once at the floor, one attempt a second.
    const size_t before = spawnFrames.size();
    for (int i = 0; i < 61 * 10; ++i) waves.step(kFrame);
    EXPECT_EQ(spawnFrames.size(), before);
}

TEST(DroneWavesTest, AResetBringsTheIntervalBackButKeepsTheOtherTimers) {
    DroneWaves waves;
    for (int i = 0; i < 45 * 60; ++i) waves.step(kFrame);
    ASSERT_FLOAT_EQ(waves.getSpawnInterval(), 7.0f);
    const float shortening = waves.getShorteningTimer();
    const float drop = waves.getDropTimer();
    waves.resetSpawnTime();
    EXPECT_FLOAT_EQ(waves.getSpawnInterval(), 8.0f);
    EXPECT_FLOAT_EQ(waves.getShorteningTimer(), shortening);
    EXPECT_FLOAT_EQ(waves.getDropTimer(), drop);
}

class DroneSpawnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        Random::seed(5);
        match = std::make_unique<Match>();
        match->createLayers();
        match->createPhysics();
        manager = std::make_unique<EnemyManager>();
        manager->initEnemies();
    }
    void TearDown() override {
        manager.reset();
        match.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
    }
    std::unique_ptr<Match> match;
    std::unique_ptr<EnemyManager> manager;
};

TEST_F(DroneSpawnTest, AttemptsBringDronesAlongTheTopInSearchUntilThePoolsAreEmpty) {
    int made = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        Enemy* drone = DroneWaves::spawnEnemy(*manager);
        if (!drone) continue;
        ++made;
        EXPECT_EQ(drone->getState(), Enemy::State::Search);
        const cpVect at = drone->getBodyPosition();
        EXPECT_DOUBLE_EQ(at.y, DroneWaves::kSpawnY);
        EXPECT_GE(at.x, 250);
        EXPECT_LE(at.x, 2750);
    }
    // Every parked drone came into play once; an empty idle pool skips the attempt.
    EXPECT_EQ(made, EnemyManager::kHawks + EnemyManager::kWorms + EnemyManager::kHumanoids);
    EXPECT_EQ(activeEnemies->count(), static_cast<size_t>(made));
    EXPECT_EQ(manager->getIdleHawks()->count(), 0u);
    EXPECT_EQ(manager->getIdleWorms()->count(), 0u);
    EXPECT_EQ(manager->getIdleHumanoids()->count(), 0u);
}

}  // namespace
