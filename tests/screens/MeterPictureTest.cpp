// The meters and a feed line drawn off screen: the health bar is drawn in
// its tint as long as its percent says, the power bar likewise, and a feed
// line leaves its colour where the feed sits.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScreensTestSupport.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "modes/screens/HeartMeter.h"
#include "modes/screens/TextEventLayer.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

class MeterPictureTest : public ScreensTest {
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
        eng::Director* director = eng::Director::sharedDirector();
        director->setContentScaleFactor(1);
        director->setRenderer(renderer_.get());
        ASSERT_TRUE(
            eng::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("menuTexture.plist"));
    }
    void TearDown() override {
        scene_.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        eng::Director::sharedDirector()->setRenderer(nullptr);
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
        ScreensTest::TearDown();
    }
    eng::Image draw(const char* keepAs) {
        renderer_->beginFrame();
        scene_->visit(renderer_.get());
        renderer_->endFrame();
        std::filesystem::create_directories(KV2_TEST_DATA_DIR);
        renderer_->saveFrameAsPng(std::string(KV2_TEST_DATA_DIR) + "/" + keepAs + ".png");
        return renderer_->readPixels();
    }
    // The pixel at a point of the scene (origin bottom left).
    static eng::Color4B at(const eng::Image& frame, float x, float y) {
        return frame.getPixel(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
    }

    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::RefPtr<eng::Scene> scene_;
};

TEST_F(MeterPictureTest, BarsAreDrawnAsLongAsTheirPercent) {
    scene_ = eng::Scene::create();
    HeartMeter* meter = HeartMeter::create();
    ASSERT_TRUE(meter);
    const eng::Point origin(240, 160);
    meter->setPosition(origin);
    meter->setScale(2);
    scene_->addChild(meter);
    meter->setMeters(50, 100);
    const eng::Image frame = draw("heart-meter");
    // Bars start at x -38 of the meter and run 36.5 (health) and 73 (power) long.
    const float left = origin.x - 38 * 2;
    const eng::Color4B health = at(frame, left + 36.5f, origin.y + 9 * 2);
    const eng::Color4B healthPast = at(frame, left + 36.5f * 2 + 20, origin.y + 9 * 2);
    const eng::Color4B power = at(frame, left + 73 * 2 - 10, origin.y - 6 * 2);
    EXPECT_GT(health.r, 100);
    EXPECT_LT(health.g, 60);
    EXPECT_GT(health.b, 100);
    EXPECT_FALSE(healthPast.r > 100 && healthPast.g < 60 && healthPast.b > 100);
    EXPECT_LT(power.r, 60);
    EXPECT_GT(power.b, 100);
}

TEST_F(MeterPictureTest, AFeedLineLeavesItsColourWhereTheFeedSits) {
    scene_ = eng::Scene::create();
    TextEventLayer* feed = TextEventLayer::create();
    feed->setPosition(eng::Point(240, 160));
    feed->setScale(2);
    scene_->addChild(feed);
    feed->addTextEvent("YOU KILLED RAMBO", {50, 200, 50}, 5);
    feed->updateStep(0.01f);
    const eng::Image frame = draw("feed-line");
    int green = 0;
    for (int y = 140; y < 180; ++y)
        for (int x = 140; x < 340; ++x) {
            const eng::Color4B p = frame.getPixel(x, kHeight - 1 - y);
            if (p.g > 120 && p.r < 100 && p.b < 100) ++green;
        }
    EXPECT_GT(green, 50);
    int elsewhere = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const eng::Color4B p = frame.getPixel(x, kHeight - 1 - y);
            if (p.g > 120 && p.r < 100 && p.b < 100) ++elsewhere;
        }
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
