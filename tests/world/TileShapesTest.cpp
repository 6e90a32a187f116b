// The fixture map small_world.tmx (12 x 8 tiles) has a closed block of full
// squares around (3,3), a half square closed in at (7,3), and one tile of
// each of several kinds along row 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "WorldTestSupport.h"
#include "engine/TMXLayer.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/MapStaticShape.h"
#include "world/PhysicsManager.h"
#include "world/TileKinds.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"
#include "world/match/Match.h"

namespace {

// Checks how a map turns its tiles into physics shapes and answers questions about them. Each
// fixture test gets its own match with the small map loaded, and the tests read the Chipmunk
// space, the map's own queries and the store of tile shapes. Expected outlines come from the tile
// kind table, which is tested by itself first, so a wrong table entry shows up there as well as in
// the shape tests. Later tests cover coordinates, named objects, drawing areas and a map file that
// can't be loaded.
class TileShapes : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        match = std::make_unique<Match>();
        match->createPhysics();
        map = &match->createMap("small_world.tmx");
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use the map
        // without checking it again; TearDown still runs.
        ASSERT_TRUE(map->isLoaded());
    }
    void TearDown() override {
        // The match goes before the base class takes down what its SetUp made, the reverse of the
        // order they were built in. The map pointer must not be used after this.
        match.reset();
        WorldTest::TearDown();
    }

    // The map tile shape whose bounding box has this centre, or null.
    cpShape* shapeAt(int column, int row) const {
        // With a maximum distance of 0 only a shape that strictly contains the probe point is
        // found. The probe lies 10 left of the centre and 30 below it, 2 above the tile's lower
        // edge, so a shape that leaves that spot open gives null although it exists.
        const cpVect c = map->tileCentre(column, row);
        cpPointQueryInfo info;
        return const_cast<cpShape*>(
            cpSpacePointQueryNearest(space, cpvadd(c, cpv(-10, -30)), 0, queryFilter(kMaskTiles), &info));
    }

    std::unique_ptr<Match> match;
    MapManager* map = nullptr;
};

// Chipmunk hands out polygon vertices in the body's own coordinates, so subtracting the tile
// centre gives tile-relative corners only while the body sits unrotated at the origin.
std::vector<cpVect> verticesOf(cpShape* shape, cpVect centre) {
    std::vector<cpVect> result;
    for (int i = 0; i < cpPolyShapeGetCount(shape); ++i)
        result.push_back(cpvsub(cpPolyShapeGetVert(shape, i), centre));
    return result;
}

// Same vertex set, whatever order the physics library keeps them in.
bool samePolygon(std::vector<cpVect> a, std::vector<cpVect> b) {
    auto less = [](cpVect p, cpVect q) { return p.x < q.x || (p.x == q.x && p.y < q.y); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    // The sizes must match before the loop, which indexes b by a's length. The small tolerance
    // below absorbs the rounding from adding the centre and taking it off again.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (cpvdist(a[i], b[i]) > 1e-9) return false;
    return true;
}

}  // namespace

TEST(TileKinds, TableCoversTheSolidGidsOnly) {
    EXPECT_EQ(TileKinds::table().size(), 140u);
    const struct {
        int gid, kind;
    } cases[] = {{22, 1}, {162, 1}, {20, 9}, {36, 32}, {84, 40}, {70, 0},
                 {71, 0}, {72, 0},  {19, 0}, {163, 0}, {200, 0}};
    // Several GIDs may share one kind (22 and 162 are both kind 1), and kind 0 stands for a GID
    // without a shape.
    for (const auto& c : cases) EXPECT_EQ(TileKinds::kindOf(c.gid), c.kind) << c.gid;
    for (int kind : {1, 14, 15, 16, 17, 32}) EXPECT_TRUE(TileKinds::isBoundaryKind(kind));
    for (int kind : {0, 4, 19, 40}) EXPECT_FALSE(TileKinds::isBoundaryKind(kind));
    // Every kind that GIDs use has a polygon.
    for (const auto& [gid, kind] : TileKinds::table()) EXPECT_FALSE(TileKinds::polygon(kind).empty()) << kind;
    // Kind 16 counts as a boundary kind above yet has no polygon, so neither property implies the
    // other and users of polygon() must cope with an empty span.
    EXPECT_TRUE(TileKinds::polygon(16).empty());
}

