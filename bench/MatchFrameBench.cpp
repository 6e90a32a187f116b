// Drawing a quiet scene: one 960 x 640 match frame off-screen through the
// software renderer (the background, the map areas at the match zoom, the one
// soldier standing, the HUD), drawn again and again without a step. The
// argument 1 is the renderer as it draws; 0 draws every batch as triangles
// and clears every frame (the way it drew before its rectangle copies). The
// busy frame, stepped and drawn, is BM_BusyMatchFrameSteppedAndDrawnOffscreen.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Number.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "world/WorldGlobals.h"
#include "world/match/Stage.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;

void prepareMatch() {
    auto* view = eng::GLView::sharedGLView();
    view->setFrameSize(kWidth, kHeight);
    view->setDesignResolutionSize(480, 320, eng::ResolutionPolicy::FixedHeight);
    eng::Director* director = eng::Director::sharedDirector();
    director->setContentScaleFactor(1);
    screenSize = director->getWinSize();
    eng::FileUtils::sharedFileUtils()->setResourceDirectory("sd");
    eng::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("menuTexture.plist");
    eng::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("partsTexture.plist");
    gameType = 4;
    mapType = 3;
    hostMapName = "High Tower";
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
}

void endMatch() {
    eng::AutoreleasePool::sharedPool()->clear();
    eng::Director::purgeSharedDirector();
    eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
    eng::TextureCache::purgeSharedTextureCache();
    eng::GLView::purgeSharedGLView();
    eng::AutoreleasePool::sharedPool()->clear();
}

}  // namespace

static void BM_OffscreenQuietSceneDraw(benchmark::State& state) {
    auto renderer = eng::SdlRenderer::createOffscreen(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    prepareMatch();
    renderer->setRectangleCopies(state.range(0) != 0);
    eng::Director::sharedDirector()->setRenderer(renderer.get());
    {
        eng::RefPtr<eng::Scene> scene(eng::Scene::create());
        Stage* stage = Stage::create();
        if (!stage || !hostSoldier) {
            state.SkipWithError("no match");
            endMatch();
            return;
        }
        scene->addChild(stage);
        // The camera and the zoom settle on the soldier.
        for (int i = 0; i < 180; ++i) stage->updateStep(1.0f / 60);
        eng::AutoreleasePool::sharedPool()->clear();
        for (auto _ : state) {
            renderer->beginFrame();
            scene->visit(renderer.get());
            renderer->endFrame();
        }
        state.counters["batches"] = renderer->getDrawCallCount();
        state.counters["scaled_copies"] = static_cast<double>(renderer->getScaledCopyCount());
        scene->removeAllChildren();
    }
    eng::Director::sharedDirector()->setRenderer(nullptr);
    endMatch();
}
BENCHMARK(BM_OffscreenQuietSceneDraw)->ArgName("copies")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
