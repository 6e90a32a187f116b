// The match world's step under the load of a busy match, side by side with a
// plain Chipmunk program stepping the same map, bodies and queries: twelve
// soldiers on the largest map ("2highTower_new.tmx"), steered from spawn point
// to spawn point so that they stay on the map and keep touching its tiles,
// and 200 segment queries a frame (shots and sight lines).
//
// Each iteration times one frame of both worlds; the counters give the
// microseconds of each and their ratio (game / plain), the microseconds of
// each world's queries alone, the share of soldier frames with a tile
// contact, and how often a soldier had to be put back on the map (it should
// be never). The second argument picks the static shape index of the game's
// space (the tile grid answers the tile queries in every case):
// 0 the rebalanced tree it uses, 1 the same tree left as built tile by tile,
// 2 a spatial hash sized for the tiles. The third, when 1, makes every query
// one for tiles alone (the shots' and sight lines' map checks), which the
// game answers from its tile grid.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "soldier/SoldierHostController.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"
#include "world/match/Match.h"

namespace {

constexpr const char* kLargestMap = "2highTower_new.tmx";
constexpr int kQueriesPerFrame = 200;
constexpr float kFrame = 1.0f / 60;
constexpr double kSteerSpeed = 160;
constexpr int kFramesPerTarget = 240;
constexpr int kWarmUpFrames = 120;
constexpr unsigned int kQueryMasks[] = {kMaskTiles, kMaskTilesShields, kMaskDroneBullet, kMaskSight};

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Spawn points to steer between, and what keeps a soldier on the map.
struct Course {
    std::vector<cpVect> points;
    cpBB bounds;
};

// One soldier's way through the course.
struct Steering {
    size_t target = 0;
    int framesLeft = kFramesPerTarget;

