// A 960 x 640 match frame on the largest map drawn off screen twice: with the
// renderer's fast paths (rectangle copies pre-scaled to the zoom, opaque
// texels unblended, no clear under a covering background) and with every
// batch drawn as blended triangles over a cleared frame. The pictures must
// agree but for a small share of pixels (the seams the triangles leave
// between tiles). And the HUD of an online match over its world: the match
// clock, the health bar in its tint and a lit radar arrow pointing at an
// opponent off screen, the whole frame matching its reference picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "OffscreenFrame.h"
#include "RecordingNetwork.h"
#include "ReferencePicture.h"
#include "WorldTestSupport.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/LabelAtlas.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "modes/MultiplayerStage.h"
#include "modes/screens/HUD.h"
#include "modes/screens/Radar.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierRemoteController.h"
#include "world/WorldGlobals.h"
#include "world/match/Stage.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;

class MatchPictureTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        renderer_ = picture::startOffscreenFrame(kWidth, kHeight, 480, 320);
        ASSERT_TRUE(renderer_);
        eng::Director* director = eng::Director::sharedDirector();
        screenSize = director->getWinSize();
        eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
        ASSERT_TRUE(frames->addSpriteFramesWithFile("menuTexture.plist"));
        ASSERT_TRUE(frames->addSpriteFramesWithFile("partsTexture.plist"));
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
    void TearDown() override {
        scene_.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        eng::Director::sharedDirector()->setRenderer(nullptr);
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
        WorldTest::TearDown();
    }

    std::vector<eng::Color4B> drawFrame(bool fastPaths, const char* keepAs) {
        renderer_->setRectangleCopies(fastPaths);
        renderer_->beginFrame();
        scene_->visit(renderer_.get());
        renderer_->endFrame();
        std::filesystem::create_directories(KV2_TEST_DATA_DIR);
        renderer_->saveFrameAsPng(std::string(KV2_TEST_DATA_DIR) + "/" + keepAs + ".png");
        const eng::Image frame = renderer_->readPixels();
        std::vector<eng::Color4B> pixels;
        pixels.reserve(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x) pixels.push_back(frame.getPixel(x, y));
        return pixels;
    }

    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::RefPtr<eng::Scene> scene_;
};

TEST_F(MatchPictureTest, FastPathsDrawTheSamePictureAsBlendedTriangles) {
    scene_ = eng::Scene::create();
    Stage* stage = Stage::create();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(hostSoldier, nullptr);
    scene_->addChild(stage);
    // The camera and the zoom settle on the soldier.
    for (int i = 0; i < 180; ++i) stage->updateStep(1.0f / 60);
    eng::AutoreleasePool::sharedPool()->clear();

    const std::vector<eng::Color4B> slow = drawFrame(false, "match-triangles");
    const std::vector<eng::Color4B> fast = drawFrame(true, "match-fast-paths");
    ASSERT_EQ(slow.size(), static_cast<size_t>(kWidth) * kHeight);
    ASSERT_EQ(fast.size(), slow.size());
    EXPECT_GT(renderer_->getScaledCopyCount(), 0u) << "the fast frame copies pre-scaled rectangles";
    // The triangles of the software renderer land up to two pixels off where
    // their corners say (the copies land where they say), so each pixel is
    // matched within two pixels of its place.
    constexpr int kShift = 2;
    constexpr int kTolerance = 24;
    auto difference = [](const eng::Color4B& a, const eng::Color4B& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    size_t differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const eng::Color4B& want = fast[static_cast<size_t>(y) * kWidth + x];
            int best = 255;
            for (int dy = -kShift; dy <= kShift && best > kTolerance; ++dy)
                for (int dx = -kShift; dx <= kShift && best > kTolerance; ++dx) {
                    const int sx = std::clamp(x + dx, 0, kWidth - 1), sy = std::clamp(y + dy, 0, kHeight - 1);
                    best = std::min(best, difference(want, slow[static_cast<size_t>(sy) * kWidth + sx]));
                }
            if (best > kTolerance) ++differing;
        }
    EXPECT_LT(differing, slow.size() / 500);
    scene_->removeAllChildren();
}

