// Two matches' enemy managers side by side, as a scene change makes them:
// the older one going leaves the newer one's shared drone tables in place.
#include <gtest/gtest.h>

#include <memory>

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "shell/Random.h"
#include "world/DroneGlobals.h"
#include "world/match/Match.h"

namespace {

TEST(EnemyManagerHandOver, TheOlderManagerGoingKeepsTheNewerOnesTables) {
    eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
    files->setAssetRoot(KV2_TEST_ASSETS);
    files->setResourceDirectory("sd");
    Random::seed(3);
    auto match = std::make_unique<Match>();
    match->createLayers();
    match->createPhysics();
    auto older = std::make_unique<EnemyManager>();
    older->initEnemies();
    auto newer = std::make_unique<EnemyManager>();
    newer->initEnemies();
    eng::Dictionary* tables[] = {activeEnemies, allEnemies};
    older.reset();
    EXPECT_EQ(activeEnemies, tables[0]);
    EXPECT_EQ(allEnemies, tables[1]);
    ASSERT_NE(allEnemies, nullptr);
    EXPECT_EQ(allEnemies->count(), 13u);
    HawkDrone* hawk = newer->addHawkDrone(cpv(300, 300));
    ASSERT_NE(hawk, nullptr);
    EXPECT_EQ(activeEnemies->count(), 1u);
    newer->removeHawkDrone(hawk->getPeerID());
    EXPECT_EQ(activeEnemies->count(), 0u);
    // The last one going clears them.
    newer.reset();
    EXPECT_EQ(activeEnemies, nullptr);
    EXPECT_EQ(allEnemies, nullptr);
    match.reset();
    eng::AutoreleasePool::sharedPool()->clear();
    eng::Director::purgeSharedDirector();
    eng::AutoreleasePool::sharedPool()->clear();
}

}  // namespace