    // Sets the body's velocity towards the current target; the next target
    // comes when this one is reached or its time is up.
    void steer(cpBody* body, const Course& course, size_t index, int& escapes) {
        cpVect p = cpBodyGetPosition(body);
        if (!cpBBContainsVect(course.bounds, p)) {
            ++escapes;
            p = course.points[index % course.points.size()];
            cpBodySetPosition(body, p);
            cpBodySetVelocity(body, cpvzero);
        }
        // Aimed a little below the spawn point, so that he ends standing on its floor.
        const cpVect to = cpvsub(cpvsub(course.points[target], cpv(0, 60)), p);
        if (--framesLeft <= 0) {
            target = (target + 1 + index) % course.points.size();
            framesLeft = kFramesPerTarget;
        }
        const cpVect desired = cpvmult(cpvnormalize(cpvadd(to, cpv(0, 1e-3))), kSteerSpeed);
        cpBodySetVelocity(body, cpvlerp(cpBodyGetVelocity(body), desired, 0.15));
    }
};

using SegmentQuery = const cpShape* (*)(cpSpace*, cpVect, cpVect, cpFloat, cpShapeFilter,
                                        cpSegmentQueryInfo*);

// The plain program's query: Chipmunk's own.
const cpShape* chipmunkQuery(cpSpace* target, cpVect a, cpVect b, cpFloat radius, cpShapeFilter filter,
                             cpSegmentQueryInfo* out) {
    return cpSpaceSegmentQueryFirst(target, a, b, radius, filter, out);
}

// Shots and sight lines from the soldiers in every direction, the same in
// both worlds: the game asks through its tile grid, the plain program asks
// Chipmunk.
int runQueries(SegmentQuery query, cpSpace* target, const std::vector<cpBody*>& bodies, int frame,
               bool tilesOnly) {
    int hits = 0;
    for (int i = 0; i < kQueriesPerFrame; ++i) {
        const cpVect from = cpBodyGetPosition(bodies[static_cast<size_t>(i) % bodies.size()]);
        const double angle = (frame * 7 + i * 37) % 360 * M_PI / 180;
        const cpVect to = cpvadd(from, cpvmult(cpvforangle(angle), 600));
        const unsigned int mask =
            tilesOnly ? kMaskTiles : kQueryMasks[static_cast<size_t>(i) % std::size(kQueryMasks)];
        cpSegmentQueryInfo info;
        if (query(target, from, to, 0, queryFilter(mask), &info)) ++hits;
    }
    return hits;
}

void collectTile(cpShape* shape, void* data) {
    if (cpBodyGetType(cpShapeGetBody(shape)) == CP_BODY_TYPE_STATIC)
        static_cast<std::vector<cpShape*>*>(data)->push_back(shape);
}

// The map's tile shapes in the order the map adds them: rows from the top,
// each from the left (the order a plain program reading the map would take).
std::vector<cpShape*> tilesInMapOrder(cpSpace* target) {
    std::vector<cpShape*> tiles;
    cpSpaceEachShape(target, collectTile, &tiles);
    std::sort(tiles.begin(), tiles.end(), [](cpShape* a, cpShape* b) {
        const cpBB p = cpShapeGetBB(a), q = cpShapeGetBB(b);
        const double ay = std::round((p.t + p.b) / 2 / 64), by = std::round((q.t + q.b) / 2 / 64);
        if (ay != by) return ay > by;
        return p.l + p.r < q.l + q.r;
    });
    return tiles;
}

// A static index of the game's space in place of the tree, before the map's
// shapes are added.
void useStaticHash(cpSpace* target, cpFloat cell, int cells) {
    cpSpatialIndex* hash =
        cpSpaceHashNew(cell, cells, reinterpret_cast<cpSpatialIndexBBFunc>(cpShapeGetBB), nullptr);
    cpSpatialIndex* old = target->staticShapes;
    target->dynamicShapes->staticIndex = hash;
    hash->dynamicIndex = target->dynamicShapes;
    old->dynamicIndex = nullptr;
    cpSpatialIndexFree(old);
    target->staticShapes = hash;
}

// The plain program: the shapes added one by one and the static tree
// optimised once they are in, the game's sleep thresholds, the library's own
// velocity update, positions read back each frame.
class PlainWorld {
  public:
    PlainWorld(const std::vector<cpShape*>& tiles, const std::vector<SoldierHostController*>& soldiers) {
        space_ = cpSpaceNew();
        cpSpaceSetIterations(space_, PhysicsManager::kIterations);
        cpSpaceSetGravity(space_, soldiers.front()->getGravity());
        cpSpaceSetDamping(space_, soldiers.front()->getDamping());
        cpSpaceSetSleepTimeThreshold(space_, PhysicsManager::kSleepTime);
        cpSpaceSetIdleSpeedThreshold(space_, PhysicsManager::kIdleSpeed);
        cpCollisionHandler* handler =
            cpSpaceAddCollisionHandler(space_, kCollisionTile, kCollisionLocalSoldier);
        handler->postSolveFunc = [](cpArbiter* arb, cpSpace*, cpDataPointer) {
            CP_ARBITER_GET_BODIES(arb, tile, body);
            (void)tile;
            *static_cast<char*>(cpBodyGetUserData(body)) = 1;
        };
        cpBody* ground = cpSpaceGetStaticBody(space_);
        for (cpShape* tile : tiles) {
            std::vector<cpVect> vertices;
            for (int i = 0; i < cpPolyShapeGetCount(tile); ++i)
                vertices.push_back(cpPolyShapeGetVert(tile, i));
            cpShape* copy = cpPolyShapeNew(ground, static_cast<int>(vertices.size()), vertices.data(),
                                           cpTransformIdentity, 0.0);
            copyProperties(tile, copy);
            cpSpaceAddShape(space_, copy);
        }
        cpBBTreeOptimize(space_->staticShapes);
        touched_.assign(soldiers.size(), 0);
        for (size_t i = 0; i < soldiers.size(); ++i) {
            cpBody* from = soldiers[i]->getBody();
            cpBody* body = cpSpaceAddBody(space_, cpBodyNew(cpBodyGetMass(from), cpBodyGetMoment(from)));
            cpBodySetPosition(body, cpBodyGetPosition(from));
            cpBodySetUserData(body, &touched_[i]);
            cpShape* box = soldiers[i]->getBoxShape();
            std::vector<cpVect> vertices;
            for (int k = 0; k < cpPolyShapeGetCount(box); ++k) vertices.push_back(cpPolyShapeGetVert(box, k));
            cpShape* boxCopy = cpPolyShapeNew(body, static_cast<int>(vertices.size()), vertices.data(),
                                              cpTransformIdentity, 0.0);
            copyProperties(box, boxCopy);
            cpSpaceAddShape(space_, boxCopy);
            cpShape* head = soldiers[i]->getHeadShape();
            cpShape* headCopy =
                cpCircleShapeNew(body, cpCircleShapeGetRadius(head), cpCircleShapeGetOffset(head));
            copyProperties(head, headCopy);
            cpSpaceAddShape(space_, headCopy);
            bodies_.push_back(body);
        }
        poses_.resize(bodies_.size());
        steering_.resize(bodies_.size());
    }
    ~PlainWorld() {
        std::vector<cpShape*> shapes;
        cpSpaceEachShape(
            space_,
            [](cpShape* shape, void* all) { static_cast<std::vector<cpShape*>*>(all)->push_back(shape); },
            &shapes);
        for (cpShape* shape : shapes) {
            cpSpaceRemoveShape(space_, shape);
            cpShapeFree(shape);
        }
        for (cpBody* body : bodies_) {
            cpSpaceRemoveBody(space_, body);
            cpBodyFree(body);
        }
        cpSpaceFree(space_);
    }
    PlainWorld(const PlainWorld&) = delete;
    PlainWorld& operator=(const PlainWorld&) = delete;

