/*
 * Checks how the shared notification centre delivers posts: by name, in order of registration,
 * before postNotification returns, and with a settled outcome when observers change the list
 * during a post. Targets are the addresses of three ints in the fixture, used as keys for adding
 * and removing. Since the centre is shared between tests, TearDown removes all that was registered
 * under those keys and then purges the director. Work from another thread takes a different path:
 * it is queued with runOnEngineThread and runs in the next stepFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/EngineThread.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"

using namespace eng;

namespace {

class NotificationCenterTest : public ::testing::Test {
  protected:
    NotificationCenter* center = NotificationCenter::sharedNotificationCenter();
    // The values are not read; each address serves as a distinct observer target.
    int a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    void TearDown() override {
        // Callbacks capture the fixture and test locals by reference, so a registration left in
        // the shared centre could later call into objects that are gone.
        for (void* t : {static_cast<void*>(&a), static_cast<void*>(&b), static_cast<void*>(&c)}) {
            center->removeAllObservers(t);
        }
        Director::purgeSharedDirector();
    }
};

TEST_F(NotificationCenterTest, DeliversInOrderWithPayload) {
    // The cast to String relies on "Hit" being posted with a String payload, as it is below.
    center->addObserver(&a, "Hit",
                        [&](Ref* o) { log.push_back("a:" + static_cast<String*>(o)->getString()); });
    center->addObserver(&b, "Hit",
                        [&](Ref* o) { log.push_back("b:" + static_cast<String*>(o)->getString()); });
    center->addObserver(&c, "Miss", [&](Ref*) { log.push_back("c"); });
    center->addObserver(&a, "Hit", [&](Ref*) { log.push_back("dup"); });  // same target and name: ignored
    center->postNotification("Hit", String::create("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:x", "b:x"}));
}

TEST_F(NotificationCenterTest, ObserversChangedDuringAPost) {
    center->addObserver(&a, "E", [&](Ref*) {
        log.push_back("a");
        center->removeObserver(&b, "E");  // later in this post: must not be called
        center->addObserver(&c, "E", [&](Ref*) { log.push_back("c"); });
        // Stands last in the callback, so nothing after it depends on the registration it drops.
        center->removeAllObservers(&a);  // itself
    });
    center->addObserver(&b, "E", [&](Ref*) { log.push_back("b"); });
    center->postNotification("E");
    // b was removed before its turn, and c was added too late for the post under way, so a alone
    // is called.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    center->postNotification("E");
    // Both a and b are gone by now, which leaves c as the one new entry.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, NestedPostsAreSynchronous) {
    center->addObserver(&a, "Outer", [&](Ref*) {
        log.push_back("outer-begin");
        center->postNotification("Inner");
        log.push_back("outer-end");
    });
    center->addObserver(&b, "Inner", [&](Ref*) { log.push_back("inner"); });
    center->postNotification("Outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
}

TEST_F(NotificationCenterTest, PostHandedOverFromAnotherThreadArrivesOnTheEngineThreadNextFrame) {
    auto* director = Director::sharedDirector();
    bool onEngine = false;
    std::vector<std::string> payloads;
    center->addObserver(&a, "FromJava", [&](Ref* object) {
        onEngine = isEngineThread();
        auto* text = dynamic_cast<String*>(object);
        // A payload of the wrong type adds an empty string, so it shows up as a failed comparison
        // and not as a null access.
        payloads.push_back(text ? text->getString() : "");
    });
    // The other thread hands over plain text; the payload is made where it is posted.
    std::thread([&] {
        const std::string value = "signed in";
        // The text is captured by value because the thread's local is gone before the queued call
        // runs.
        runOnEngineThread([this, value] { center->postNotification("FromJava", String::create(value)); });
    }).join();
    // The thread has been joined, so the hand-over is complete, yet delivery waits for a frame.
    EXPECT_TRUE(payloads.empty());
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(payloads, std::vector<std::string>{"signed in"});
    EXPECT_TRUE(onEngine);
}

#ifndef NDEBUG
TEST_F(NotificationCenterTest, PostingFromAnotherThreadIsAFault) {
    // In this style the child process starts the test program anew and runs up to the death
    // statement, which suits a statement that creates threads better than a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([this] { center->postNotification("FromJava"); }).join(),
                 "NotificationCenter::postNotification called off the engine's thread");
}
#endif

}  // namespace
