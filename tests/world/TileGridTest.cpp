// Segment queries through the tile grid give Chipmunk's own answer (shape,
// point, normal, fraction) on every map, for seeded random segments and for
// the awkward ones: along tile edges, from tile corners, from inside tiles,
// off the map, and with moving shapes in the way for the masks that see them,
// awake (the grid and the moving shapes' index) and asleep (in the static tree).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "WorldTestSupport.h"
#include "shell/PhysicsInternals.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/SegmentQuery.h"
#include "world/TileGrid.h"
#include "world/WorldGlobals.h"
#include "world/match/Match.h"

namespace {

constexpr unsigned int kMasks[] = {
    kMaskTiles, kMaskTilesShields, kMaskDroneBullet, kMaskSight, kMaskLocalBullet, kMaskMelee, 280};
constexpr int kRandomSegments = 1500;
constexpr double kTile = MapManager::kTileSize;
// Fractions a rounding apart, and the points they give on maps this size.
constexpr double kTie = 1e-12;
constexpr double kScale = 1e4;

struct Segment {
    cpVect a, b;
};

// Equal, or both not a number (a segment starting on a corner has no normal).
bool same(cpVect p, cpVect q) {
    auto one = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    return one(p.x, q.x) && one(p.y, q.y);
}

// Empty when both queries agree; otherwise what differs.
std::string compare(cpSpace* target, const Segment& s, unsigned int mask) {
    cpSegmentQueryInfo mine, theirs;
    const cpShape* m = segmentQueryFirst(target, s.a, s.b, 0, queryFilter(mask), &mine);
    const cpShape* t = cpSpaceSegmentQueryFirst(target, s.a, s.b, 0, queryFilter(mask), &theirs);
    std::ostringstream out;
    out.precision(17);
    out << "mask " << mask << " from (" << s.a.x << ", " << s.a.y << ") to (" << s.b.x << ", " << s.b.y
        << "): ";
    if ((m == nullptr) != (t == nullptr))
        return out.str() + (m ? "a hit against none" : "none against a hit");
    // A corner shared by two tiles is met through both, at fractions a rounding apart; the
    // space's tree may take either, so both answers are the same hit.
    if (m != t && std::fabs(mine.alpha - theirs.alpha) <= kTie) {
        cpSegmentQueryInfo other;
        if (cpShapeSegmentQuery(t, s.a, s.b, 0, &other) && same(other.point, theirs.point) &&
            std::fabs(other.alpha - mine.alpha) <= kTie && cpvdist(mine.point, theirs.point) <= 1e-9 * kScale)
            return {};
    }
    if (mine.alpha != theirs.alpha || !cpveql(mine.point, theirs.point)) {
        out << "fraction " << mine.alpha << " against " << theirs.alpha << ", point (" << mine.point.x << ", "
            << mine.point.y << ") against (" << theirs.point.x << ", " << theirs.point.y << ")";
        return out.str();
    }
    if (m == t) {
        if (!same(mine.normal, theirs.normal)) {
            out << "normal (" << mine.normal.x << ", " << mine.normal.y << ") against (" << theirs.normal.x
                << ", " << theirs.normal.y << ") at " << mine.alpha;
            return out.str();
        }
        return {};
    }
    return out.str() + "another shape at the same fraction";
}

class TileGridQueries : public WorldTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        match = std::make_unique<Match>();
        match->createPhysics();
        map = &match->createMap(GetParam());
        ASSERT_TRUE(map->isLoaded());
        // The tiles' corners lie on the grid of their bounding box's corner.
        cpBB all = cpBBNewForExtents(cpvzero, 0, 0);
        bool first = true;
        std::pair<cpBB*, bool*> box{&all, &first};
        cpSpaceEachShape(
            space,
            [](cpShape* shape, void* data) {
                auto* box = static_cast<std::pair<cpBB*, bool*>*>(data);
                if (cpShapeGetFilter(shape).categories != kCollisionTile) return;
                *box->first =
                    *box->second ? cpShapeGetBB(shape) : cpBBMerge(*box->first, cpShapeGetBB(shape));
                *box->second = false;
            },
            &box);
        origin = cpv(all.l, all.b);
        extent = cpv(all.r - all.l, all.t - all.b);
    }
    void TearDown() override {
        match.reset();
        WorldTest::TearDown();
    }

    // Moving shapes of every kind the masks tell apart, spread over the map;
    // the space frees them (no owner node).
    std::vector<cpBody*> addMovers(std::mt19937& random) {
        std::vector<cpBody*> bodies;
        const int kinds[] = {kCollisionLocalSoldier, kCollisionRemoteSoldier, kCollisionDrone,
                             kCollisionShield,       kCollisionLooseItem,     kCollisionLaunched};
        std::uniform_real_distribution<double> x(origin.x, origin.x + extent.x),
            y(origin.y, origin.y + extent.y);
        for (int i = 0; i < 60; ++i) {
            cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, 1));
            cpBodySetPosition(body, cpv(x(random), y(random)));
            cpShape* shape = i % 2 ? cpCircleShapeNew(body, 12, cpvzero) : cpBoxShapeNew(body, 20, 60, 0);
            setShapeCollision(shape, kinds[i % std::size(kinds)]);
            cpSpaceAddShape(space, shape);
            bodies.push_back(body);
        }
        cpSpaceReindexStatic(space);
        return bodies;
    }

    std::vector<Segment> segments(std::mt19937& random) const {
        std::vector<Segment> result;
        std::uniform_real_distribution<double> x(origin.x - 200, origin.x + extent.x + 200);
        std::uniform_real_distribution<double> y(origin.y - 200, origin.y + extent.y + 200);
        std::uniform_real_distribution<double> angle(0, 2 * M_PI), length(0, 1200);
        std::uniform_int_distribution<int> column(0, static_cast<int>(extent.x / kTile));
        std::uniform_int_distribution<int> row(0, static_cast<int>(extent.y / kTile));
        for (int i = 0; i < kRandomSegments; ++i) {
            const cpVect a = cpv(x(random), y(random));
            result.push_back({a, cpvadd(a, cpvmult(cpvforangle(angle(random)), length(random)))});
        }
        for (int i = 0; i < 300; ++i) {
            const cpVect corner = cpvadd(origin, cpv(column(random) * kTile, row(random) * kTile));
            const cpVect other = cpvadd(origin, cpv(column(random) * kTile, row(random) * kTile));
            // Along a row edge, along a column edge, corner to corner, from a corner anywhere.
            result.push_back({corner, cpv(other.x, corner.y)});
            result.push_back({corner, cpv(corner.x, other.y)});
            result.push_back({corner, other});
            result.push_back({corner, cpvadd(corner, cpvmult(cpvforangle(angle(random)), length(random)))});
            // Diagonals through corners, and the same segments the other way.
            result.push_back(
                {cpvadd(corner, cpv(-3 * kTile, -3 * kTile)), cpvadd(corner, cpv(2 * kTile, 2 * kTile))});
            result.push_back({cpv(other.x, corner.y), corner});
        }
        // Far off the map, and across all of it.
        result.push_back({cpv(-1e7, -1e7), cpv(1e7, 1e7)});
        result.push_back(
            {cpvadd(origin, cpv(-10, extent.y / 2)), cpvadd(origin, cpv(extent.x + 10, extent.y / 2))});
        return result;
    }

    std::unique_ptr<Match> match;
    MapManager* map = nullptr;
    cpVect origin = cpvzero;
    cpVect extent = cpvzero;
};

}  // namespace

