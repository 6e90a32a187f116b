// Segment queries through the tile grid give Chipmunk's own answer (shape,
// point, normal, fraction) on every map, for seeded random segments and for
// the awkward ones: along tile edges and a rounding off them, from tile
// corners and faces, from inside tiles, of no length, with a radius, off the
// map, and with moving shapes in the way for the masks that see them, awake
// (the grid and the listed moving shapes, or past a few dozen the space's
// moving index), asleep (in the static tree), and changed between queries
// (added, removed, another filter, a sensor). Every tile shape alone answers
// bit for bit as the library's own test does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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
#include "world/TileKinds.h"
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
    cpFloat radius = 0;
};

// Equal, or both not a number (a segment starting on a corner has no normal).
bool same(cpVect p, cpVect q) {
    auto one = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    return one(p.x, q.x) && one(p.y, q.y);
}

// Empty when both queries agree; otherwise what differs.
std::string compare(cpSpace* target, const Segment& s, unsigned int mask) {
    cpSegmentQueryInfo mine, theirs;
    const cpShape* m = segmentQueryFirst(target, s.a, s.b, s.radius, queryFilter(mask), &mine);
    const cpShape* t = cpSpaceSegmentQueryFirst(target, s.a, s.b, s.radius, queryFilter(mask), &theirs);
    std::ostringstream out;
    out.precision(17);
    out << "mask " << mask << " from (" << s.a.x << ", " << s.a.y << ") to (" << s.b.x << ", " << s.b.y
        << ") radius " << s.radius << ": ";
    if ((m == nullptr) != (t == nullptr))
        return out.str() + (m ? "a hit against none" : "none against a hit");
    // A corner shared by two tiles is met through both, at fractions a rounding apart; the
    // space's tree may take either, so both answers are the same hit.
    if (m != t && std::fabs(mine.alpha - theirs.alpha) <= kTie) {
        cpSegmentQueryInfo other;
        if (cpShapeSegmentQuery(t, s.a, s.b, s.radius, &other) && same(other.point, theirs.point) &&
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
    std::vector<cpBody*> addMovers(std::mt19937& random, int count = 60) {
        std::vector<cpBody*> bodies;
        const int kinds[] = {kCollisionLocalSoldier, kCollisionRemoteSoldier, kCollisionDrone,
                             kCollisionShield,       kCollisionLooseItem,     kCollisionLaunched};
        std::uniform_real_distribution<double> x(origin.x, origin.x + extent.x),
            y(origin.y, origin.y + extent.y);
        for (int i = 0; i < count; ++i) {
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
        std::uniform_int_distribution<int> sign(0, 1);
        for (int i = 0; i < 200; ++i) {
            const cpVect corner = cpvadd(origin, cpv(column(random) * kTile, row(random) * kTile));
            const cpVect other = cpvadd(origin, cpv(column(random) * kTile, row(random) * kTile));
            // A rounding or a hair off a row or column edge, and nearly along one.
            for (double off : {1e-12, 1e-9, 1e-6}) {
                const double d = sign(random) ? off : -off;
                result.push_back({cpv(corner.x, corner.y + d), cpv(other.x, corner.y + d)});
                result.push_back({cpv(corner.x + d, corner.y), cpv(corner.x + d, other.y)});
                result.push_back({corner, cpv(other.x, corner.y + d * kScale)});
            }
            // From the middle of a tile face, and ending on one.
            const cpVect face = cpvadd(corner, cpv(kTile / 2, 0));
            result.push_back({face, cpvadd(face, cpvmult(cpvforangle(angle(random)), length(random)))});
            result.push_back({cpvadd(face, cpvmult(cpvforangle(angle(random)), length(random))), face});
            // No length at all: on a corner, on a face, anywhere.
            result.push_back({corner, corner});
            result.push_back({face, face});
            const cpVect anywhere = cpv(x(random), y(random));
            result.push_back({anywhere, anywhere});
            // With a radius (the space's own query).
            result.push_back({corner, other, 0.5});
            result.push_back(
                {anywhere, cpvadd(anywhere, cpvmult(cpvforangle(angle(random)), length(random))), 8});
        }
        // Far off the map, and across all of it.
        result.push_back({cpv(-1e7, -1e7), cpv(1e7, 1e7)});
        result.push_back(
            {cpvadd(origin, cpv(-10, extent.y / 2)), cpvadd(origin, cpv(extent.x + 10, extent.y / 2))});
        return result;
    }

    // How many of the first `count` segments differ over every mask, and the first few.
    std::pair<size_t, std::string> differences(const std::vector<Segment>& all, size_t count,
                                               int& hits) const {
        std::vector<std::string> found;
        for (size_t i = 0; i < count && i < all.size(); ++i) {
            for (unsigned int mask : kMasks) {
                std::string difference = compare(space, all[i], mask);
                if (!difference.empty()) found.push_back(std::move(difference));
                if (cpSpaceSegmentQueryFirst(space, all[i].a, all[i].b, all[i].radius, queryFilter(mask),
                                             nullptr))
                    ++hits;
            }
        }
        std::string firstFew;
        for (size_t i = 0; i < found.size() && i < 8; ++i) firstFew += "\n" + found[i];
        return {found.size(), firstFew};
    }

    int tileCount() const {
        int tiles = 0;
        cpSpaceEachShape(
            space,
            [](cpShape* shape, void* n) {
                if (cpShapeGetFilter(shape).categories == kCollisionTile) ++*static_cast<int*>(n);
            },
            &tiles);
        return tiles;
    }

    std::unique_ptr<Match> match;
    MapManager* map = nullptr;
    cpVect origin = cpvzero;
    cpVect extent = cpvzero;
};

}  // namespace

TEST_P(TileGridQueries, AnswerAsChipmunkDoes) {
    // The grid holds every tile of the map, or the queries would only be Chipmunk's own.
    const int tiles = tileCount();
    ASSERT_GT(tiles, 0);
    EXPECT_EQ(PhysicsManager::of(space)->getTileGrid().getShapeCount(), static_cast<size_t>(tiles));

    std::mt19937 random(27);
    const std::vector<cpBody*> movers = addMovers(random);
    // The static tree holds the tiles alone, so mixed masks take the grid too.
    EXPECT_EQ(physics_internals::staticShapeCount(space), tiles);
    const std::vector<Segment> all = segments(random);
    int hits = 0;
    const auto [awake, awakeFirst] = differences(all, all.size(), hits);
    // Most segments hit something: the comparison is not one of misses.
    EXPECT_GT(hits, static_cast<int>(all.size() * std::size(kMasks) / 4));
    EXPECT_EQ(awake, 0u) << awake << " differ, the first:" << awakeFirst;

    // Sleeping bodies' shapes move into the static tree: the answers stay the space's.
    for (size_t i = 0; i < movers.size(); i += 3) cpBodySleep(movers[i]);
    EXPECT_GT(physics_internals::staticShapeCount(space), tiles);
    int asleepHits = 0;
    const auto [asleep, asleepFirst] = differences(all, all.size() / 4, asleepHits);
    EXPECT_EQ(asleep, 0u) << asleep << " differ with bodies asleep, the first:" << asleepFirst;
}

// The moving shapes change between queries as a match changes them: each
// change is seen by the next query (the list of moving shapes is made again
// or read as the shapes are now), and past a few dozen shapes the space's
// moving index answers instead.
TEST_P(TileGridQueries, KeepAnsweringAsTheMovingShapesChange) {
    std::mt19937 random(28);
    std::vector<cpBody*> movers = addMovers(random, 24);
    // Each mover has one shape.
    auto shapeOf = [](cpBody* body) {
        cpShape* found = nullptr;
        cpBodyEachShape(
            body, [](cpBody*, cpShape* shape, void* out) { *static_cast<cpShape**>(out) = shape; }, &found);
        return found;
    };
    const std::vector<Segment> all = segments(random);
    const size_t some = all.size() / 6;
    auto expectSame = [&](const char* after) {
        EXPECT_EQ(physics_internals::staticShapeCount(space), tileCount()) << after;
        int hits = 0;
        const auto [count, first] = differences(all, some, hits);
        EXPECT_EQ(count, 0u) << count << " differ " << after << ", the first:" << first;
    };
    expectSame("with two dozen movers");
    // Soldiers and drones take another collision type in place, and a shape turns sensor.
    const int kinds[] = {kCollisionRemoteSoldier, kCollisionDrone, kCollisionLocalSoldier, kCollisionShield};
    for (size_t i = 0; i < movers.size(); i += 2) {
        cpShape* shape = shapeOf(movers[i]);
        setShapeCollision(shape, kinds[(i / 2) % std::size(kinds)]);
        if (i % 6 == 0) cpShapeSetSensor(shape, cpTrue);
    }
    expectSame("after filters changed in place");
    // Shapes leave (with their bodies) and others come in, the count the same.
    for (int i = 0; i < 6; ++i) {
        cpBody* body = movers.back();
        movers.pop_back();
        cpShape* shape = shapeOf(body);
        cpSpaceRemoveShape(space, shape);
        cpSpaceRemoveBody(space, body);
        cpShapeFree(shape);
        cpBodyFree(body);
    }
    for (cpBody* body : addMovers(random, 6)) movers.push_back(body);
    expectSame("after six movers were swapped for others");
    // Moved between queries (the space reindexes their shapes).
    for (cpBody* body : movers) {
        cpBodySetPosition(body, cpvadd(cpBodyGetPosition(body), cpv(37, -23)));
        cpSpaceReindexShapesForBody(space, body);
    }
    expectSame("after the movers moved");
    // More than a list is worth: the space's own index of moving shapes.
    for (cpBody* body : addMovers(random, 60)) movers.push_back(body);
    expectSame("with eighty-four movers");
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

// Every tile polygon alone, at the origin (where coordinates cross zero) and
// off it: the grid's answer is the library's own bit for bit (shape,
// fraction, point, normal) for segments from anywhere, from and through the
// corners, along the faces and their extensions, a rounding off them, from
// inside and of no length.
TEST(TileGrid, TestsEveryTileShapeAsTheLibraryDoes) {
    auto same = [](double p, double q) { return std::memcmp(&p, &q, sizeof p) == 0; };
    auto sameVect = [&](cpVect p, cpVect q) { return same(p.x, q.x) && same(p.y, q.y); };
    std::mt19937 random(29);
    std::uniform_real_distribution<double> spread(-3 * kTile, 3 * kTile), unit(0, 1);
    int checked = 0, hits = 0;
    std::vector<std::string> differences;
    for (int kind = 1; kind <= 40; ++kind) {
        const std::span<const cpVect> polygon = TileKinds::polygon(kind);
        if (polygon.empty()) continue;
        for (const cpVect centre : {cpv(0, 0), cpv(32, 32), cpv(1312, 2080), cpv(-96, 160)}) {
            cpSpace* own = cpSpaceNew();
            std::vector<cpVect> corners;
            for (const cpVect& v : polygon) corners.push_back(cpvadd(v, centre));
            cpShape* shape = cpPolyShapeNew(cpSpaceGetStaticBody(own), static_cast<int>(corners.size()),
                                            corners.data(), cpTransformIdentity, 0);
            setShapeCollision(shape, kCollisionTile);
            cpSpaceAddShape(own, shape);
            // A second tile far off, so that the space's tree tests the first one's box
            // before the shape, as it does on a map.
            cpShape* far = cpBoxShapeNew2(cpSpaceGetStaticBody(own),
                                          cpBBNewForExtents(cpvadd(centre, cpv(40 * kTile, 0)), 32, 32), 0);
            setShapeCollision(far, kCollisionTile);
            cpSpaceAddShape(own, far);
            TileGrid grid;
            grid.build(own, kCollisionTile);
            std::vector<Segment> segments;
            auto around = [&] { return cpvadd(centre, cpv(spread(random), spread(random))); };
            for (int i = 0; i < 300; ++i) segments.push_back({around(), around()});
            for (size_t i = 0; i < corners.size(); ++i) {
                const cpVect p = corners[i], q = corners[(i + 1) % corners.size()];
                const cpVect n = cpvnormalize(cpvperp(cpvsub(q, p)));
                for (const cpVect& r : corners) segments.push_back({p, r});
                for (int k = 0; k < 8; ++k) {
                    segments.push_back({p, around()});
                    segments.push_back({around(), p});
                }
                // Along the face's line, over and past its ends, and a rounding or a hair off it.
                for (double s0 : {-1.5, -0.5, 0.0, 0.25, 1.0})
                    for (double s1 : {-1.0, 0.0, 0.5, 1.0, 2.0}) {
                        const cpVect a = cpvlerp(p, q, s0), b = cpvlerp(p, q, s1);
                        segments.push_back({a, b});
                        for (double off : {1e-13, -1e-13, 1e-9, -1e-9})
                            segments.push_back({cpvadd(a, cpvmult(n, off)), cpvadd(b, cpvmult(n, off))});
                    }
                // From a point on the face, off it both ways, and of no length.
                const cpVect middle = cpvlerp(p, q, unit(random));
                segments.push_back({middle, around()});
                segments.push_back({middle, middle});
                segments.push_back({cpvadd(middle, cpvmult(n, 1e-9)), around()});
                segments.push_back({cpvsub(middle, cpvmult(n, 1e-9)), around()});
                segments.push_back({cpvadd(middle, cpvmult(n, 2e-6)), around()});
            }
            segments.push_back({centre, around()});
            segments.push_back({centre, centre});
            for (const Segment& s : segments) {
                cpSegmentQueryInfo mine, theirs;
                const cpShape* m = grid.segmentQueryFirst(s.a, s.b, queryFilter(kMaskTiles), &mine);
                const cpShape* t =
                    cpSpaceSegmentQueryFirst(own, s.a, s.b, 0, queryFilter(kMaskTiles), &theirs);
                ++checked;
                if (t) ++hits;
                if (m != t || !same(mine.alpha, theirs.alpha) || !sameVect(mine.point, theirs.point) ||
                    !sameVect(mine.normal, theirs.normal)) {
                    std::ostringstream out;
                    out.precision(17);
                    out << "kind " << kind << " at (" << centre.x << ", " << centre.y << ") from (" << s.a.x
                        << ", " << s.a.y << ") to (" << s.b.x << ", " << s.b.y << "): fraction " << mine.alpha
                        << " against " << theirs.alpha << ", normal (" << mine.normal.x << ", "
                        << mine.normal.y << ") against (" << theirs.normal.x << ", " << theirs.normal.y
                        << ")";
                    differences.push_back(out.str());
                }
            }
            grid.clear();
            for (cpShape* added : {shape, far}) {
                cpSpaceRemoveShape(own, added);
                cpShapeFree(added);
            }
            cpSpaceFree(own);
        }
    }
    EXPECT_GT(hits, checked / 4);
    std::string firstFew;
    for (size_t i = 0; i < differences.size() && i < 8; ++i) firstFew += "\n" + differences[i];
    EXPECT_EQ(differences.size(), 0u)
        << differences.size() << " of " << checked << " differ, the first:" << firstFew;
}
