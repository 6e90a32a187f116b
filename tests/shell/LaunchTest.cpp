#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>

#include "ShellFixture.h"
#include "engine/Number.h"
#include "engine/SpriteFrameCache.h"
#include "shell/StoredSettings.h"
#include "shell/app/AppDelegate.h"
#include "world/WorldGlobals.h"

namespace {

struct Frame {
    const char* name;
    float width, height;
    bool retina;
    const char* folder;
    float scale;
    eng::ResolutionPolicy policy;
    eng::Point leftPad;
};

// Test output names the frame instead of dumping its bytes.
void PrintTo(const Frame& frame, std::ostream* out) {
    *out << frame.name << " (" << frame.width << "x" << frame.height << (frame.retina ? ", retina" : "")
         << ")";
}

class LaunchTest : public ShellFixture, public ::testing::WithParamInterface<Frame> {
  protected:
    void TearDown() override {
        if (delegate) eng::RefCounting::release(delegate);
        ShellFixture::TearDown();
    }
    AppDelegate* delegate = nullptr;
};

TEST_P(LaunchTest, PicksResourcesPolicyAndControlLayout) {
    const Frame& f = GetParam();
    StoredSettings::setBool(settings::kRetinaMode, f.retina);
    eng::GLView::sharedGLView()->setFrameSize(f.width, f.height);
    delegate = new AppDelegate();
    ASSERT_EQ(delegate->run(), 0);
    step();

    const auto paths = eng::FileUtils::sharedFileUtils()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_NE(paths.front().find(f.folder), std::string::npos) << paths.front();
    EXPECT_EQ(paths.size(), 5u);
    EXPECT_NE(paths.back().find("files"), std::string::npos);
    EXPECT_EQ(eng::Director::sharedDirector()->getContentScaleFactor(), f.scale);
    EXPECT_EQ(eng::GLView::sharedGLView()->getResolutionPolicy(), f.policy);
    EXPECT_EQ(screenSize, eng::Director::sharedDirector()->getWinSize());
    EXPECT_EQ(defaultLeftPadPos, f.leftPad);
    EXPECT_EQ(defaultPickPos, eng::Point(screenSize.width / 2, screenSize.height - 55));
    EXPECT_NE(eng::Director::sharedDirector()->getRunningScene(), nullptr);
    EXPECT_NE(sndEng, nullptr);
}

using P = eng::ResolutionPolicy;
INSTANTIATE_TEST_SUITE_P(
    Frames, LaunchTest,
    ::testing::Values(Frame{"SmallPhone", 480, 320, true, "sd", 1, P::FixedHeight, {75, 75}},
                      Frame{"PhoneRetina", 1280, 720, true, "hd", 2, P::FixedHeight, {75, 75}},
                      Frame{"PhoneLowRes", 1280, 720, false, "sd", 1, P::FixedHeight, {75, 75}},
                      Frame{"TabletRetina", 2048, 1536, true, "hdr", 4, P::FixedWidth, {60, 60}},
                      Frame{"TabletLowRes", 2048, 1536, false, "hd", 2, P::FixedWidth, {75, 75}},
                      Frame{"Tablet768", 1024, 768, true, "hd", 2, P::FixedWidth, {60, 60}}),
    [](const ::testing::TestParamInfo<Frame>& info) { return std::string(info.param.name); });

class LaunchTablesTest : public LaunchTest {};

TEST_F(LaunchTablesTest, FillsSettingsGlobalsAndSharedTables) {
    StoredSettings::setInt(settings::kChatMask, 2);
    StoredSettings::setBool(settings::kViewMode, true);
    eng::GLView::sharedGLView()->setFrameSize(1280, 720);
    delegate = new AppDelegate();
    ASSERT_EQ(delegate->run(), 0);
    EXPECT_EQ(delegate->run(), 1);
    EXPECT_EQ(chatMask, 2);
    EXPECT_TRUE(VIEW_2X_MODE);
    EXPECT_TRUE(SHOWBLOOD);
    EXPECT_FALSE(SCORE_SYNC);
    EXPECT_EQ(playerTeam, 0);
    EXPECT_NE(webView, nullptr);

    auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    EXPECT_EQ(qHeads[0], qHeads[1]);
    EXPECT_EQ(qHeads[0], frames->spriteFrameByName("head1.png")->getRect());
    EXPECT_EQ(qLegs[0], frames->spriteFrameByName("leg3.png")->getRect());
    EXPECT_EQ(qLegs[1], frames->spriteFrameByName("leg1.png")->getRect());
    EXPECT_EQ(qBodies[17], frames->spriteFrameByName("body18.png")->getRect());
    EXPECT_EQ(kvRank[20], frames->spriteFrameByName("rank21.png")->getRect());
    EXPECT_EQ(kvOS[1], frames->spriteFrameByName("badgeAND.png")->getRect());

    ASSERT_EQ(teamNames->count(), 7u);
    EXPECT_EQ(teamNames->objectAt<eng::String>(3)->getString(), "ORANGE");
    EXPECT_EQ(teamColors[1], (eng::Color3B{20, 20, 240}));
    ASSERT_EQ(mapNames->count(), 16u);
    EXPECT_EQ(ApplicationInterface::getMapCount(), 16);
    auto* lunarcy = multiplayerMaps->objectAs<eng::Array>("Lunarcy");
    ASSERT_NE(lunarcy, nullptr);
    EXPECT_EQ(lunarcy->objectAt<eng::String>(0)->getString(), "7lunarcy_new.tmx");
    EXPECT_EQ(lunarcy->objectAt<eng::Float>(2)->getValue(), 0.0f);
    EXPECT_EQ(multiplayerMaps->objectAs<eng::Array>("Icebox")->objectAt<eng::Integer>(3)->getValue(), 15);

    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    for (const char* name : {"ConnectionLost", "Disconnection", "OnTerminate", "OnWait"})
        EXPECT_TRUE(center->hasObserver(delegate, name)) << name;
}

TEST(ResourceChoice, SmallerSideMustExceed768ForTheLargestFolder) {
    EXPECT_EQ(AppDelegate::chooseResources({1024, 768}, true).folder, "hd");
    EXPECT_EQ(AppDelegate::chooseResources({1025, 769}, true).folder, "hdr");
    EXPECT_EQ(AppDelegate::chooseResources({480, 320}, true).folder, "sd");
    EXPECT_EQ(AppDelegate::chooseResources({960, 640}, false).folder, "sd");
}

TEST(StoredSettingsDefaults, FreshInstallationReadsTheTableDefaults) {
    eng::UserDefault::setStoragePath("/tmp/kv2-shell-fresh-" + std::to_string(::getpid()));
    EXPECT_TRUE(StoredSettings::getBool(settings::kSound));
    EXPECT_TRUE(StoredSettings::getBool(settings::kMusic));
    EXPECT_TRUE(StoredSettings::getBool(settings::kBlood));
    EXPECT_TRUE(StoredSettings::getBool(settings::kRetinaMode));
    EXPECT_FALSE(StoredSettings::getBool(settings::kViewMode));
    EXPECT_FALSE(StoredSettings::getBool(settings::kScoreSync));
    EXPECT_FALSE(StoredSettings::getBool(settings::kTOSAccepted));
    EXPECT_EQ(StoredSettings::getInt(settings::kChatMask), 0);
    EXPECT_EQ(StoredSettings::getString(settings::kPlayerName), "NOOBIE");
    screenSize = eng::Size(480, 320);
    AppDelegate::initializePlatformStartupVariables(true, true);
    EXPECT_FLOAT_EQ(StoredSettings::getFloat(settings::kZoomScl), 0.6f);
    AppDelegate::initializePlatformStartupVariables(false, true);
    EXPECT_FLOAT_EQ(StoredSettings::getFloat(settings::kZoomScl), 0.8f);
    EXPECT_EQ(StoredSettings::getInt(settings::kReloadPosY), 320 - 34);
    eng::UserDefault::setStoragePath("");
}

}  // namespace