// The HUD over the match: its fight buttons are drawn where the control
// layout puts them, and the spectator layout takes them away again without
// touching the picture anywhere else.
TEST_F(MatchPictureTest, TheHudsButtonsAreDrawnWhereTheLayoutPutsThem) {
    const eng::Point savedPunch = PUNCH_POS;
    PUNCH_POS = eng::Point(300, 60);
    scene_ = eng::Scene::create();
    Stage* stage = Stage::create();
    ASSERT_NE(stage, nullptr);
    scene_->addChild(stage);
    for (int i = 0; i < 120; ++i) stage->updateStep(1.0f / 60);
    eng::AutoreleasePool::sharedPool()->clear();
    HUD* hud = stage->getHud();
    ASSERT_TRUE(hud->isButtonShown(HudButton::Melee));
    // The spawn gave the lives count its head.
    ASSERT_NE(hud->getHeadIcon(), nullptr);
    EXPECT_TRUE(hud->getHeadIcon()->isVisible());

    const std::vector<eng::Color4B> shown = drawFrame(true, "hud-buttons");
    hud->hideControls();
    const std::vector<eng::Color4B> hidden = drawFrame(true, "hud-spectator");
    PUNCH_POS = savedPunch;
    // Pixels that differ by more than a little in a rectangle of design points.
    auto differing = [&](const eng::Rect& area) {
        size_t count = 0, total = 0;
        const int x0 = static_cast<int>(area.origin.x * 2),
                  x1 = static_cast<int>((area.origin.x + area.size.width) * 2);
        const int y0 = static_cast<int>((320 - area.origin.y - area.size.height) * 2);
        const int y1 = static_cast<int>((320 - area.origin.y) * 2);
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
                const eng::Color4B& a = shown[static_cast<size_t>(y) * kWidth + x];
                const eng::Color4B& b = hidden[static_cast<size_t>(y) * kWidth + x];
                ++total;
                if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 12) ++count;
            }
        return total ? static_cast<double>(count) / static_cast<double>(total) : 0.0;
    };
    // The melee button: a round button of 56 points at scale 0.8 around its place.
    const float r = 0.8f * 56 / 2 * 0.6f;
    EXPECT_GT(differing(eng::Rect(300 - r, 60 - r, 2 * r, 2 * r)), 0.5);
    // Around the middle of the screen, where no control sits, nothing changes.
    EXPECT_EQ(differing(eng::Rect(200, 130, 80, 60)), 0.0);
    scene_->removeAllChildren();
}

TEST_F(MatchPictureTest, TheHudShowsTheClockTheHealthBarAndARadarArrowOverTheMatch) {
    RecordingNetwork network;
    network.setLocalPeerID("me");
    eng::Array* entry = eng::Array::create();
    entry->addObject(eng::String::create("p2"));
    entry->addObject(eng::String::create("RIVAL"));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(0));
    network.getPeerPlayers()->setObject(entry, "p2");
    const int savedTime = multiplayerGameTime;
    multiplayerGameTime = 400;
    Random::seed(14);
    scene_ = eng::Scene::create();
    MultiplayerStage* stage = MultiplayerStage::create();
    ASSERT_NE(stage, nullptr);
    scene_->addChild(stage);
    auto* rival = dynamic_cast<SoldierRemoteController*>(peerSoldiers->objectForKey("p2"));
    ASSERT_NE(rival, nullptr);
    for (int i = 0; i < 120; ++i) stage->updateStep(1.0f / 60);
    // The rival far to the right of the view, within the radar's range; two frames turn and place its arrow.
    const cpVect away = cpv(centerPoint.x + 700, centerPoint.y);
    for (int i = 0; i < 2; ++i) {
        rival->setRemotePosition(away);
        cpBodySetPosition(rival->getBody(), away);
        stage->getHud()->getRadar()->updateStep(1.0f / 60);
    }
    eng::RefPtr<eng::String> shooter(eng::String::create("p2"));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::RadarAlert,
                                                                          shooter.get());
    ASSERT_TRUE(stage->getHud()->getRadar()->getAlert("p2")->isVisible());
    eng::AutoreleasePool::sharedPool()->clear();
    const std::vector<eng::Color4B> frame = drawFrame(true, "match-hud");
    multiplayerGameTime = savedTime;
    // The whole frame against its reference, kept at half size.
    picture::expectMatchesReference(picture::halved(renderer_->readPixels()), "match-hud");
    auto pixel = [&](int x, int yFromBottom) {
        return frame[static_cast<size_t>(kHeight - 1 - yFromBottom) * kWidth + x];
    };
    auto count = [&](int left, int bottom, int right, int top, auto test) {
        int n = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x)
                if (test(pixel(x, y))) ++n;
        return n;
    };
    // Design points are two pixels each. The clock's white digits at the top centre.
    EXPECT_GT(
        count(440, 606, 520, 640, [](const eng::Color4B& p) { return p.r > 200 && p.g > 200 && p.b > 200; }),
        20);
    EXPECT_EQ(stage->getHud()->getClockLabel()->getString().size(), 5u);
    // The health bar, full, in its tint left of the centre.
    EXPECT_GT(
        count(300, 580, 460, 610, [](const eng::Color4B& p) { return p.r > 100 && p.g < 60 && p.b > 100; }),
        100);
    // The radar arrow: red on the circle (120 design points) right of the centre.
    auto red = [](const eng::Color4B& p) { return p.r > 180 && p.g < 60 && p.b < 60; };
    EXPECT_GT(count(680, 290, 770, 350, red), 150);
    scene_->removeAllChildren();
}

}  // namespace
