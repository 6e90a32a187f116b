// Match screens drawn off screen: the health bar is drawn in its tint as
// long as its percent says, the power bar likewise, a feed line leaves its
// colour where the feed sits, the results screen darkens the screen under
// its coloured lines and matches its reference picture, and a lit radar
// arrow shows on its circle towards its target and nowhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "OffscreenFrame.h"
#include "ReferencePicture.h"
#include "ScreensTestSupport.h"
#include "engine/Dictionary.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "modes/screens/HeartMeter.h"
#include "modes/screens/PostGameScreen.h"
#include "modes/screens/Radar.h"
#include "modes/screens/TextEventLayer.h"
#include "network/NetworkManager.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "world/CollisionObject.h"
#include "world/DroneGlobals.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

class MeterPictureTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        renderer_ = picture::startOffscreenFrame(kWidth, kHeight);
        ASSERT_TRUE(renderer_);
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
    // How many pixels of a scene rectangle pass the test.
    template <class Test>
    static int count(const eng::Image& frame, int left, int bottom, int right, int top, Test test) {
        int n = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x)
                if (test(frame.getPixel(x, kHeight - 1 - y))) ++n;
        return n;
    }
    static bool yellow(const eng::Color4B& p) { return p.r > 150 && p.g > 150 && p.b < 90; }
    static bool green(const eng::Color4B& p) { return p.g > 150 && p.r < 90 && p.b < 90; }
    static bool red(const eng::Color4B& p) { return p.r > 150 && p.g < 90 && p.b < 90; }
    static bool white(const eng::Color4B& p) { return p.r > 180 && p.g > 180 && p.b > 180; }
    static bool dark(const eng::Color4B& p) { return p.r < 70 && p.g < 70 && p.b < 70; }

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

// The local player won with two kills: the results screen as the lobby shows it.
TEST_F(MeterPictureTest, TheResultsScreenDarkensTheScreenUnderItsColouredLines) {
    NetworkManager network;
    NetworkManager::setSharedNetworkManager(&network);
    network.setLocalPeerID("me");
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    keeper->addPlayerScore("ACE", "me", 0);
    keeper->addPlayerScore("RUNNER", "p2", 0);
    keeper->addKill("me", "p2", true);
    keeper->addKill("me", "p2", true);
    keeper->openAward();
    scene_ = eng::Scene::create();
    PostGameScreen* screen = PostGameScreen::create();
    ASSERT_TRUE(screen);
    screen->setPosition(eng::Point(kWidth / 2, kHeight / 2));
    scene_->addChild(screen);
    screen->showResult(kPostGameCompleted);
    ASSERT_EQ(screen->getExperienceLine()->getString(), "EXP EARNED: 17");
    const eng::Image frame = draw("results-screen");
    NetworkManager::setSharedNetworkManager(nullptr);
    picture::expectMatchesReference(frame, "results-screen");

    // The backdrop covers the screen, corners included.
    for (const auto& corner : {eng::Point(3, 3), eng::Point(kWidth - 4, 3), eng::Point(3, kHeight - 4),
                               eng::Point(kWidth - 4, kHeight - 4)})
        EXPECT_TRUE(dark(at(frame, corner.x, corner.y))) << corner.x << "," << corner.y;
    // Lines start at the panel's centre and run right: experience (yellow) 80 below it,
    // the kill bonus (green) 45 below, the winner (white) 24 above and to the left.
    EXPECT_GT(count(frame, 240, 72, 420, 89, yellow), 40);
    EXPECT_EQ(count(frame, 0, 72, 236, 89, yellow), 0);
    EXPECT_GT(count(frame, 240, 109, 400, 122, green), 20);
    EXPECT_GT(count(frame, 30, 177, 200, 192, white), 20);
    // No yellow line above the experience and battle-point lines but the score list's.
    EXPECT_EQ(count(frame, 240, 125, kWidth, kHeight, yellow), 0);
}

namespace {

// A drone far to the right of the view, standing still.
class StillTarget : public CollisionObject {
  public:
    static StillTarget* create(cpVect at) {
        StillTarget* t = eng::createObject<StillTarget>();
        t->at_ = at;
        return t;
    }
    cpVect getBodyPosition() override { return at_; }

  private:
    cpVect at_ = cpvzero;
};

}  // namespace

TEST_F(MeterPictureTest, ALitRadarArrowShowsOnItsCircleTowardsItsTarget) {
    const eng::Size savedScreen = screenSize;
    screenSize = eng::Size(kWidth, kHeight);
    centerPoint = eng::Point(2000, 2000);
    eng::RefPtr<eng::Dictionary> drones(eng::Dictionary::create());
    allEnemies = drones.get();
    drones->setObject(StillTarget::create(cpv(2600, 2000)), "hawk");
    scene_ = eng::Scene::create();
    Radar* radar = Radar::create();
    ASSERT_TRUE(radar);
    scene_->addChild(radar);
    radar->addAlert("hawk");
    // Two frames: the first turns the arrow towards its target, the second places it on the circle.
    radar->updateStep(1.0f / 60);
    eng::RefPtr<eng::String> shooter(eng::String::create("hawk"));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::RadarAlert,
                                                                          shooter.get());
    radar->updateStep(1.0f / 60);
    const eng::Image frame = draw("radar-arrow");
    allEnemies = nullptr;
    screenSize = savedScreen;
    centerPoint = eng::Point();

    // To the right: on the circle of 3/8 of the height (120) right of the centre.
    EXPECT_GT(count(frame, 340, 145, 380, 175, red), 60);
    EXPECT_EQ(count(frame, 0, 0, 320, kHeight, red), 0);
    EXPECT_EQ(count(frame, 390, 0, kWidth, kHeight, red), 0);
}

}  // namespace