TEST_F(TileShapes, EachKindGetsItsPolygonAtTheTileCentre) {
    const struct {
        int column, kind;
        bool stored;
    } cases[] = {{1, 4, true},  {2, 6, true},  {3, 8, true},  {4, 14, true},
                 {5, 32, true}, {6, 24, true}, {7, 19, true}, {10, 1, false}};
    // Column 10 is the odd case: a full square has a shape in the space but no entry in the map's
    // store, so a missing entry doesn't mean a missing shape.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const cpVect centre = map->tileCentre(c.column, 6);
        cpShape* shape = shapeAt(c.column, 6);
        if (c.kind == 6 || c.kind == 24) {
            // These kinds leave the probe point empty; look up the stored shape instead.
            auto* holder = map->getTileShapes()->objectAs<MapStaticShape>(std::to_string(c.column) + ",6");
            ASSERT_NE(holder, nullptr);
            shape = holder->shape;
        }
        ASSERT_NE(shape, nullptr);
        const auto polygon = TileKinds::polygon(c.kind);
        EXPECT_TRUE(samePolygon(verticesOf(shape, centre), {polygon.begin(), polygon.end()}));
        EXPECT_EQ(cpShapeGetCollisionType(shape), static_cast<cpCollisionType>(kCollisionTile));
        const cpShapeFilter filter = cpShapeGetFilter(shape);
        // Chipmunk rejects two filters with the same non-zero group before it looks at categories
        // and masks, so tiles never match each other, nor a query that carries their group.
        EXPECT_EQ(filter.group, static_cast<cpGroup>(323));
        EXPECT_EQ(filter.categories, 323u);
        EXPECT_EQ(filter.mask, 323u);
        // This is the float 0.8f widened to double; a plain double 0.8 is about 1.2e-8 away and
        // would fail the comparison.
        EXPECT_DOUBLE_EQ(cpShapeGetElasticity(shape), 0.800000011920929);
        EXPECT_DOUBLE_EQ(cpShapeGetFriction(shape), 0.5);
        EXPECT_EQ(map->getTileShapes()->objectForKey(std::to_string(c.column) + ",6") != nullptr, c.stored);
    }
}

