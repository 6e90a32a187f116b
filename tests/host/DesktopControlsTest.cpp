#include <gtest/gtest.h>

#include <cmath>

#include "DesktopControls.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Touch.h"
#include "shell/SharedGlobals.h"
#include "soldier/Joypad.h"

namespace {

SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

class DesktopControlsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
    }
    // Both see each event, the controls first, as the host sends them.
    void send(const SDL_Event& event) {
        controls.handleEvent(event);
        desktop.handleEvent(event);
    }
    eng::DesktopInput desktop;
    DesktopControls controls{desktop};
};

TEST_F(DesktopControlsTest, MovementKeysHoldAVirtualTouchOnTheMoveStick) {
    gameType = 3;
    LEFT_PAD = eng::Point(75, 75);
    RIGHT_PAD = eng::Point(405, 75);
    eng::RefPtr<Joypad> joypad(Joypad::create());
    controls.setJoypad(joypad.get());
    auto* input = eng::InputDispatcher::sharedInputDispatcher();
    send(keyEvent(SDLK_d, true));
    ASSERT_TRUE(controls.areKeysBound());
    eng::Touch* touch = input->getActiveTouch(DesktopControls::kMoveTouch);
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->getLocation() == eng::Point(75 + 60, 75));
    send(keyEvent(SDLK_UP, true));
    touch = input->getActiveTouch(DesktopControls::kMoveTouch);
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->getLocation() == eng::Point(75 + 60, 75 + 60));
    // Within the stick's 90-point circle, so the joypad takes it and the knob stops at its radius.
    EXPECT_LT(touch->getLocation().distance(joypad->getMoveCentre()), Joypad::kCaptureRadius);
    send(keyEvent(SDLK_d, false));
    send(keyEvent(SDLK_UP, false));
    EXPECT_EQ(input->getActiveTouch(DesktopControls::kMoveTouch), nullptr);
    // Outside a match the keys go back to the desktop mapper's own use.
    controls.setJoypad(nullptr);
    send(keyEvent(SDLK_d, true));
    EXPECT_FALSE(controls.areKeysBound());
    EXPECT_EQ(input->getActiveTouch(DesktopControls::kMoveTouch), nullptr);
}

TEST_F(DesktopControlsTest, TheAimTouchPointsFromTheSoldierToTheMouse) {
    const eng::Point centre(405, 75), soldier(240, 145);
    struct Case {
        eng::Point mouse;
        bool firing;
        eng::Point expected;
    };
    const Case cases[] = {
        {{340, 145}, false, {425, 75}},  // aiming inside the radius of 40: no fire
        {{340, 145}, true, {470, 75}},   // past it (40 + 25), inside the capture circle of 90
        {{240, 45}, true, {405, 10}},
        {{240, 145}, false, {425, 75}},  // on the soldier: aims ahead
    };
    for (const Case& c : cases) {
        const eng::Point p = DesktopControls::aimTouchPoint(centre, 40, soldier, c.mouse, c.firing);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
        EXPECT_EQ(p.distance(centre) > 40, c.firing);
        EXPECT_LT(p.distance(centre), Joypad::kCaptureRadius);
    }
}

}  // namespace