    // One frame; returns the number of bodies that touched a tile.
    int frame(const Course& course, int frameIndex, int& escapes, int& hits, bool tilesOnly) {
        for (size_t i = 0; i < bodies_.size(); ++i) steering_[i].steer(bodies_[i], course, i, escapes);
        std::fill(touched_.begin(), touched_.end(), 0);
        for (int i = 0; i < PhysicsManager::kIterations; ++i)
            cpSpaceStep(space_, static_cast<double>(kFrame) / PhysicsManager::kIterations);
        for (size_t i = 0; i < bodies_.size(); ++i)
            poses_[i] = {cpBodyGetPosition(bodies_[i]), cpBodyGetAngle(bodies_[i])};
        const Clock::time_point queries = Clock::now();
        hits += runQueries(chipmunkQuery, space_, bodies_, frameIndex, tilesOnly);
        queryTime_ += microseconds(Clock::now() - queries);
        int touching = 0;
        for (char t : touched_) touching += t ? 1 : 0;
        return touching;
    }

    // Microseconds spent in the queries since the last reset.
    double getQueryTime() const { return queryTime_; }
    void resetQueryTime() { queryTime_ = 0; }

  private:
    static void copyProperties(cpShape* from, cpShape* to) {
        cpShapeSetCollisionType(to, cpShapeGetCollisionType(from));
        cpShapeSetFilter(to, cpShapeGetFilter(from));
        cpShapeSetElasticity(to, cpShapeGetElasticity(from));
        cpShapeSetFriction(to, cpShapeGetFriction(from));
    }

    struct Pose {
        cpVect position;
        cpFloat angle;
    };
    cpSpace* space_ = nullptr;
    std::vector<cpBody*> bodies_;
    std::vector<Pose> poses_;
    std::vector<Steering> steering_;
    std::vector<char> touched_;
    double queryTime_ = 0;
};

}  // namespace