TEST_P(TileGridQueries, AnswerAsChipmunkDoes) {
    // The grid holds every tile of the map, or the queries would only be Chipmunk's own.
    int tiles = 0;
    cpSpaceEachShape(
        space,
        [](cpShape* shape, void* n) {
            if (cpShapeGetFilter(shape).categories == kCollisionTile) ++*static_cast<int*>(n);
        },
        &tiles);
    ASSERT_GT(tiles, 0);
    EXPECT_EQ(PhysicsManager::of(space)->getTileGrid().getShapeCount(), static_cast<size_t>(tiles));

    std::mt19937 random(27);
    const std::vector<cpBody*> movers = addMovers(random);
    // The static tree holds the tiles alone, so mixed masks take the grid too.
    EXPECT_EQ(physics_internals::staticShapeCount(space), tiles);
    const std::vector<Segment> all = segments(random);
    auto differencesOf = [&](size_t count, int& hits) {
        std::vector<std::string> differences;
        for (size_t i = 0; i < count; ++i) {
            for (unsigned int mask : kMasks) {
                std::string difference = compare(space, all[i], mask);
                if (!difference.empty()) differences.push_back(std::move(difference));
                if (cpSpaceSegmentQueryFirst(space, all[i].a, all[i].b, 0, queryFilter(mask), nullptr))
                    ++hits;
            }
        }
        std::string firstFew;
        for (size_t i = 0; i < differences.size() && i < 8; ++i) firstFew += "\n" + differences[i];
        return std::make_pair(differences.size(), firstFew);
    };
    int hits = 0;
    const auto [awake, awakeFirst] = differencesOf(all.size(), hits);
    // Most segments hit something: the comparison is not one of misses.
    EXPECT_GT(hits, static_cast<int>(all.size() * std::size(kMasks) / 4));
    EXPECT_EQ(awake, 0u) << awake << " differ, the first:" << awakeFirst;

    // Sleeping bodies' shapes move into the static tree: the answers stay the space's.
    for (size_t i = 0; i < movers.size(); i += 3) cpBodySleep(movers[i]);
    EXPECT_GT(physics_internals::staticShapeCount(space), tiles);
    int asleepHits = 0;
    const auto [asleep, asleepFirst] = differencesOf(all.size() / 4, asleepHits);
    EXPECT_EQ(asleep, 0u) << asleep << " differ with bodies asleep, the first:" << asleepFirst;
}

