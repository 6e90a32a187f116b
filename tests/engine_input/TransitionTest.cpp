/*
 * Runs scene changes frame by frame through the Director and checks when the old and the new scene
 * enter, exit, tick and show. HookedScene logs its life cycle calls, so the order between two
 * scenes can be read from one Log. A replaceScene call takes effect on the next frame, which is
 * why the tests step one frame before they count the time of a transition. Touch suspension and
 * early endings are covered by the same means.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/Scene.h"
#include "engine/TransitionFade.h"
#include "engine/TransitionSlideInL.h"
#include "engine/TransitionSlideInR.h"

using namespace eng;
using namespace inputtest;

namespace {

// 1/64 is exact in binary, so frame times add up without rounding: 0.25 s is exactly 16 frames and
// 8 frames are exactly half.
constexpr double kFrame = 1.0 / 64.0;

// Each override calls the base class first and logs afterwards, so a line means that the engine's
// own step is done.
struct HookedScene : Scene {
    Log* log = nullptr;
    std::string name;
    int ticks = 0;
    static HookedScene* make(Log* log, const std::string& name) {
        auto* s = createObject<HookedScene>();
        s->log = log;
        s->name = name;
        // A timer of the scene itself: it must keep firing while the scene is on its way out.
        s->schedule([s](float) { ++s->ticks; }, "tick");
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log->push_back(name + ":entered");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(name + ":exit");
    }
    void cleanup() override {
        Scene::cleanup();
        log->push_back(name + ":cleanup");
    }
};

class TransitionTest : public ::testing::Test {
  protected:
    Log log;
    // GoogleTest builds a new fixture for each test, so this is fetched again after the purge of
    // the previous one.
    Director* director = Director::sharedDirector();
    HookedScene* a = nullptr;

    void SetUp() override {
        a = HookedScene::make(&log, "a");
        director->runWithScene(a);
        // Drops what the start of scene a logged, so the tests compare only what the change
        // causes.
        log.clear();
    }
    void TearDown() override {
        Director::purgeSharedDirector();
        InputDispatcher::purgeSharedInputDispatcher();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->stepFrame(kFrame);
    }
};

TEST_F(TransitionTest, OldSceneRunsUntilTheEndThenExitsAndTheNewOneEntersOnce) {
    // The Director lets go of a after the change, but the test still reads its ticks, so it needs
    // its own reference.
    RefPtr<HookedScene> keepA(a);
    auto* b = HookedScene::make(&log, "b");
    director->replaceScene(TransitionSlideInR::create(0.25f, b));
    frames(1);
    ASSERT_TRUE(director->getRunningScene()->isTransition());
    EXPECT_EQ(log, (Log{"b:enter"}));
    const int ticksBefore = a->ticks;
    frames(8);  // halfway
    EXPECT_EQ(a->ticks, ticksBefore + 8);
    EXPECT_TRUE(a->isRunning());
    // Halfway through, the new scene has half a window width left to go and the old one has moved
    // out by the same amount.
    EXPECT_EQ(b->getPositionX(), director->getWinSize().width / 2);
    EXPECT_EQ(a->getPositionX(), -director->getWinSize().width / 2);
    frames(8);
    EXPECT_EQ(director->getRunningScene(), b);
    // The old scene exits before the new one is told that the transition is over, and its cleanup
    // comes last.
    EXPECT_EQ(log, (Log{"b:enter", "a:exit", "b:entered", "a:cleanup"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(b->getPosition(), Point(0, 0));
    const int ticksAtEnd = a->ticks;
    frames(4);
    // After its cleanup the old scene's timer no longer fires.
    EXPECT_EQ(a->ticks, ticksAtEnd);
    EXPECT_GT(b->ticks, 0);
}

TEST_F(TransitionTest, FadeCoversTheOldSceneThenUncoversTheNewOne) {
    auto* b = HookedScene::make(&log, "b");
    auto* fade = TransitionFade::create(0.5f, b);
    director->replaceScene(fade);
    // One frame to start, then 8 of 32. The cover takes the first half to close, so it is half
    // opaque: 255 / 2 = 127.5, rounded to 128.
    frames(1 + 8);  // a quarter through
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(fade->getCoverOpacity(), 128);
    // At 24 of 32 frames the cover is half open again, this time above the new scene.
    frames(16);  // three quarters
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(fade->getCoverOpacity(), 128);
    frames(8);
    EXPECT_EQ(director->getRunningScene(), b);
}

TEST_F(TransitionTest, TouchesAreIgnoredDuringTheTransition) {
    auto* layer = RecordingLayer::make(&log, "old", TouchMode::OneByOne);
    a->addChild(layer);
    auto* b = HookedScene::make(&log, "b");
    auto* fresh = RecordingLayer::make(&log, "new", TouchMode::OneByOne);
    b->addChild(fresh);
    begin(1);
    // Touch 1 is still held here; it is cancelled before b enters, so the old layer is not left
    // waiting for an end.
    director->replaceScene(TransitionSlideInL::create(0.25f, b));
    frames(1);
    begin(2);
    input()->backKey();
    frames(16);
    begin(3);
    EXPECT_EQ(log, (Log{"old:began:1", "old:cancelled:1", "b:enter", "a:exit", "b:entered", "a:cleanup",
                        "new:began:3"}));
}

TEST_F(TransitionTest, ASceneChangeDuringATransitionEndsItAtOnce) {
    auto* b = HookedScene::make(&log, "b");
    director->replaceScene(TransitionFade::create(1.0f, b));
    frames(4);
    auto* c = HookedScene::make(&log, "c");
    director->replaceScene(TransitionSlideInR::create(0.25f, c));
    frames(1);
    // The first change is completed in full, down to the cleanup of a, before c enters.
    EXPECT_EQ(log, (Log{"b:enter", "a:exit", "b:entered", "a:cleanup", "c:enter"}));
    frames(16);
    EXPECT_EQ(director->getRunningScene(), c);
    // Neither the transition that was cut short nor the one that ran to its end may leave touches
    // suspended.
    EXPECT_FALSE(input()->areTouchesSuspended());
    log.clear();
    auto* d = HookedScene::make(&log, "d");
    director->replaceScene(TransitionSlideInR::create(0.25f, d));
    frames(2);
    auto* e = HookedScene::make(&log, "e");
    director->replaceScene(e);  // no transition this time
    frames(1);
    EXPECT_EQ(director->getRunningScene(), e);
    // The running transition to d is finished first. The plain change then exits and cleans up d
    // before e enters, whereas a transition lets the new scene enter first.
    EXPECT_EQ(log, (Log{"d:enter", "c:exit", "d:entered", "c:cleanup", "d:exit", "d:cleanup", "e:enter",
                        "e:entered"}));
    EXPECT_EQ(TransitionFade::create(0.2f, e), nullptr);  // to the scene already running
    EXPECT_EQ(TransitionFade::create(0.2f, nullptr), nullptr);
}

TEST_F(TransitionTest, EndingTheDirectorMidTransitionExitsBothScenes) {
    auto* b = HookedScene::make(&log, "b");
    auto* layer = RecordingLayer::make(&log, "l", TouchMode::OneByOne);
    b->addChild(layer);
    director->replaceScene(TransitionFade::create(1.0f, b));
    frames(2);
    // The purge first completes the transition and then takes down b, whose layer leaves the
    // dispatcher with it. TearDown purges once more, so a second purge has to work.
    Director::purgeSharedDirector();
    EXPECT_EQ(log, (Log{"b:enter", "a:exit", "b:entered", "a:cleanup", "b:exit", "b:cleanup"}));
    EXPECT_EQ(input()->getTouchDispatcher()->delegateCount(), 0u);
}

}  // namespace
