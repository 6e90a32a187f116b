// A screen not built yet, drawn off screen: its one line, centred on black
// and whole on the screen, as the stored reference shows it.
#include <gtest/gtest.h>

#include <memory>

#include "ReferencePicture.h"
#include "ScreensTestSupport.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/TextureCache.h"
#include "frontend/GameTypeLayer.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

class StandInPictureTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        eng::Director::purgeSharedDirector();
        eng::GLView::purgeSharedGLView();
        renderer_ = eng::SdlRenderer::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer_);
        eng::GLView* view = eng::GLView::sharedGLView();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FixedHeight);
        eng::Director::sharedDirector()->setContentScaleFactor(1);
        eng::Director::sharedDirector()->setRenderer(renderer_.get());
    }
    void TearDown() override {
        eng::AutoreleasePool::sharedPool()->clear();
        eng::TextureCache::purgeSharedTextureCache();
        eng::Director::sharedDirector()->setRenderer(nullptr);
        eng::Director::purgeSharedDirector();
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
        ScreensTest::TearDown();
    }
    std::unique_ptr<eng::SdlRenderer> renderer_;
};

TEST_F(StandInPictureTest, TheGameTypeMenuSaysInOneLineWhatItWillBe) {
    eng::RefPtr<eng::Scene> scene(GameTypeLayer::scene());
    ASSERT_TRUE(scene);
    renderer_->beginFrame();
    scene->visit(renderer_.get());
    renderer_->endFrame();
    const eng::Image frame = renderer_->readPixels();
    // Lit pixels only on the line's band across the middle.
    int lit = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const eng::Color4B p = frame.getPixel(x, y);
            if (p.r + p.g + p.b < 200) continue;
            ++lit;
            // The whole line fits the screen: nothing at its edges.
            if (y < kHeight / 2 - 16 || y > kHeight / 2 + 16 || x < 8 || x >= kWidth - 8) ++outside;
        }
    EXPECT_GT(lit, 300);
    EXPECT_EQ(outside, 0);
    picture::expectMatchesReference(frame, "stand-in-game-type");
}

}  // namespace
