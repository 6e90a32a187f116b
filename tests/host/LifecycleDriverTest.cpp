#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LifecycleDriver.h"
#include "RecordingNatives.h"

namespace {

using Calls = std::vector<std::string>;

}  // namespace

TEST(LifecycleDriver, StartLaunchesThroughTheRendererAfterTheActivityIsUp) {
    RecordingNatives natives;
    host::LifecycleDriver driver(natives);
    driver.start(960, 640);
    // The second start must add nothing to the record.
    driver.start(960, 640);
    EXPECT_EQ(natives.calls,
              (Calls{"created", "started", "resumed", "rendererResume", "rendererInit 960x640"}));
    EXPECT_TRUE(driver.isStarted());
}

TEST(LifecycleDriver, LostDeviceRunsTheRendererInitAgain) {
    RecordingNatives natives;
    host::LifecycleDriver driver(natives);
    // Before a start there is no renderer to set up again, so the call is dropped.
    driver.surfaceRecreated(10, 10);  // nothing launched yet
    EXPECT_TRUE(natives.calls.empty());
    driver.start(960, 640);
    natives.calls.clear();
    driver.surfaceRecreated(1024, 768);
    EXPECT_EQ(natives.calls, (Calls{"rendererInit 1024x768"}));
}

TEST(LifecycleDriver, MinimiseAndRestorePairUpAndRepeatsAreIgnored) {
    RecordingNatives natives;
    host::LifecycleDriver driver(natives);
    driver.minimise();
    driver.restore();
    EXPECT_TRUE(natives.calls.empty());
    driver.start(960, 640);
    natives.calls.clear();
    // Nothing is paused yet, so this restore is ignored, as are the second minimise and the second
    // restore below. Six calls leave just one pause and one resume.
    driver.restore();
    driver.minimise();
    driver.minimise();
    EXPECT_TRUE(driver.isPaused());
    driver.restore();
    driver.restore();
    EXPECT_FALSE(driver.isPaused());
    // Resuming mirrors pausing: the activity pauses before the renderer, and the renderer resumes
    // before the activity.
    EXPECT_EQ(natives.calls, (Calls{"paused", "rendererPause", "rendererResume", "resumed"}));
}

TEST(LifecycleDriver, CloseStopsAndDestroysOnceAndPausesFirstWhenRunning) {
    struct Case {
        // When true, the pause pair was already sent by minimise and then cleared from the record,
        // so close must not send it again.
        bool minimisedFirst;
        Calls expected;
    };
    const Case cases[] = {
        {false, {"paused", "rendererPause", "willStop", "stopped", "destroyed"}},
        {true, {"willStop", "stopped", "destroyed"}},
    };
    for (const Case& c : cases) {
        RecordingNatives natives;
        host::LifecycleDriver driver(natives);
        driver.start(960, 640);
        if (c.minimisedFirst) driver.minimise();
        natives.calls.clear();
        driver.close();
        // Once closed, the driver stays finished: another close, a restore or a new surface calls
        // nothing more.
        driver.close();
        driver.restore();
        driver.surfaceRecreated(960, 640);
        EXPECT_EQ(natives.calls, c.expected) << c.minimisedFirst;
        EXPECT_TRUE(driver.isFinished());
    }
}

// With nothing launched there is nothing to stop or destroy.
TEST(LifecycleDriver, CloseBeforeStartCallsNothing) {
    RecordingNatives natives;
    host::LifecycleDriver driver(natives);
    driver.close();
    EXPECT_TRUE(natives.calls.empty());
}
