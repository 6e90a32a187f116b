// The full world step of a match, headless, on the largest multiplayer map
// ("2highTower_new.tmx", 60 x 60 tiles) with the local soldier flying about
// on his jet pack: physics, the soldier's step, sight, map areas, camera.
#include <benchmark/benchmark.h>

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
#include "world/WorldGlobals.h"
#include "world/match/Stage.h"

static void BM_MatchStepWithTheSoldierFlying(benchmark::State& state) {
    eng::FileUtils::sharedFileUtils()->setResourceDirectory("sd");
    eng::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("menuTexture.plist");
    eng::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("partsTexture.plist");
    gameType = 4;
    mapType = 3;
    hostMapName = "High Tower";
    // The launch's map table, as far as this map goes.
    if (!multiplayerMaps) {
        multiplayerMaps = eng::Dictionary::create();
        multiplayerMaps->retain();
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
    const float frame = 1.0f / 60;
    int frames = 0;
    for (auto _ : state) {
        // Circles the stick so he flies about; the tank is topped up before it runs dry.
        const int phase = (frames / 90) % 4;
        const eng::Point pushes[] = {{0, 35}, {30, 20}, {0, 35}, {-30, 20}};
        if (frames % 90 == 0) {
            joypad->cancelTouches();
            stage->touchBeganHandler(joypad->getMoveCentre() + pushes[phase], 1);
        }
        hostSoldier->setThrust(true);
        if (hostSoldier->getPower() < 20) hostSoldier->setPower(100);
        stage->updateStep(frame);
        eng::AutoreleasePool::sharedPool()->clear();
        ++frames;
    }
    stage.reset();
    eng::AutoreleasePool::sharedPool()->clear();
    eng::Director::purgeSharedDirector();
    eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
    eng::AutoreleasePool::sharedPool()->clear();
}
BENCHMARK(BM_MatchStepWithTheSoldierFlying)->Unit(benchmark::kMicrosecond);
