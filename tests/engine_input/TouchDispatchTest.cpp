/*
 * Checks how the InputDispatcher turns touch ids and points into Touch objects and which layers
 * receive them, in which order. The layers hang in a scene run by the Director and write to one
 * Log, which is compared whole, so an extra, missing or reordered call fails a test. Touches go in
 * either through the short simulator helpers or directly as vectors of ids and points. TearDown
 * purges the Director and the dispatcher, so no delegate or held touch carries over to the next
 * test.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/GLView.h"
#include "engine/Scene.h"

using namespace eng;
using namespace inputtest;

namespace {

class TouchDispatchTest : public ::testing::Test {
  protected:
    Log log;
    Scene* scene = nullptr;

    void SetUp() override {
        scene = Scene::create();
        Director::sharedDirector()->runWithScene(scene);
    }
    void TearDown() override {
        Director::purgeSharedDirector();
        InputDispatcher::purgeSharedInputDispatcher();
    }
    // The scene is already running, so the layer can receive touches as soon as it is added. The
    // scene owns it: the returned pointer holds no reference of its own.
    RecordingLayer* addLayer(const std::string& name, TouchMode mode, int priority = 0,
                             bool swallows = true) {
        auto* layer = RecordingLayer::make(&log, name, mode, priority, swallows);
        scene->addChild(layer);
        return layer;
    }
};

TEST_F(TouchDispatchTest, TargetedDelegatesByPriorityThenStandardWithWhatIsLeft) {
    struct Case {
        const char* what;
        bool highClaims;
        bool highSwallows;
        Log expected;
    };
    // Swallowing counts only together with a claim. In the refused case high swallows, yet low and
    // std still get touch 7, and high is not told of its end.
    const Case cases[] = {
        {"claimed and swallowed", true, true, {"high:began:7", "high:ended:7"}},
        {"claimed, not swallowed",
         true,
         false,
         {"high:began:7", "low:began:7", "std:Began:7", "high:ended:7", "low:ended:7", "std:Ended:7"}},
        {"refused",
         false,
         true,
         {"high:began:7", "low:began:7", "std:Began:7", "low:ended:7", "std:Ended:7"}},
    };
    for (const auto& c : cases) {
        log.clear();
        // The layers of the previous case would otherwise go on logging into this one.
        scene->removeAllChildren();
        // Added in reverse so that order comes from the priorities alone.
        auto* low = addLayer("low", TouchMode::OneByOne, 5, false);
        auto* high = addLayer("high", TouchMode::OneByOne, -5, c.highSwallows);
        // Its priority of -100 is ahead of both others, yet it is served last: one-by-one layers
        // come before all-at-once layers whatever the priorities.
        addLayer("std", TouchMode::AllAtOnce, -100);
        high->claim = c.highClaims;
        low->claim = true;
        begin(7);
        end(7);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(TouchDispatchTest, EqualPrioritiesServeTheNewestFirstAndPriorityChangesKeepClaims) {
    addLayer("old", TouchMode::OneByOne, 0);
    auto* fresh = addLayer("new", TouchMode::OneByOne, 0);
    begin(1);
    EXPECT_EQ(log, (Log{"new:began:1"}));
    fresh->setTouchPriority(10);  // behind "old" now, but still owns touch 1
    move(1, {20, 20});
    // A new touch follows the new order: "old" claims and swallows it, so "new" logs nothing for
    // touch 2.
    begin(2);
    end(1);
    EXPECT_EQ(log, (Log{"new:began:1", "new:moved:1", "old:began:2", "new:ended:1"}));
}

TEST_F(TouchDispatchTest, DelegatesRemovedOrAddedDuringDispatchAreSafe) {
    auto* first = addLayer("first", TouchMode::OneByOne, -10, false);
    auto* second = addLayer("second", TouchMode::OneByOne, 0, false);
    // Holds the layer beyond its time in the scene, which the self-removal further down depends
    // on.
    RefPtr<RecordingLayer> added;
    first->onBegan = [&] {
        // Removing the next delegate (which drops its last reference) and adding a new one.
        second->removeFromParent();
        added = RecordingLayer::make(&log, "added", TouchMode::OneByOne, -20);
        scene->addChild(added.get());
    };
    begin(1);
    // Touch 1 reaches neither changed layer: "second" is gone before its turn, and "added",
    // although its priority of -20 is ahead, takes part only from the next touch on.
    EXPECT_EQ(log, (Log{"first:began:1"}));
    first->onBegan = nullptr;
    log.clear();
    begin(2);
    // "added" now comes first and swallows, so "first" does not see touch 2.
    EXPECT_EQ(log, (Log{"added:began:2"}));

    // A delegate that removes itself while being called.
    log.clear();
    // By refusing, it lets touch 3 go on to "first" although it is set to swallow.
    added->claim = false;
    added->onBegan = [&] { added->removeFromParent(); };
    begin(3);
    end(3);
    EXPECT_EQ(log, (Log{"added:began:3", "first:began:3", "first:ended:3"}));
    // Only "first" is left; "second" and "added" have both been taken out.
    EXPECT_EQ(input()->getTouchDispatcher()->delegateCount(), 1u);
}

TEST_F(TouchDispatchTest, MultiTouchKeepsOneTouchObjectPerIdFromBeginToEnd) {
    addLayer("std", TouchMode::AllAtOnce);
    // The two vectors run in parallel: id 4 belongs to (10, 10) and id 9 to (100, 10). Design
    // coordinates are taken as they are, without scaling or flipping.
    input()->touchesBegin({4, 9}, {{10, 10}, {100, 10}}, InputDispatcher::Coordinates::Design);
    Touch* four = input()->getActiveTouch(4);
    Touch* nine = input()->getActiveTouch(9);
    ASSERT_TRUE(four && nine);
    move(9, {120, 30});
    input()->touchesMove({4, 9}, {{15, 12}, {130, 40}}, InputDispatcher::Coordinates::Design);
    EXPECT_EQ(input()->getActiveTouch(4), four);
    EXPECT_EQ(input()->getActiveTouch(9), nine);
    EXPECT_EQ(nine->getLocation(), Point(130, 40));
    // The previous location is that of the last move, (120, 30), while the start location stays at
    // (100, 10) until the touch ends.
    EXPECT_EQ(nine->getPreviousLocation(), Point(120, 30));
    EXPECT_EQ(nine->getStartLocation(), Point(100, 10));
    // The dispatcher lets go of the touch when it ends, so a reference is needed to read its final
    // point afterwards.
    RefPtr<Touch> keep(four);
    end(4, {16, 12});
    EXPECT_EQ(input()->getActiveTouch(4), nullptr);
    EXPECT_EQ(keep->getLocation(), Point(16, 12));
    move(4, {50, 50});  // after its end: dropped
    EXPECT_EQ(log, (Log{"std:Began:49", "std:Moved:9", "std:Moved:49", "std:Ended:4"}));
}

TEST_F(TouchDispatchTest, BadAndRepeatedHostEvents) {
    addLayer("t", TouchMode::OneByOne);
    // Two ids but one point: the whole call is dropped, so not even touch 1 begins.
    input()->touchesBegin({1, 2}, {{0, 0}}, InputDispatcher::Coordinates::Design);  // lengths differ
    move(5, {1, 1});                                                                // never began
    begin(3);
    begin(3, {40, 40});  // began again without an end: the old one is cancelled first
    EXPECT_EQ(log, (Log{"t:began:3", "t:cancelled:3", "t:began:3"}));
    EXPECT_EQ(input()->getActiveTouch(3)->getLocation(), Point(40, 40));
}

TEST_F(TouchDispatchTest, ViewPointsAreConvertedIntoDesignCoordinates) {
    addLayer("t", TouchMode::OneByOne);
    // Without a GL view the window is the design size, y flipped.
    input()->touchesBegin({1}, {{30, 20}});
    const float height = Director::sharedDirector()->getWinSize().height;
    EXPECT_EQ(input()->getActiveTouch(1)->getLocation(), Point(30, height - 20));
    // A frame twice the design size.
    GLView::sharedGLView()->setFrameSize(960, 640);
    GLView::sharedGLView()->setDesignResolutionSize(480, 320, ResolutionPolicy::ShowAll);
    // The 960 by 640 frame is twice the 480 by 320 design size. View point (100, 40) becomes x =
    // 100 / 2 = 50 and y = 320 - 40 / 2 = 300; the top right corner (960, 0) becomes (480, 320).
    input()->touchesBegin({2}, {{100, 40}});
    input()->touchesMove({2}, {{960, 0}});
    EXPECT_EQ(input()->getActiveTouch(2)->getStartLocation(), Point(50, 300));
    EXPECT_EQ(input()->getActiveTouch(2)->getLocation(), Point(480, 320));
    // TearDown does not purge the view, and a view left behind would scale the points of later
    // tests.
    GLView::purgeSharedGLView();
}

TEST_F(TouchDispatchTest, LayersReceiveInputOnlyWhileRunning) {
    // The layer has no parent at first and again after its removal, so this reference keeps it
    // alive at both ends.
    RefPtr<RecordingLayer> layer(RecordingLayer::make(&log, "l", TouchMode::OneByOne));
    layer->setAccelerometerEnabled(true);
    layer->setKeypadEnabled(true);
    begin(1);
    input()->accelerate(0.5, 0, -1);
    input()->backKey();
    EXPECT_TRUE(log.empty());
    scene->addChild(layer.get());
    begin(2);
    input()->accelerate(0.5, 0, -1);
    input()->backKey();
    // Takes effect at once on a running layer: the second back key leaves no line.
    layer->setKeypadEnabled(false);
    input()->backKey();
    layer->removeFromParent();
    // The layer left while touch 2 was held, so it hears nothing of the end.
    end(2);
    input()->accelerate(0.5, 0, -1);
    EXPECT_EQ(log, (Log{"l:began:2", "l:accel:5", "l:back"}));
    EXPECT_EQ(input()->getTouchDispatcher()->delegateCount(), 0u);
}

TEST_F(TouchDispatchTest, SuspendingCancelsHeldTouchesAndIgnoresThemUntilTheyLift) {
    addLayer("t", TouchMode::OneByOne);
    begin(1);
    // Cancels touch 1 right away, not at its next event.
    input()->suspendTouches();
    move(1, {5, 5});
    // Begun while suspended, touch 2 stays unknown after the resume, so its later move and end are
    // dropped too.
    begin(2);
    input()->backKey();
    input()->resumeTouches();
    move(1, {6, 6});
    move(2, {6, 6});
    end(1);
    end(2);
    // Id 1 is usable again because its lift came through after the resume.
    begin(1);
    EXPECT_EQ(log, (Log{"t:began:1", "t:cancelled:1", "t:began:1"}));
}

TEST_F(TouchDispatchTest, SimulatedDragMovesOneTouchAlongTheLine) {
    auto* layer = addLayer("t", TouchMode::OneByOne);
    RefPtr<Touch> dragged;
    layer->onBegan = [&] {
        // The tap with touch 6 runs this hook as well; without the check it would replace the kept
        // touch by a lookup of touch 5, which has ended by then.
        if (!dragged) dragged.reset(input()->getActiveTouch(5));
    };
    // Two steps give two moves, the last one at the end point (40, 20).
    InputSimulator().drag({0, 0}, {40, 20}, 2, 5);
    InputSimulator().tap({1, 1}, 6);
    EXPECT_EQ(log, (Log{"t:began:5", "t:moved:5", "t:moved:5", "t:ended:5", "t:began:6", "t:ended:6"}));
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->getLocation(), Point(40, 20));
    EXPECT_EQ(dragged->getPreviousLocation(), Point(40, 20));  // the end came at the last move's point
    EXPECT_EQ(dragged->getStartLocation(), Point(0, 0));
}

}  // namespace
