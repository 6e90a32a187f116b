// The one door into the engine's thread: order across threads, what runs in
// which drain, and the faults it reports in debug builds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EngineThread.h"
#include "engine/String.h"

using namespace eng;

namespace {

// The queue is shared by the whole process, so it is emptied before and after each test. Queued
// work holds a pointer to the fixture for its log and must not be left to run once the fixture is
// gone.
class EngineThreadTest : public ::testing::Test {
  protected:
    void SetUp() override { drainEngineThreadQueue(); }
    void TearDown() override {
        drainEngineThreadQueue();
        Director::purgeSharedDirector();
    }

    // Hands an entry of the log over from a thread of its own, which has ended on return.
    void handOverFromThread(const std::string& entry) {
        // The entry is captured by value because the work may run long after this call has
        // returned. Joining first means that two calls in a row always queue in that order.
        std::thread([this, entry] { runOnEngineThread([this, entry] { log.push_back(entry); }); }).join();
    }

    static void runOnEngineThreadFromThread(std::function<void()> fn) {
        std::thread([fn] { runOnEngineThread(fn); }).join();
    }

    std::vector<std::string> log;
};

TEST_F(EngineThreadTest, TheTestThreadIsTheEngineThreadAndNoOtherIs) {
    EXPECT_TRUE(isEngineThreadFixed());
    EXPECT_TRUE(isEngineThread());
    // Starts as true, so only an answer from the other thread can make it false.
    bool other = true;
    std::thread([&other] { other = isEngineThread(); }).join();
    EXPECT_FALSE(other);
    // Made again on the same thread, the director keeps it.
    Director::sharedDirector();
    EXPECT_TRUE(isEngineThread());
}

TEST_F(EngineThreadTest, WorkRunsInTheOrderItWasHandedOverWhicheverThreadHandedIt) {
    handOverFromThread("first, from a thread");
    handOverFromThread("second, from another");
    // Handing over from another thread only queues. Nothing runs until the engine's thread comes
    // by.
    EXPECT_TRUE(log.empty());
    // On the engine's thread the door runs at once, after what came before.
    runOnEngineThread([this] { log.push_back("third, on the engine's thread"); });
    EXPECT_EQ(log, (std::vector<std::string>{"first, from a thread", "second, from another",
                                             "third, on the engine's thread"}));
    handOverFromThread("fourth");
    EXPECT_EQ(drainEngineThreadQueue(), 1);
    EXPECT_EQ(log.back(), "fourth");
}

TEST_F(EngineThreadTest, WorkHandedOverFromAnotherThreadWhileDrainingWaitsForTheNextDrain) {
    handOverFromThread("a");
    // This work starts a thread in the middle of the drain and waits for it. That can only end if
    // the queue is open to other threads while work runs; a lock held throughout would leave both
    // waiting for ever.
    runOnEngineThreadFromThread([this] {
        log.push_back("b");
        handOverFromThread("late");
    });
    // The drain takes what was queued when it began, "a" and "b". "late" is left for the next one,
    // so work that keeps queuing more cannot hold up a frame.
    EXPECT_EQ(drainEngineThreadQueue(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(drainEngineThreadQueue(), 1);
    EXPECT_EQ(log.back(), "late");
    EXPECT_EQ(drainEngineThreadQueue(), 0);
}

TEST_F(EngineThreadTest, WorkHandedOverOnTheEngineThreadWhileDrainingRunsAfterWhatCameBefore) {
    runOnEngineThreadFromThread([this] {
        log.push_back("x begins");
        runOnEngineThread([this] { log.push_back("nested"); });
        log.push_back("x ends");
    });
    handOverFromThread("c");
    drainEngineThreadQueue();
    // The nested call runs at once, but what was queued earlier goes first. So "c" runs in the
    // middle of x, then "nested", and only then does x go on. Work on the engine's thread must
    // expect this wherever it calls the door.
    EXPECT_EQ(log, (std::vector<std::string>{"x begins", "c", "nested", "x ends"}));
}

TEST_F(EngineThreadTest, TheDirectorDrainsAtTheStartOfEveryFrame) {
    Director* director = Director::sharedDirector();
    // Paused and with the animation stopped, the director still drains when a frame is stepped, so
    // handed over work does not depend on the game running.
    director->pause();
    director->stopAnimation();
    handOverFromThread("while stopped");
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(log, std::vector<std::string>{"while stopped"});
}

TEST_F(EngineThreadTest, ManyThreadsHandOverAtOnceAndEachKeepsItsOwnOrder) {
    constexpr int kThreads = 6;
    constexpr int kEach = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&seen, t] {
            // The lists are written only by the work itself, on the engine's thread, so they need
            // no lock. t and i are copied, as the loop has moved on by the time the work runs.
            for (int i = 0; i < kEach; ++i) runOnEngineThread([&seen, t, i] { seen[t].push_back(i); });
        });
    // The engine's thread drains while they hand over.
    int ran = 0;
    while (ran < kThreads * kEach) ran += drainEngineThreadQueue();
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(drainEngineThreadQueue(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

#ifndef NDEBUG
// Debug builds stop at the first engine object touched off the engine's thread.
TEST_F(EngineThreadTest, EngineObjectsOffTheEngineThreadAreFaults) {
    // In this style the test program is started anew for each death check instead of only being
    // forked, which matters because the checks start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RefPtr<String> text(String::create("kept"));
    // With the pool emptied, the string lives on through the RefPtr alone, and the thread's retain
    // is the first thing to touch it.
    AutoreleasePool::sharedPool()->clear();
    EXPECT_DEATH(std::thread([&] { eng::RefCounting::retain(text.get()); }).join(),
                 "Ref::retain called off the engine's thread");
    // A new object is caught when it is put into the autorelease pool, so the message names the
    // pool and not the string.
    EXPECT_DEATH(std::thread([] { String::create("made"); }).join(),
                 "AutoreleasePool::addObject called off the engine's thread");
    EXPECT_DEATH(std::thread([] { fixEngineThread(); }).join(),
                 "fixEngineThread called off the engine's thread");
    EXPECT_DEATH(std::thread([] { drainEngineThreadQueue(); }).join(),
                 "drainEngineThreadQueue called off the engine's thread");
}
#endif

}  // namespace
