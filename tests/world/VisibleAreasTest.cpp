// Areas of small_world.tmx: 12 x 8 tiles give 3 areas across and 2 down
// (area side 320 points, map height 512).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "WorldTestSupport.h"
#include "shell/SharedGlobals.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"
#include "world/match/Match.h"

namespace {

class VisibleAreas : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        screenSize = eng::Size(480, 320);
        match = std::make_unique<Match>();
        match->createPhysics();
        map = &match->createMap("small_world.tmx");
        ASSERT_TRUE(map->isLoaded());
    }
    void TearDown() override {
        DEBUG_MODE = false;
        match.reset();
        WorldTest::TearDown();
    }
    std::vector<int> shownAreas() const {
        std::vector<int> shown;
        for (int i = 0; i < map->getAreasAcross() * map->getAreasDown(); ++i)
            if (map->getArea(i)->isVisible()) shown.push_back(i);
        return shown;
    }

    std::unique_ptr<Match> match;
    MapManager* map = nullptr;
};

}  // namespace

TEST_F(VisibleAreas, KnownViews) {
    const struct {
        cpVect bottomLeft;
        float scale;
        std::vector<int> visible;
    } cases[] = {
        // Lower left corner at zoom 1: the origin lies one point left of and
        // below the map, and the first column is still column 0.
        {cpv(0, 0), 1.0f, {3, 4, 5, 0, 1, 2}},
        // Starting further left of the map: the same areas.
        {cpv(-100, 0), 1.0f, {3, 4, 5, 0, 1, 2}},
        // Starting just above the map: its top row.
        {cpv(0, 520), 1.0f, {0, 1, 2}},
        // Well above the map: nothing.
        {cpv(0, 900), 1.0f, {}},
        // Near the right edge: the column past the edge is not the next row's first area.
        {cpv(400, 300), 1.0f, {1, 2}},
        // Zoomed out to half: the whole map.
        {cpv(0, 0), 0.5f, {3, 4, 5, 0, 1, 2}},
        // Entirely off the map.
        {cpv(5000, 5000), 1.0f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bottomLeft.x << "," << c.bottomLeft.y << " x" << c.scale);
        map->updateVisibleTiles(c.bottomLeft, c.scale);
        EXPECT_EQ(map->getVisibleAreaIndexes(), c.visible);
        std::vector<int> sorted = c.visible;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(shownAreas(), sorted);
    }
}

TEST_F(VisibleAreas, DebugModeListsButHidesAreas) {
    DEBUG_MODE = true;
    map->updateVisibleTiles(cpv(0, 0), 1.0f);
    EXPECT_EQ(map->getVisibleAreaIndexes().size(), 6u);
    EXPECT_TRUE(shownAreas().empty());
}

TEST_F(VisibleAreas, BadZoomChangesNothing) {
    map->updateVisibleTiles(cpv(0, 0), 1.0f);
    map->updateVisibleTiles(cpv(0, 0), 0.0f);
    EXPECT_EQ(map->getVisibleAreaIndexes().size(), 6u);
}
