// The heads-up layer's clock, its message queue feeding the feed, and its
// meters.
#include <gtest/gtest.h>

#include <memory>

#include "ScreensTestSupport.h"
#include "engine/Array.h"
#include "engine/Clock.h"
#include "engine/LabelAtlas.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "modes/screens/HUD.h"
#include "modes/screens/HeartMeter.h"
#include "modes/screens/TextEventLayer.h"
#include "shell/Helpers.h"
#include "shell/SharedGlobals.h"

namespace {

// Puts a hand-driven clock under the director, so that match time passes only when a test advances
// it.
class HudTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        clock = std::make_shared<eng::ManualClock>();
        clock->set(1000.25);
        eng::Director::sharedDirector()->setClock(clock);
        // The match length is a global, so the old value is put back in TearDown to keep it from
        // reaching other tests.
        savedGameTime = multiplayerGameTime;
        // Has to be set before the layer is created, which takes its starting 400 seconds from it.
        multiplayerGameTime = 400;
        hud = HUD::create();
        ASSERT_TRUE(hud);
    }
    void TearDown() override {
        // The layer is released while the director and the rest of the base fixture still stand.
        hud.reset();
        multiplayerGameTime = savedGameTime;
        ScreensTest::TearDown();
    }
    // Frames of 0.1 s on the director's clock.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one where a product
        // such as 7.7 * 10 falls just short of 77.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            // The clock moves first, so the update sees the time at the end of its frame.
            clock->advance(0.1);
            hud->updateStep(0.1f);
        }
    }

    std::shared_ptr<eng::ManualClock> clock;
    eng::RefPtr<HUD> hud;
    int savedGameTime = 0;
};

TEST_F(HudTest, TheMatchClockCountsDownOnTheSteadyClock) {
    EXPECT_EQ(hud->secondsRemaining, 400);
    run(5);
    // Untimed modes keep the clock still and hidden.
    EXPECT_EQ(hud->secondsRemaining, 400);
    EXPECT_FALSE(hud->getClockLabel()->isVisible());
    hud->timedMatch = true;
    run(10);
    // 400 - 5 - 10 = 385: the five untimed seconds count too once the match is timed.
    EXPECT_NEAR(hud->secondsRemaining, 385, 1);
    EXPECT_EQ(hud->getClockLabel()->getString(), formatClockTime(hud->secondsRemaining));
    // A stalled frame still counts its time.
    clock->advance(60);
    // 385 - 60 - 1.2 is about 324. The frames add up to just 1.2 s, so a countdown that summed
    // frame times would miss the stalled minute.
    run(1.2);
    EXPECT_NEAR(hud->secondsRemaining, 324, 1);
    hud->setGameClockToZero();
    run(1.2);
    EXPECT_EQ(hud->secondsRemaining, 0);
    EXPECT_EQ(hud->getClockLabel()->getString(), "00:00");
    // Further frames must not take the count below zero.
    run(3);
    EXPECT_EQ(hud->secondsRemaining, 0);
}

TEST_F(HudTest, QueuedLinesReachTheFeedOneAFrameWhileItHoldsTwo) {
    for (const char* line : {"ONE", "TWO", "THREE", "FOUR"}) hud->addMessage(line, {255, 255, 255}, 5);
    // Very short frames, so that no line ages noticeably while the queue is being emptied.
    hud->updateStep(0.01f);
    EXPECT_EQ(hud->getFeed()->getRowCount(), 1u);
    hud->updateStep(0.01f);
    hud->updateStep(0.01f);
    EXPECT_EQ(hud->getFeed()->getRowCount(), 3u);
    // Three showing: the fourth waits until one has left.
    hud->updateStep(0.01f);
    EXPECT_EQ(hud->getMessages().size(), 1u);
    // A line of 5 seconds is gone from the feed after about 7.6 with its fade, which makes room
    // for the fourth.
    run(7.7);
    EXPECT_TRUE(hud->getMessages().empty());
}

TEST_F(HudTest, MetersAndHiddenControls) {
    hud->setMeters(50, 150);
    // The full bar has a scale of 73, so 50 gives 36.5; the 150 for power is capped at 100 and
    // gives 73.
    EXPECT_FLOAT_EQ(hud->getHeartMeter()->getHealthBar()->getScaleX(), 36.5f);
    EXPECT_FLOAT_EQ(hud->getHeartMeter()->getPowerBar()->getScaleX(), 73);
    hud->updateLifeCount(3);
    EXPECT_EQ(hud->getLivesLabel()->getString(), "X3");
    hud->hideControls();
    EXPECT_FALSE(hud->areControlsShown());
    EXPECT_FALSE(hud->getHeartMeter()->isVisible());
}

TEST_F(HudTest, FlagCapturesNameTheTeamInItsColour) {
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // Team 5 gets the line and colour of team 1. The player's name in the payload is made of
    // format patterns and must not show up in the line.
    const struct {
        const char* notification;
        int team;
        const char* line;
        int colour;
    } cases[] = {
        {"LocalFlagCaptured", 3, "ORANGE TEAM SCORED", 3},
        {"PeerFlagCaptured", 1, "BLUE TEAM SCORED", 1},
        {"PeerFlagCaptured", 5, "BLUE TEAM SCORED", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The payload is read by position: the name first, the team second.
        eng::Array* payload = eng::Array::create();
        payload->addObject(eng::String::create("%s%n"));
        payload->addObject(eng::Integer::create(c.team));
        centre->postNotification(c.notification, payload);
        // Fatal, because back() on an empty queue is undefined.
        ASSERT_FALSE(hud->getMessages().empty());
        const HUD::Message& line = hud->getMessages().back();
        EXPECT_EQ(line.text, c.line);
        EXPECT_EQ(line.colour, teamColors[c.colour]);
        EXPECT_EQ(line.seconds, 5);
    }
    // A payload without its team gives no line.
    const size_t before = hud->getMessages().size();
    // A lone string is not the expected array, and the notice is ignored.
    centre->postNotification("LocalFlagCaptured", eng::String::create("1"));
    EXPECT_EQ(hud->getMessages().size(), before);
}

TEST_F(HudTest, ASpawnShowsTheLivesLeft) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("PlayerSpawn",
                                                                          eng::Integer::create(3));
    EXPECT_EQ(hud->getLivesLabel()->getString(), "X3");
    // A spawn notice without a count keeps the label.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("PlayerSpawn");
    EXPECT_EQ(hud->getLivesLabel()->getString(), "X3");
}

}  // namespace