INSTANTIATE_TEST_SUITE_P(Maps, TileGridQueries, ::testing::ValuesIn(kAllMaps), [](const auto& info) {
    std::string name = info.param;
    return name.substr(0, name.find('.'));
});

// A grid over hand-placed boxes: a miss reports the end point and fraction 1,
// a hit at the very end is no hit (as in the space), a start inside a box is
// a hit at fraction 0, and the filter's group keeps its own shapes out.
TEST(TileGrid, ReportsAsTheSpaceDoes) {
    cpSpace* own = cpSpaceNew();
    cpBody* ground = cpSpaceGetStaticBody(own);
    std::vector<cpShape*> boxes;
    for (int i = 0; i < 4; ++i) {
        cpShape* box = cpBoxShapeNew2(ground, cpBBNew(i * 64.0, 0, i * 64.0 + 64, 64), 0);
        setShapeCollision(box, kCollisionTile);
        boxes.push_back(cpSpaceAddShape(own, box));
    }
    TileGrid grid;
    grid.build(own, kCollisionTile);
    ASSERT_EQ(grid.getShapeCount(), 4u);
    struct Case {
        const char* what;
        cpVect a, b;
        cpShapeFilter filter;
    };
    const Case cases[] = {
        {"miss above", cpv(-10, 100), cpv(300, 100), queryFilter(kMaskTiles)},
        {"ends on the face", cpv(32, 100), cpv(32, 64), queryFilter(kMaskTiles)},
        {"from the left", cpv(-10, 32), cpv(300, 32), queryFilter(kMaskTiles)},
        {"from the right", cpv(300, 32), cpv(-10, 32), queryFilter(kMaskTiles)},
        {"starts inside", cpv(100, 20), cpv(100, 200), queryFilter(kMaskTiles)},
        {"along the top face", cpv(-10, 64), cpv(300, 64), queryFilter(kMaskTiles)},
        {"down a shared edge", cpv(128, 200), cpv(128, -50), queryFilter(kMaskTiles)},
        {"own group", cpv(-10, 32), cpv(300, 32), queryFilter(kMaskTiles, kCollisionTile)},
        {"mask misses", cpv(-10, 32), cpv(300, 32), queryFilter(kMaskMelee)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cpSegmentQueryInfo mine, theirs;
        const cpShape* m = grid.segmentQueryFirst(c.a, c.b, c.filter, &mine);
        const cpShape* t = cpSpaceSegmentQueryFirst(own, c.a, c.b, 0, c.filter, &theirs);
        EXPECT_EQ(m == nullptr, t == nullptr);
        EXPECT_EQ(mine.alpha, theirs.alpha);
        EXPECT_TRUE(cpveql(mine.point, theirs.point));
        if (m == t) {
            EXPECT_TRUE(cpveql(mine.normal, theirs.normal));
        }
    }
    grid.clear();
    for (cpShape* box : boxes) {
        cpSpaceRemoveShape(own, box);
        cpShapeFree(box);
    }
    cpSpaceFree(own);
}
