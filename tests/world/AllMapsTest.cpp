// Every map of the game loads, builds its tile shapes and keeps its spawn
// points in open air.
#include <gtest/gtest.h>

#include <string>

#include "WorldTestSupport.h"
#include "engine/String.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"
#include "world/match/Match.h"

namespace {

// Loads one map per test case into a new match and examines the result through the global physics
// space. The physics is created before the map, because the map's tile shapes go into that space.
// Spawn points are then tested against both the tile grid and the shapes, which could disagree.
int countShapes(cpSpace* target) {
    int count = 0;
    cpSpaceEachShape(
        target, [](cpShape*, void* n) { ++*static_cast<int*>(n); }, &count);
    return count;
}

class AllMaps : public WorldTest, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(AllMaps, LoadsWithShapesAndOpenSpawnPoints) {
    auto match = std::make_unique<Match>();
    match->createPhysics();
    MapManager* map = &match->createMap(GetParam());
    ASSERT_TRUE(map->isLoaded());
    EXPECT_GT(countShapes(space), 0);
    EXPECT_GT(map->getAreasAcross() * map->getAreasDown(), 0);
    EXPECT_GT(map->getPlayerSpawnPoints()->count(), 0u);
    // A prefix that matches no object in a map just adds no checks.
    for (const char* prefix : {"sp_", "ctf_sp_1", "ctf_sp_2"}) {
        for (eng::Ref* object : *map->objectsNamed(prefix)) {
            auto* record = static_cast<eng::Dictionary*>(object);
            const cpVect at = MapManager::objectLocation(record);
            SCOPED_TRACE(record->valueForKey("name"));
            const cpVect tile = map->tileForPoint(at);
            EXPECT_TRUE(map->isInside(static_cast<int>(tile.x), static_cast<int>(tile.y)));
            EXPECT_FALSE(map->mapCollision(at));
            cpPointQueryInfo info;
            // With a maximum distance of 0 the query finds a shape only if the point lies inside
            // it, and the filter leaves out everything but tiles.
            EXPECT_EQ(cpSpacePointQueryNearest(space, at, 0, queryFilter(kMaskTiles), &info), nullptr);
        }
    }
    // Destroying the match must also reset the global pointer, or the next case would start with a
    // dangling space.
    match.reset();
    EXPECT_EQ(space, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Maps, AllMaps, ::testing::ValuesIn(kAllMaps), [](const auto& info) {
    std::string name = info.param;
    // Test names may not contain a dot, so the file name is cut at the first one; without a dot
    // find returns npos and the whole name stays.
    return name.substr(0, name.find('.'));
});
