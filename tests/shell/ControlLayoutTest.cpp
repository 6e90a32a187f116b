// The control layout a match is built with: the launch defaults for the
// window, then the stored layout applied by the title screen.
#include <gtest/gtest.h>

#include <string>

#include "PlatformClasses/AccountInterface.h"
#include "ShellFixture.h"
#include "shell/StoredSettings.h"
#include "shell/app/AppDelegate.h"
#include "soldier/Joypad.h"

namespace {

// The stored layout keeps whole points, so applying it drops the defaults' fractions.
eng::Point whole(float x, float y) {
    return eng::Point(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
}

class ControlLayoutTest : public ShellFixture {
  protected:
    void TearDown() override {
        if (delegate) eng::RefCounting::release(delegate);
        ShellFixture::TearDown();
    }
    // Launches on a 16:9 phone frame (569 x 320 points) with high resolution on.
    void launch() {
        eng::GLView::sharedGLView()->setFrameSize(1280, 720);
        delegate = new AppDelegate();
        ASSERT_EQ(delegate->run(), 0);
        step();
    }
    AppDelegate* delegate = nullptr;
};

TEST_F(ControlLayoutTest, LaunchPlacesTheSticksForTheWindow) {
    launch();
    const float w = screenSize.width;
    const float h = screenSize.height;
    ASSERT_NEAR(w, 568.9f, 0.1f);
    EXPECT_EQ(LEFT_PAD, eng::Point(75, 75));
    EXPECT_EQ(RIGHT_PAD, whole(w - 75, 75));
    EXPECT_EQ(GRENADE_POS, eng::Point(185, 35));
    EXPECT_EQ(PUNCH_POS, whole(w - 185, 35));
    EXPECT_EQ(RELOAD_POS, whole(w - 34, h - 34));
    EXPECT_EQ(ZOOM_POS, whole(34, h - 34));
    EXPECT_EQ(PICK_POS, whole(w / 2, h - 55));
    EXPECT_FLOAT_EQ(FIRE_PAD_SCL, 1.0f);
    EXPECT_FLOAT_EQ(MOVE_PAD_SCL, 1.0f);
    for (float scale : {GRENADE_SCL, PUNCH_SCL, ZOOM_SCL, RELOAD_SCL}) EXPECT_FLOAT_EQ(scale, 0.8f);

    // A match's joypad is built where the layout says.
    gameType = 3;
    Joypad* pad = Joypad::create();
    ASSERT_NE(pad, nullptr);
    pad->updateStep(0);
    EXPECT_EQ(pad->getAimCentre(), whole(w - 75, 75));
    EXPECT_EQ(pad->getMoveCentre(), eng::Point(75, 75));
}

TEST_F(ControlLayoutTest, TabletWithHighResolutionGetsTheTabletLayout) {
    eng::GLView::sharedGLView()->setFrameSize(2048, 1536);
    delegate = new AppDelegate();
    ASSERT_EQ(delegate->run(), 0);
    EXPECT_EQ(RIGHT_PAD, whole(screenSize.width - 60, 60));
    EXPECT_EQ(LEFT_PAD, eng::Point(60, 60));
    EXPECT_FLOAT_EQ(FIRE_PAD_SCL, 0.7f);
    EXPECT_FLOAT_EQ(ZOOM_SCL, 0.6f);
}

TEST_F(ControlLayoutTest, StoredLayoutIsAppliedAtLaunchWithDefaultsForMissingKeys) {
    StoredSettings::setInt(settings::kRightPadX, 300);
    StoredSettings::setInt(settings::kRightPadY, 90);
    StoredSettings::setFloat(settings::kFirePadScl, 1.25f);
    StoredSettings::setInt(settings::kZoomPosX, 20);
    StoredSettings::setFloat(settings::kGrenadeScl, 0.5f);
    launch();
    EXPECT_EQ(RIGHT_PAD, eng::Point(300, 90));
    EXPECT_FLOAT_EQ(FIRE_PAD_SCL, 1.25f);
    EXPECT_FLOAT_EQ(MOVE_PAD_SCL, 1.0f);
    EXPECT_FLOAT_EQ(GRENADE_SCL, 0.5f);
    EXPECT_FLOAT_EQ(ZOOM_SCL, 0.8f);  // no "ZoomScl": the launch default
    EXPECT_EQ(ZOOM_POS, whole(20, screenSize.height - 34));
    EXPECT_EQ(LEFT_PAD, eng::Point(75, 75));
}

TEST_F(ControlLayoutTest, ProfileTextReplacesThePerKeyValuesOnlyWhenValid) {
    const std::string valid =
        "1,1.10,0.90,0.70,0.60,0.50,0.40,10,20,30.75,40,50,60,70,80,90,100,110,120,130,140";
    const struct {
        const char* name;
        std::string text;
        bool used;
    } cases[] = {
        {"valid", valid, true},
        {"extra fields", valid + ",7", true},
        {"other version", "2" + valid.substr(1), false},
        {"twenty fields", valid.substr(0, valid.rfind(',')), false},
        {"empty", "", false},
    };
    StoredSettings::setInt(settings::kLeftPadX, 5);
    StoredSettings::setFloat(settings::kFirePadScl, 1.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings::setString(settings::kCachedControls, c.text);
        AccountInterface::sharedAccountInterface()->applyControlVariables();
        if (c.used) {
            EXPECT_FLOAT_EQ(FIRE_PAD_SCL, 1.1f);
            EXPECT_FLOAT_EQ(MOVE_PAD_SCL, 0.9f);
            EXPECT_FLOAT_EQ(PUNCH_SCL, 0.7f);
            EXPECT_FLOAT_EQ(ZOOM_SCL, 0.6f);
            EXPECT_FLOAT_EQ(GRENADE_SCL, 0.5f);
            EXPECT_FLOAT_EQ(RELOAD_SCL, 0.4f);
            EXPECT_EQ(LEFT_PAD, eng::Point(10, 20));
            EXPECT_EQ(RIGHT_PAD, eng::Point(30, 40));
            EXPECT_EQ(GRENADE_POS, eng::Point(50, 60));
            EXPECT_EQ(PUNCH_POS, eng::Point(70, 80));
            EXPECT_EQ(RELOAD_POS, eng::Point(90, 100));
            EXPECT_EQ(ZOOM_POS, eng::Point(110, 120));
            EXPECT_EQ(PICK_POS, eng::Point(130, 140));
        } else {
            EXPECT_FLOAT_EQ(FIRE_PAD_SCL, 1.5f);
            EXPECT_EQ(LEFT_PAD.x, 5);
        }
    }
}

TEST(SharedGlobals, StartWithTheirStatedValues) {
    EXPECT_EQ(hostMapName, "Outpost");
    EXPECT_EQ(offScreenPos, eng::Point(-10000, -10000));
    EXPECT_EQ(skinCountMax, 18);
    EXPECT_EQ(teamColorCount, 7);
    EXPECT_EQ(static_cast<size_t>(teamColorCount), teamColors.size());
    EXPECT_EQ(lobbyPosition, 0);
    EXPECT_EQ(playerSkin, 0);
    for (bool flag : {s_bLocalHost, s_bSinglePlayer, PQ_AD_SHOWN, WLT_AD_SHOWN, KV_AD_SHOWN})
        EXPECT_FALSE(flag);
}

}  // namespace