static void BM_MatchStepBesidePlainChipmunk(benchmark::State& state) {
    eng::FileUtils::sharedFileUtils()->setResourceDirectory("sd");
    const int soldierCount = static_cast<int>(state.range(0));
    const int index = static_cast<int>(state.range(1));
    const bool tilesOnly = state.range(2) != 0;
    Match match;
    PhysicsManager* physics = &match.createPhysics();
    if (index == 2) useStaticHash(space, 64.0, 3000);
    MapManager* map = &match.createMap(kLargestMap);
    if (!map->isLoaded() || !map->getPlayerSpawnPoints() || map->getPlayerSpawnPoints()->count() == 0) {
        state.SkipWithError("map missing");
        return;
    }
    if (index == 1) {
        // Undo the rebalancing: the tree as built tile by tile.
        const std::vector<cpShape*> tiles = tilesInMapOrder(space);
        for (cpShape* tile : tiles) cpSpaceRemoveShape(space, tile);
        for (cpShape* tile : tiles) cpSpaceAddShape(space, tile);
    }
    Course course;
    for (eng::Ref* object : *map->getPlayerSpawnPoints())
        course.points.push_back(MapManager::objectLocation(static_cast<eng::Dictionary*>(object)));
    const eng::Size size = map->getMap()->getContentSize();
    course.bounds = cpBBNew(0, 0, size.width, size.height);

    std::vector<eng::RefPtr<SoldierHostController>> soldiers;
    std::vector<SoldierHostController*> plainSoldiers;
    std::vector<cpBody*> bodies;
    for (int i = 0; i < soldierCount; ++i) {
        SoldierHostController* soldier = SoldierHostController::create();
        soldiers.emplace_back(soldier);
        plainSoldiers.push_back(soldier);
        cpBodySetPosition(soldier->getBody(), course.points[static_cast<size_t>(i) % course.points.size()]);
        soldier->addBodyShape();
        bodies.push_back(soldier->getBody());
    }
    PlainWorld plain(tilesInMapOrder(space), plainSoldiers);
    std::vector<Steering> steering(bodies.size());

    // Both worlds settle first: the soldiers come down onto the floors.
    int escapesWhileSettling = 0, hitsWhileSettling = 0;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        for (size_t k = 0; k < bodies.size(); ++k)
            steering[k].steer(bodies[k], course, k, escapesWhileSettling);
        physics->updateStep(kFrame);
        for (const auto& soldier : soldiers) soldier->latchContacts();
        plain.frame(course, i, escapesWhileSettling, hitsWhileSettling, tilesOnly);
    }

    double gameTime = 0, plainTime = 0, gameQueryTime = 0;
    plain.resetQueryTime();
    long soldierFrames = 0, gameTouching = 0, plainTouching = 0;
    int gameEscapes = 0, plainEscapes = 0, gameHits = 0, plainHits = 0;
    int frame = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (size_t i = 0; i < bodies.size(); ++i) steering[i].steer(bodies[i], course, i, gameEscapes);
        physics->updateStep(kFrame);
        const Clock::time_point queries = Clock::now();
        gameHits += runQueries(segmentQueryFirst, space, bodies, frame, tilesOnly);
        gameQueryTime += microseconds(Clock::now() - queries);
        for (const auto& soldier : soldiers) {
            gameTouching += soldier->getNewContact() ? 1 : 0;
            soldier->latchContacts();
        }
        const Clock::time_point middle = Clock::now();
        plainTouching += plain.frame(course, frame, plainEscapes, plainHits, tilesOnly);
        const Clock::time_point end = Clock::now();
        gameTime += microseconds(middle - start);
        plainTime += microseconds(end - middle);
        soldierFrames += soldierCount;
        ++frame;
    }
    if (frame >= kWarmUpFrames && gameTouching == 0) state.SkipWithError("no soldier touched a tile");
    state.counters["game_us"] = gameTime / frame;
    state.counters["plain_us"] = plainTime / frame;
    state.counters["ratio"] = plainTime > 0 ? gameTime / plainTime : 0;
    state.counters["game_queries_us"] = gameQueryTime / frame;
    state.counters["plain_queries_us"] = plain.getQueryTime() / frame;
    state.counters["contact_share"] = static_cast<double>(gameTouching) / static_cast<double>(soldierFrames);
    state.counters["plain_contact_share"] =
        static_cast<double>(plainTouching) / static_cast<double>(soldierFrames);
    state.counters["put_back"] = gameEscapes;
    state.counters["query_hits"] = static_cast<double>(gameHits) / frame;
    state.counters["plain_query_hits"] = static_cast<double>(plainHits) / frame;
    for (const auto& soldier : soldiers) soldier->removeBodyShape();
    soldiers.clear();
    eng::AutoreleasePool::sharedPool()->clear();
}
BENCHMARK(BM_MatchStepBesidePlainChipmunk)
    ->ArgNames({"soldiers", "static_index", "tile_queries_only"})
    ->Args({12, 0, 0})
    ->Args({12, 0, 1})
    ->Args({12, 1, 0})
    ->Args({12, 2, 0})
    ->Unit(benchmark::kMicrosecond);
