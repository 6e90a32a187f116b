/*
 * Feeds a scheduler with made-up frame times and counts what fires, covering order, delays,
 * repeats, pausing and changes made from inside callbacks. A timer is identified by a target
 * address together with a text key or a method, so plain ints are enough as targets. run() repeats
 * update() with a fixed step, which makes elapsed time a matter of counting frames. The last test
 * goes through the shared Director instead and checks which of its frames pass time on to the
 * scheduler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

using namespace eng;

namespace {

struct Target {
    std::vector<std::string>* log;
    void tick(float) { log->push_back("tick"); }
};

class SchedulerTest : public ::testing::Test {
  protected:
    // The first reference goes to the pool and RefPtr adds its own, so the scheduler survives the
    // drain in TearDown and is released with the fixture.
    RefPtr<Scheduler> scheduler{[] {
        auto* s = new Scheduler();
        s->autorelease();
        return s;
    }()};
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0;

    void TearDown() override { AutoreleasePool::sharedPool()->clear(); }

    void run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) scheduler->update(dt);
    }
};

TEST_F(SchedulerTest, TimersFireInScheduleOrderAfterUpdates) {
    scheduler->schedule([&](float) { log.push_back("t1"); }, &a, "k", 0.0f, false);
    scheduler->scheduleUpdate(&b, 5, false, [&](float) { log.push_back("u5"); });
    scheduler->schedule([&](float) { log.push_back("t2"); }, &c, "k", 0.0f, false);
    scheduler->scheduleUpdate(&c, -1, false, [&](float) { log.push_back("u-1"); });
    run(1, 0.016f);
    // Updates run from low to high priority, so -1 precedes 5 although it was scheduled later;
    // timers follow in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"u-1", "u5", "t1", "t2"}));
}

TEST_F(SchedulerTest, DelayIntervalAndRepeatCounts) {
    struct Case {
        float interval;
        // Counts the firings after the first one, so 2 means three in all and 0 means one.
        unsigned repeat;
        float delay;
        int frames;
        int expected;
    };
    // Frames of 1/64 s keep the sums exact.
    const Case cases[] = {
        {0.25f, kRepeatForever, 0.0f, 64, 4},
        {0.0f, 2, 0.0f, 10, 3},               // every frame, 1 + 2 repeats
        {0.0f, 0, 0.5f, 64, 1},               // once after half a second
        {0.25f, 1, 0.5f, 64, 2},              // at 0.5 then 0.75
        {1.0f, kRepeatForever, 0.0f, 63, 0},  // not yet
    };
    // In the first case 64 frames make 1 s, which fires at 0.25, 0.5, 0.75 and 1.0. In the last
    // case 63 frames reach 0.984375 s, just short of the 1 s interval.
    for (const auto& tc : cases) {
        int fired = 0;
        int target = 0;
        scheduler->schedule([&](float) { ++fired; }, &target, "k", tc.interval, tc.repeat, tc.delay, false);
        run(tc.frames, 1.0f / 64.0f);
        EXPECT_EQ(fired, tc.expected) << "interval " << tc.interval << " delay " << tc.delay;
        // The callback refers to locals of this loop round, so the timer must be gone before they
        // are, and before the next case may reuse the same address.
        scheduler->unscheduleAllForTarget(&target);
        EXPECT_EQ(scheduler->timerCount(), 0u);
    }
}

TEST_F(SchedulerTest, OnceFiresOnceAndIsGone) {
    int fired = 0;
    scheduler->scheduleOnce([&](float) { ++fired; }, &a, "once", 0.25f);
    // 14 frames give about 0.233 s, short of 0.25. The 2 that follow reach about 0.267 s, leaving
    // one frame to spare for float rounding at exactly 15.
    run(14, 1.0f / 60.0f);
    EXPECT_EQ(fired, 0);
    run(2, 1.0f / 60.0f);
    EXPECT_EQ(fired, 1);
    run(60, 1.0f / 60.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scheduler->isScheduled("once", &a));
}

TEST_F(SchedulerTest, CallbacksMayScheduleAndUnscheduleSafely) {
    int firstRuns = 0, secondRuns = 0, addedRuns = 0;
    scheduler->schedule(
        [&](float) {
            ++firstRuns;
            scheduler->unschedule("second", &b);  // later in this frame: must not run
            scheduler->unschedule("first", &a);   // itself
            // The callback still uses its captures after unscheduling itself, so the scheduler has
            // to keep it alive until it returns.
            scheduler->schedule([&](float) { ++addedRuns; }, &c, "added", 0.0f, false);
        },
        &a, "first", 0.0f, false);
    scheduler->schedule([&](float) { ++secondRuns; }, &b, "second", 0.0f, false);
    run(1, 0.016f);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(addedRuns, 0);  // added during the frame: first runs next frame
    run(1, 0.016f);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(addedRuns, 1);
}

TEST_F(SchedulerTest, PausedTargetDoesNotAdvance) {
    int fired = 0;
    scheduler->schedule([&](float) { ++fired; }, &a, "k", 0.5f, false);
    scheduler->pauseTarget(&a);
    // Two seconds pass while paused, four times the interval, and none of it may count.
    run(120, 1.0f / 60.0f);
    EXPECT_EQ(fired, 0);
    scheduler->resumeTarget(&a);
    // 31 frames are about 0.517 s, one frame more than the interval needs, so rounding cannot hold
    // the firing back.
    run(31, 1.0f / 60.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, MemberTimersAreKeyedByMethod) {
    Target t{&log};
    // The method pointer takes the place of a text key, so the same object and method find the
    // timer again in isScheduled and unschedule.
    scheduler->schedule(&t, &Target::tick, 0.0f, kRepeatForever, 0.0f, false);
    EXPECT_TRUE(scheduler->isScheduled(&t, &Target::tick));
    run(2, 0.016f);
    scheduler->unschedule(&t, &Target::tick);
    run(2, 0.016f);
    EXPECT_EQ(log.size(), 2u);
}

TEST(DirectorClock, TimeOnlyAdvancesWhileRunning) {
    auto* director = Director::sharedDirector();
    auto clock = std::make_shared<ManualClock>();
    // With a manual clock, mainLoop gets no real time mixed into its frame length.
    director->setClock(clock);
    int fired = 0;
    int target = 0;
    director->getScheduler()->schedule([&](float) { ++fired; }, &target, "k", 1.0f, false);
    director->mainLoop();  // first frame: dt 0
    for (int i = 0; i < 30; ++i) director->stepFrame(1.0 / 60.0);
    director->pause();
    // Ten seconds of frames pass while paused; had they counted, the 1 s timer would have fired
    // many times.
    for (int i = 0; i < 600; ++i) director->stepFrame(1.0 / 60.0);
    EXPECT_EQ(fired, 0);
    director->resume();
    director->stepFrame(1.0 / 60.0);  // the first frame after resuming has dt 0
    // Together with the 30 frames before the pause this makes 61 frames, about 1.017 s, so the
    // timer fires once.
    for (int i = 0; i < 31; ++i) director->stepFrame(1.0 / 60.0);
    EXPECT_EQ(fired, 1);
    // The callback points at locals of this test, so it is taken out before they go.
    director->getScheduler()->unscheduleAllForTarget(&target);
    Director::purgeSharedDirector();
}

}  // namespace