TEST_F(TileShapes, TilesWithoutShape) {
    // Enclosed full square and enclosed half square, GID 200 and up, a GID
    // without kind, the outer ring.
    const struct {
        int column, row;
        bool solidByKind;
    } cases[] = {{3, 3, true},  {7, 3, false},  {8, 6, false}, {9, 6, false},
                 {0, 3, false}, {11, 6, false}, {5, 0, false}, {5, 7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        // Neither lookup is enough alone: the probe misses shapes that leave its point open, and
        // the store lacks full squares.
        EXPECT_EQ(shapeAt(c.column, c.row), nullptr);
        EXPECT_EQ(map->getTileShapes()->objectForKey(std::to_string(c.column) + "," + std::to_string(c.row)),
                  nullptr);
        // The enclosed square at (3,3) is still solid to mapCollision though it has no shape, so
        // this answer can't come from the space alone.
        EXPECT_EQ(map->mapCollision(map->tileCentre(c.column, c.row)), c.solidByKind);
    }
    // The block's open sides do have squares.
    EXPECT_NE(shapeAt(2, 3), nullptr);
    EXPECT_NE(shapeAt(3, 2), nullptr);
}

TEST_F(TileShapes, PointQueriesAgainstTheMap) {
    // Inside the stored slope of (4,6), outside its cut corner, open air.
    const cpVect slope = map->tileCentre(4, 6);
    // Tile (4,6) spans x 256 to 320 and y 64 to 128. The points are (268, 76) and (316, 124), both
    // in that tile, so the answer depends on the outline and not on the tile being occupied.
    EXPECT_TRUE(map->mapCollision(cpvadd(slope, cpv(-20, -20))));
    EXPECT_FALSE(map->mapCollision(cpvadd(slope, cpv(28, 28))));
    EXPECT_FALSE(map->mapCollision(map->tileCentre(5, 1)));
    // The argument is a column and row, not a point in the world. Tile (7,6) is kind 19, which has
    // a shape but is no boundary kind.
    EXPECT_TRUE(map->isBoundryTile(cpv(3, 3)));
    EXPECT_FALSE(map->isBoundryTile(cpv(0, 3)));
    EXPECT_FALSE(map->isBoundryTile(cpv(7, 6)));
}

TEST_F(TileShapes, TileCoordinatesCountRowsFromTheTop) {
    EXPECT_EQ(map->getLastColumn(), 11);
    EXPECT_EQ(map->getLastRow(), 7);
    const cpVect centre = map->tileCentre(12 - 1, 0);
    EXPECT_EQ(centre.x, 11 * 64 + 32);
    EXPECT_EQ(centre.y, 7 * 64 + 32);
    // x 70 lies in column 1 (64 to 128); y 10 lies in the bottom 64 units, which is row 7 as rows
    // count downwards while y grows upwards.
    const cpVect tile = map->tileForPoint(cpv(70, 10));
    EXPECT_EQ(tile.x, 1);
    EXPECT_EQ(tile.y, 7);
}

TEST_F(TileShapes, NamedObjects) {
    EXPECT_EQ(map->getPlayerSpawnPoints()->count(), 2u);  // "sp" alone lacks the prefix
    EXPECT_EQ(map->getCTFSpawnPoints(1)->count(), 1u);
    EXPECT_EQ(map->getCTFSpawnPoints(3)->count(), 1u);
    // Pointers are compared: for 2 the player list itself comes back, not a copy, so a change to
    // one would show in the other.
    EXPECT_EQ(map->getCTFSpawnPoints(2), map->getPlayerSpawnPoints());
    eng::Dictionary* spawn = map->objectNamed("sp_2");
    ASSERT_NE(spawn, nullptr);
    const cpVect at = MapManager::objectLocation(spawn);
    EXPECT_EQ(at.x, 600);
    EXPECT_EQ(MapManager::objectProperty(spawn, "name"), "sp_2");
    EXPECT_EQ(MapManager::objectProperty(spawn, ""), "");
    // A null object is allowed and reads as an empty property or a zero x, so a failed lookup can
    // be passed straight on.
    EXPECT_EQ(MapManager::objectProperty(nullptr, "name"), "");
    EXPECT_EQ(MapManager::objectLocation(nullptr).x, 0);
    EXPECT_EQ(map->objectNamed("nothing"), nullptr);
    EXPECT_TRUE(MapManager::hasPrefix("sp_12", "sp_"));
    EXPECT_FALSE(MapManager::hasPrefix("sp", "sp_"));
    EXPECT_FALSE(MapManager::hasPrefix("wp_1", "sp_"));
}

TEST_F(TileShapes, AreasCoverTheLastColumns) {
    // 12 columns: three areas across (the third holds columns 10 and 11), two down.
    EXPECT_EQ(map->getAreasAcross(), 3);
    EXPECT_EQ(map->getAreasDown(), 2);
    // Areas are numbered row by row: index 5 is 1 * 3 + 2, the last of the lower row, while 2 ends
    // the upper row and 3 starts the lower.
    ASSERT_NE(map->getArea(5), nullptr);
    auto* lastArea = dynamic_cast<eng::TMXLayer*>(map->getArea(2));
    ASSERT_NE(lastArea, nullptr);
    EXPECT_EQ(lastArea->getLayerName(), "2,0");
    bool hasColumn10 = false;
    for (const auto& quad : lastArea->getTileQuads()) hasColumn10 |= quad.column == 10;
    EXPECT_TRUE(hasColumn10);
    // Background tiles of row 5 come first in the lower areas.
    auto* lower = dynamic_cast<eng::TMXLayer*>(map->getArea(3));
    ASSERT_NE(lower, nullptr);
    ASSERT_FALSE(lower->getTileQuads().empty());
    EXPECT_EQ(lower->getTileQuads().front().gid, 210u);
    EXPECT_FALSE(lower->isVisible());
}

TEST(MapLoading, UnknownFileGivesNoMap) {
    auto match = std::make_unique<Match>();
    match->createPhysics();
    MapManager* map = &match->createMap("no_such_map.tmx");
    // createMap returns a usable object even when loading fails, so callers have to ask isLoaded.
    // Queries then answer false or with an empty list, not null.
    EXPECT_FALSE(map->isLoaded());
    EXPECT_FALSE(map->mapCollision(cpv(100, 100)));
    EXPECT_EQ(map->objectsNamed("sp_")->count(), 0u);
    // These two calls have no expectation; they pass by returning normally on a map without
    // content, even with a null layer.
    map->addToLayer(nullptr, 1, 5);
    map->updateVisibleTiles(cpvzero, 1.0f);
    // This test has no fixture to clean up after it, so it drops the match and then empties the
    // autorelease pool itself.
    match.reset();
    eng::AutoreleasePool::sharedPool()->clear();
}
