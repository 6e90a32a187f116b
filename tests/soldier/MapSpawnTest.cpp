#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SoldierWorld.h"
#include "engine/AutoreleasePool.h"
#include "shell/Random.h"
#include "world/MapManager.h"
#include "world/match/Match.h"

namespace {

const char* const kMaps[] = {
    "training_new.tmx",     "survival_new.tmx",    "1outpost_new.tmx",     "2highTower_new.tmx",
    "3subdivision_new.tmx", "4bottleNeck_new.tmx", "5noEscape_new.tmx",    "6solong_new.tmx",
    "7lunarcy_new.tmx",     "8icebox_new.tmx",     "9snowblind_new.tmx",   "10pyramid_new.tmx",
    "11catacombs_new.tmx",  "12overseer_new.tmx",  "13suspension_new.tmx", "14cliffhanger_new.tmx",
    "15crossfire_new.tmx",  "16undermine_new.tmx",
};

class MapSpawnTest : public ::testing::TestWithParam<const char*> {};

// Every spawn point (plain and both flag teams) lies over solid ground: a
// soldier dropped there lands on a tile and stands still within a few
// seconds. A point over a 45-degree slope lets him slide down it first (the
// slope gives no foot contact, so no standing friction), a few tiles at most.
TEST_P(MapSpawnTest, ASoldierSpawnedAtEachPointStandsStillOnSolidGround) {
    Random::seed(3);
    gravityFactor = 1.0f;
    playerScale = 0.4f;
    auto match = std::make_unique<Match>();
    PhysicsManager* physics = &match->createPhysics();
    MapManager* map = &match->createMap(GetParam());
    ASSERT_TRUE(map->isLoaded());

    std::vector<cpVect> points;
    for (eng::Array* list :
         {map->getPlayerSpawnPoints(), map->getCTFSpawnPoints(1), map->getCTFSpawnPoints(3)})
        if (list)
            for (eng::Ref* ref : *list)
                if (auto* record = dynamic_cast<eng::Dictionary*>(ref))
                    points.push_back(MapManager::objectLocation(record));
    ASSERT_FALSE(points.empty());

    // Soldiers of one type never touch each other, so all of them share the space.
    std::vector<SoldierHostController*> soldiers;
    for (const cpVect& p : points) {
        SoldierHostController* soldier = SoldierHostController::create();
        eng::RefCounting::retain(soldier);
        soldier->addBodyShape();
        cpBodySetPosition(soldier->getBody(), p);
        cpSpaceReindexShapesForBody(space, soldier->getBody());
        soldiers.push_back(soldier);
    }
    for (int frame = 0; frame < 8 * 60; ++frame) {
        physics->updateStep(soldiertest::kFrame);
        for (SoldierHostController* soldier : soldiers) {
            soldier->setMove(false);
            soldier->updateStep(soldiertest::kFrame, cpvzero, cpvzero, 0);
            soldier->setJoyOffset(cpvzero);
        }
    }
    for (size_t i = 0; i < soldiers.size(); ++i) {
        SoldierHostController* soldier = soldiers[i];
        const cpVect at = cpBodyGetPosition(soldier->getBody());
        SCOPED_TRACE(std::string(GetParam()) + " point " + std::to_string(i) + " at " +
                     std::to_string(points[i].x) + "," + std::to_string(points[i].y));
        EXPECT_TRUE(soldier->getFootContact());
        EXPECT_LT(cpvlength(cpBodyGetVelocity(soldier->getBody())), 1.0);
        EXPECT_LT(std::fabs(at.x - points[i].x), 8 * 64.0);
        EXPECT_LT(points[i].y - at.y, 8 * 64.0);
        EXPECT_EQ(soldier->getHP(), 100);
    }
    for (SoldierHostController* soldier : soldiers) eng::RefCounting::release(soldier);
    match.reset();
    eng::AutoreleasePool::sharedPool()->clear();
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapSpawnTest, ::testing::ValuesIn(kMaps), [](const auto& info) {
    std::string name = info.param;
    return name.substr(0, name.find('.'));
});

}  // namespace
