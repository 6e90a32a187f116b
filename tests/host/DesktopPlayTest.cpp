// Keys steer the local soldier of a running match through the host's input
// routing, as on the --map/--mode path: the game launched through the
// natives, the match opened, frames stepped on the manual clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "InputRouter.h"
#include "LibraryNatives.h"
#include "LifecycleDriver.h"
#include "MatchOpener.h"
#include "engine/Director.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class DesktopPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        lifecycle.start(960, 640);
        step(0.5);
    }
    void TearDown() override {
        lifecycle.close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static void step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            eng::Director::sharedDirector()->stepFrame(kFrame);
    }
    // Through SDL's queue, as the window loop reads it.
    void press(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_Event read;
        while (SDL_PollEvent(&read)) router.handleEvent(read);
    }
    static double soldierX() { return hostSoldier ? hostSoldier->getBodyPosition().x : 0; }

    host::LibraryNatives natives;
    host::LifecycleDriver lifecycle{natives};
    host::InputRouter router;
};

TEST_F(DesktopPlayTest, MovementKeysWalkTheLocalSoldierOnlyInAMatch) {
    // On the title screen the arrows tilt and nothing is bound.
    press(SDLK_LEFT, true);
    press(SDLK_LEFT, false);
    EXPECT_FALSE(router.desktopControls().areKeysBound());
    EXPECT_FLOAT_EQ(router.desktopInput().getTilt().x, -0.1f);

    std::string error;
    ASSERT_TRUE(host::MatchOpener::open("Outpost", 3, error)) << error;
    // Past the hidden first second; the soldier lands.
    step(1.5);
    ASSERT_NE(hostSoldier, nullptr);

    const struct {
        SDL_Keycode key;
        double direction;
    } cases[] = {{SDLK_d, 1}, {SDLK_LEFT, -1}, {SDLK_RIGHT, 1}, {SDLK_a, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        const double before = soldierX();
        press(c.key, true);
        EXPECT_TRUE(router.desktopControls().areKeysBound());
        step(0.75);
        press(c.key, false);
        EXPECT_GT((soldierX() - before) * c.direction, 30.0);
        // Released, he comes to a stop.
        step(0.75);
        const double stopped = soldierX();
        step(0.25);
        EXPECT_NEAR(soldierX(), stopped, 2.0);
    }
    // Bound to the sticks in the match, the arrows no longer tilt.
    EXPECT_FLOAT_EQ(router.desktopInput().getTilt().x, -0.1f);
}

}  // namespace
