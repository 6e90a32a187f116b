// The full world step of a match, headless, on the largest multiplayer map
// ("2highTower_new.tmx", 60 x 60 tiles) with the local soldier flying from
// spawn point to spawn point on his jet pack, the stick pushed towards the
// next one: physics, the soldier's step, sight, map areas, camera. The
// counters say how often he touched the map's tiles and how many frames he
// spent outside the map (it should be none); with no contact at all the
// benchmark fails rather than time an empty sky.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Number.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "modes/screens/HUD.h"
#include "shell/SharedGlobals.h"
#include "soldier/Joypad.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/MapManager.h"
#include "world/WorldGlobals.h"
#include "world/match/Stage.h"

static void BM_MatchStepWithTheSoldierFlyingBetweenSpawns(benchmark::State& state) {
    eng::FileUtils::sharedFileUtils()->setResourceDirectory("sd");
    eng::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("menuTexture.plist");
    eng::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("partsTexture.plist");
    gameType = 4;
    mapType = 3;
    hostMapName = "High Tower";
    // The launch's map table, as far as this map goes.
    if (!multiplayerMaps) {
        multiplayerMaps = eng::Dictionary::create();
        eng::RefCounting::retain(multiplayerMaps);
    }
    eng::Array* record = eng::Array::create();
    record->addObject(eng::String::create("2highTower_new.tmx"));
    record->addObject(eng::String::create("bg_new.png"));
    record->addObject(eng::Float::create(1.0f));
    record->addObject(eng::Integer::create(100));
    multiplayerMaps->setObject(record, hostMapName);
    PAUSED = false;
    eng::RefPtr<Stage> stage(Stage::create());
    if (!stage || !hostSoldier || !stage->getHud() || !stage->getHud()->getJoypad()) {
        state.SkipWithError("no match");
        return;
    }
    Joypad* joypad = stage->getHud()->getJoypad();
    std::vector<cpVect> course;
    if (eng::Array* spawns = mapManager ? mapManager->getPlayerSpawnPoints() : nullptr) {
        for (eng::Ref* object : *spawns)
            course.push_back(MapManager::objectLocation(static_cast<eng::Dictionary*>(object)));
    }
    if (course.size() < 2) {
        state.SkipWithError("no spawn points to fly between");
        return;
    }
    const eng::Size size = mapManager->getMap()->getContentSize();
    const cpBB bounds = cpBBNew(0, 0, size.width, size.height);
    const float frame = 1.0f / 60;
    constexpr int kFramesPerTarget = 300;
    constexpr float kStick = 35;
    size_t target = 1;
    long frames = 0, touching = 0, outside = 0;
    for (auto _ : state) {
        const cpVect at = hostSoldier->getBodyPosition();
        cpVect to = cpvsub(course[target], at);
        if (cpvlength(to) < 48 || frames % kFramesPerTarget == kFramesPerTarget - 1) {
            target = (target + 1) % course.size();
            to = cpvsub(course[target], at);
        }
        // The stick points at the target, flying when it lies above him.
        if (frames % 6 == 0) {
            const cpVect push = cpvmult(cpvnormalize(cpvadd(to, cpv(0, 1e-3))), kStick);
            joypad->cancelTouches();
            stage->touchBeganHandler(
                joypad->getMoveCentre() + eng::Point(static_cast<float>(push.x), static_cast<float>(push.y)),
                1);
        }
        hostSoldier->setThrust(to.y > 0);
        if (hostSoldier->getPower() < 20) hostSoldier->setPower(100);
        stage->updateStep(frame);
        touching += hostSoldier->getContact() ? 1 : 0;
        outside += cpBBContainsVect(bounds, hostSoldier->getBodyPosition()) ? 0 : 1;
        eng::AutoreleasePool::sharedPool()->clear();
        ++frames;
    }
    if (frames > 600 && touching == 0) state.SkipWithError("the soldier never touched a tile");
    state.counters["contact_share"] = static_cast<double>(touching) / static_cast<double>(frames);
    state.counters["frames_outside"] = static_cast<double>(outside);
    stage.reset();
    eng::AutoreleasePool::sharedPool()->clear();
    eng::Director::purgeSharedDirector();
    eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
    eng::AutoreleasePool::sharedPool()->clear();
}
BENCHMARK(BM_MatchStepWithTheSoldierFlyingBetweenSpawns)->Unit(benchmark::kMicrosecond);
