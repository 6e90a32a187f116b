// Off-screen drawing cost of a match-sized frame: 500 sprites cut from one
// generated sheet, through the software renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace {

// A 256x256 sheet of 16 frames of 64x64, each its own colour.
eng::Texture2D* makeSheet() {
    eng::Image sheet;
    sheet.initWithSize(256, 256);
    for (int i = 0; i < 16; ++i) {
        // Red runs from 40 to 235 and green from 215 down to 20, so both stay within a byte. Frame
        // 5 lands in column 1, row 1, at (64, 64), with red 105 and green 150.
        const auto c = static_cast<uint8_t>(40 + i * 13);
        sheet.fillRect((i % 4) * 64, (i / 4) * 64, 64, 64,
                       eng::Color4B{c, static_cast<uint8_t>(255 - c), 128, 255});
    }
    return eng::TextureCache::sharedTextureCache()->addImage(sheet, "bench-sheet");
}

void BM_FrameOf500SheetSprites(benchmark::State& state) {
    auto renderer = eng::SdlRenderer::createOffscreen(480, 320);
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    auto* view = eng::GLView::sharedGLView();
    view->setFrameSize(480, 320);
    // Frame and design size are equal, so a point is a pixel.
    view->setDesignResolutionSize(480, 320, eng::ResolutionPolicy::FixedHeight);
    eng::Texture2D* sheet = makeSheet();
    eng::RefPtr<eng::Node> scene(eng::Node::create());
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithTexture(sheet, 500);
    scene->addChild(batch);
    for (int i = 0; i < 500; ++i) {
        const int frame = i % 16;
        auto* sprite = eng::Sprite::createWithTexture(
            sheet,
            eng::Rect(static_cast<float>((frame % 4) * 64), static_cast<float>((frame / 4) * 64), 64, 64));
        // The x pattern repeats after 480 sprites and the y pattern after 320, so no two of the
        // 500 share a position. Sprite 10 sits at (370, 210).
        sprite->setPosition(static_cast<float>((i * 37) % 480), static_cast<float>((i * 53) % 320));
        sprite->setRotation(static_cast<float>(i % 360));
        // Four scales from 0.25 to 0.55 draw the 64-pixel frames 16 to about 35 pixels wide.
        sprite->setScale(0.25f + static_cast<float>(i % 4) * 0.1f);
        sprite->setColor(eng::Color3B{255, static_cast<uint8_t>(i % 256), 255});
        batch->addChild(sprite);
    }
    // Emptied before the loop, so the set-up's leftovers are not released during a timed frame.
    // The RefPtr keeps the scene.
    eng::AutoreleasePool::sharedPool()->clear();
    for (auto _ : state) {
        renderer->beginFrame();
        scene->visit(renderer.get());
        renderer->endFrame();
    }
    state.counters["draw_calls"] = renderer->getDrawCallCount();
    // The scene lets go of its sprites before the texture cache is purged, and the renderer, a
    // local, outlives both.
    scene.reset();
    eng::TextureCache::purgeSharedTextureCache();
    eng::GLView::purgeSharedGLView();
}

}  // namespace

BENCHMARK(BM_FrameOf500SheetSprites)->Unit(benchmark::kMillisecond);
