/*
 * Feeds hand-built SDL events to DesktopInput and compares the calls that arrive at one recording
 * layer with an exact list. The layer sits in the scene the Director runs, so an event passes
 * through the translation from SDL, the shared InputDispatcher and the delivery to layers. The
 * Director and the dispatcher are shared across the process, so TearDown purges both after each
 * test.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/DesktopInput.h"
#include "engine/Scene.h"

using namespace eng;
using namespace inputtest;

namespace {

// The event starts zeroed, so fields not set here, such as the repeat flag, read as 0.
SDL_Event key(SDL_EventType type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event mouse(SDL_EventType type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data are different members of the SDL_Event union, so the type decides
    // which coordinates to fill.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

class DesktopInputTest : public ::testing::Test {
  protected:
    Log log;
    DesktopInput desktop;
    RecordingLayer* layer = nullptr;

    void SetUp() override {
        auto* scene = Scene::create();
        layer = RecordingLayer::make(&log, "l", TouchMode::OneByOne, 0, false);
        layer->setKeypadEnabled(true);
        layer->setAccelerometerEnabled(true);
        scene->addChild(layer);
        Director::sharedDirector()->runWithScene(scene);
    }
    void TearDown() override {
        // SDL keeps the modifier state globally; a test that stops with Ctrl set would pass it on
        // to the next one.
        SDL_SetModState(KMOD_NONE);
        Director::purgeSharedDirector();
        InputDispatcher::purgeSharedInputDispatcher();
    }
};

TEST_F(DesktopInputTest, MouseIsTouchZeroAndCtrlHoldsASecondTouch) {
    desktop.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    desktop.handleEvent(mouse(SDL_MOUSEMOTION, 12, 20));
    desktop.handleEvent(mouse(SDL_MOUSEBUTTONUP, 12, 20));
    // With Ctrl set, the press at (300, 20) becomes touch 1 and outlives its release, so the next
    // press, as touch 0, brings the count to 2.
    SDL_SetModState(KMOD_LCTRL);
    desktop.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 300, 20));
    desktop.handleEvent(mouse(SDL_MOUSEBUTTONUP, 300, 20));  // stays down while Ctrl is held
    desktop.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    EXPECT_EQ(input()->activeTouchCount(), 2u);
    desktop.handleEvent(mouse(SDL_MOUSEBUTTONUP, 50, 50));
    SDL_SetModState(KMOD_NONE);
    desktop.handleEvent(key(SDL_KEYUP, SDLK_LCTRL));
    EXPECT_EQ(input()->activeTouchCount(), 0u);
    EXPECT_EQ(log, (Log{"l:began:0", "l:moved:0", "l:ended:0", "l:began:1", "l:began:0", "l:ended:0",
                        "l:ended:1"}));
}

TEST_F(DesktopInputTest, KeysGiveBackTiltAndBoundVirtualTouches) {
    desktop.handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE));
    // The layer logs x times ten, so the two presses read 1 and 2, and Home brings the tilt back
    // to 0.
    desktop.handleEvent(key(SDL_KEYDOWN, SDLK_RIGHT));
    desktop.handleEvent(key(SDL_KEYDOWN, SDLK_RIGHT));
    desktop.handleEvent(key(SDL_KEYDOWN, SDLK_HOME));
    const Point rest(60, 60);
    // Both keys drive touch 100 and their offsets add up from the rest point: d gives 60 + 30 = 90
    // in x, then w gives 60 + 30 = 90 in y.
    desktop.bindKeyToVirtualTouch(SDLK_d, 100, rest, {30, 0});
    desktop.bindKeyToVirtualTouch(SDLK_w, 100, rest, {0, 30});
    desktop.handleEvent(key(SDL_KEYDOWN, SDLK_d));
    EXPECT_EQ(input()->getActiveTouch(100)->getLocation(), Point(90, 60));
    desktop.handleEvent(key(SDL_KEYDOWN, SDLK_w));
    EXPECT_EQ(input()->getActiveTouch(100)->getLocation(), Point(90, 90));
    desktop.handleEvent(key(SDL_KEYUP, SDLK_d));
    desktop.handleEvent(key(SDL_KEYUP, SDLK_w));
    EXPECT_EQ(input()->getActiveTouch(100), nullptr);
    EXPECT_FALSE(desktop.handleEvent(key(SDL_KEYDOWN, SDLK_q)));
    // A single began and a single ended for touch 100 show that the two keys share one touch.
    EXPECT_EQ(log, (Log{"l:back", "l:accel:1", "l:accel:2", "l:accel:0", "l:began:100", "l:moved:100",
                        "l:moved:100", "l:moved:100", "l:ended:100"}));
}

}  // namespace
