// Figures for the match world: the physics and map part of the world step on
// the largest multiplayer map ("2highTower_new.tmx", 60 x 60 tiles) with
// loose items bouncing on it, and the map load with its tile shapes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"
#include "world/match/Match.h"

namespace {

constexpr const char* kLargestMap = "2highTower_new.tmx";

void useAssets() {
    eng::FileUtils::sharedFileUtils()->setResourceDirectory("sd");
}

void gravityOnly(cpBody* body, cpVect, cpFloat damping, cpFloat dt) {
    cpBodyUpdateVelocity(body, cpv(0, -300), damping, dt);
}

}  // namespace

static void BM_WorldPhysicsAndMapStep(benchmark::State& state) {
    useAssets();
    Match match;
    PhysicsManager* physics = &match.createPhysics();
    MapManager* map = &match.createMap(kLargestMap);
    if (!map->isLoaded()) {
        state.SkipWithError("map missing");
        return;
    }
    // Second argument 0: the same load with sleeping switched off.
    if (state.range(1) == 0) cpSpaceSetSleepTimeThreshold(space, INFINITY);
    const eng::Size content = map->getMap()->getContentSize();
    std::vector<cpBody*> bodies;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, cpMomentForCircle(1, 0, 8, cpvzero)));
        cpBodySetPosition(body,
                          cpv(200 + (i * 97) % static_cast<int>(content.width - 400), content.height - 200));
        cpBodySetVelocityUpdateFunc(body, gravityOnly);
        cpShape* shape = cpSpaceAddShape(space, cpCircleShapeNew(body, 8, cpvzero));
        setShapeCollision(shape, kCollisionLooseItem);
        cpShapeSetElasticity(shape, 0.5);
        bodies.push_back(body);
    }
    double t = 0;
    for (auto _ : state) {
        physics->updateStep(1.0f / 60);
        t += 1.0 / 60;
        // The camera sweeps across the map.
        const cpVect corner = cpv(std::fmod(t * 200, content.width), std::fmod(t * 90, content.height));
        map->updateVisibleTiles(corner, 1.0f);
    }
    eng::AutoreleasePool::sharedPool()->clear();
}
BENCHMARK(BM_WorldPhysicsAndMapStep)
    ->ArgNames({"items", "sleep"})
    ->Args({0, 1})
    ->Args({50, 1})
    ->Args({50, 0});

static void BM_LoadLargestMap(benchmark::State& state) {
    useAssets();
    for (auto _ : state) {
        {
            Match match;
            match.createPhysics();
            benchmark::DoNotOptimize(match.createMap(kLargestMap).isLoaded());
        }
        eng::AutoreleasePool::sharedPool()->clear();
    }
}
BENCHMARK(BM_LoadLargestMap)->Unit(benchmark::kMillisecond);
