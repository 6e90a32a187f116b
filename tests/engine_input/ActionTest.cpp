/*
 * Runs actions on a node in a live scene and compares the node's state after a counted number of
 * frames. SetUp starts a scene with one child on the shared director, frames() advances it, and
 * TearDown purges it again. Callback actions built by note() append to the log, so the order and
 * number of calls can be read off as a list. Since the director's frames drive the actions, one
 * test can cover a whole sequence with a single long frame and another can show that actions wait
 * while their node is outside the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

// Frames of 1/64 s keep the time sums exact.
constexpr double kFrame = 1.0 / 64.0;

class ActionTest : public ::testing::Test {
  protected:
    // A borrowed pointer: the scene keeps the node alive until the director is purged.
    Node* node = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        auto* scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::sharedDirector()->runWithScene(scene);
    }
    void TearDown() override { Director::purgeSharedDirector(); }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) Director::sharedDirector()->stepFrame(dt);
    }
    // The text is copied, but the fixture is captured by pointer, so the action must not run after
    // the fixture is gone; purging the director in TearDown comes before that.
    CallFunc* note(const std::string& what) {
        return CallFunc::create([this, what] { log.push_back(what); });
    }
};

TEST_F(ActionTest, IntervalActionsReachExactEndValuesAtTheirDuration) {
    // 0.3 s does not divide into frames: the last frame overshoots and still lands exactly.
    node->setPosition(1, 2);
    node->setRotation(350);
    node->setScale(2);
    node->setOpacity(0);
    node->setColor({0, 0, 0});
    node->runAction(MoveBy::create(0.3f, {10.1f, -3.3f}));
    node->runAction(RotateTo::create(0.3f, 20));  // the short way: +30 through 360
    node->runAction(ScaleBy::create(0.3f, 1.5f, 0.5f));
    node->runAction(FadeTo::create(0.3f, 200));
    node->runAction(TintTo::create(0.3f, 10, 20, 30));
    frames(19);  // 0.296875 s
    EXPECT_EQ(node->numberOfRunningActions(), 5u);
    // After 19 frames the angle is about 350 + 30 * 0.99 = 379.7. It passes 360 on the way,
    // whereas the long way round would have gone below 350.
    EXPECT_GT(node->getRotation(), 370.0f);
    // The 20th frame brings the time to 0.3125 s, past the end, so progress has to be capped at 1.
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Point(1 + 10.1f, 2 - 3.3f));
    // The turn ends at the angle that was asked for, not at the equal angle of 380.
    EXPECT_EQ(node->getRotation(), 20.0f);
    // ScaleBy multiplies the starting scale: 2 * 1.5 = 3 across and 2 * 0.5 = 1 upwards.
    EXPECT_EQ(node->getScaleX(), 3.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
}

TEST_F(ActionTest, MoveToHalfwayAndFadeInOut) {
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(0.5f, {100, 50}));
    node->runAction(Sequence::create(FadeOut::create(0.25f), FadeIn::create(0.25f)));
    // 0.25 s is half of the move and at the same time the exact end of the fade out, so the
    // opacity is read at its lowest point.
    frames(16);
    EXPECT_EQ(node->getPosition(), Point(50, 25));
    EXPECT_EQ(node->getOpacity(), 0);
    frames(16);
    EXPECT_EQ(node->getPosition(), Point(100, 50));
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, SequenceRunsPartsInOrderAndCallsEachCallbackOnce) {
    // Callbacks and Hide take no time of their own and run as soon as the part before them ends.
    // The closing nullptr in the list adds no step.
    node->runAction(Sequence::create({note("a"), DelayTime::create(0.25f), note("b"), note("c"),
                                      MoveBy::create(0.25f, {8, 0}), Hide::create(), note("d"), nullptr}));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    frames(15);
    // The delay ends exactly on frame 16, and both callbacks behind it run within that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    frames(16);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(node->getPositionX(), 8.0f);
    EXPECT_FALSE(node->isVisible());
    // Extra frames show that a finished sequence neither repeats its callbacks nor stays in the
    // list.
    frames(10);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, OneLongFrameRunsTheWholeSequence) {
    node->runAction(Sequence::create(note("a"), MoveBy::create(0.1f, {1, 0}), note("b"), Show::create(),
                                     MoveBy::create(0.1f, {1, 0}), note("c")));
    // One frame of 1 s covers both 0.1 s moves. The sequence has to bring each part to its end
    // before starting the next, or the second move would not add up to 2.
    frames(1, 1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getPositionX(), 2.0f);
}

TEST_F(ActionTest, SpawnRepeatAndRepeatForever) {
    // The parts start together and the whole lasts as long as the longest, so the turn is done at
    // 0.25 s while the move goes on to 0.5 s.
    node->runAction(
        Spawn::create(MoveBy::create(0.5f, {64, 0}), note("spawned"), RotateBy::create(0.25f, 90)));
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.125f), note("r")), 3));
    auto* spinner = Node::create();
    node->addChild(spinner);
    // A spinner: a quarter turn every 1/8 s.
    spinner->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.125f), RotateBy::create(0, 45))));
    frames(16);
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getPositionX(), 32.0f);
    // Two rounds of 0.125 s have passed, each adding 45 degrees in no time of its own.
    EXPECT_EQ(spinner->getRotation(), 90.0f);
    frames(16);
    EXPECT_EQ(node->getPositionX(), 64.0f);
    // Three rounds take 0.375 s. The log is read at 0.5 s, when a fourth "r" would already have
    // shown.
    EXPECT_EQ(log, (std::vector<std::string>{"spawned", "r", "r", "r"}));
    EXPECT_EQ(spinner->getRotation(), 180.0f);
    EXPECT_EQ(spinner->numberOfRunningActions(), 1u);
    // Without an inner action there is nothing to repeat, so create returns null instead of an
    // empty action.
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(ActionTest, StoppingActionsFromOutsideAndFromACallback) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1.0f, {64, 0}));
    Action* tagged = node->runAction(Sequence::create(DelayTime::create(0.5f), note("late")));
    // The tag is set after the action has started, so stopping by tag has to look at the current
    // value.
    tagged->setTag(7);
    frames(16);
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    frames(32);
    // The move got through 0.25 s of its 1 s, so it stands at 64 * 0.25 = 16 and the frames after
    // the stop add nothing.
    EXPECT_EQ(node->getPositionX(), 16.0f);
    EXPECT_TRUE(log.empty());

    // A callback that stops everything, the sequence running it included.
    node->runAction(Sequence::create(note("before"), CallFunc::create([this] { node->stopAllActions(); }),
                                     note("never"), MoveBy::create(0.25f, {1, 0})));
    frames(20);
    // The running sequence must notice that it was stopped before it goes on to its next part. It
    // also has to outlive the callback that stopped it.
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(node->getPositionX(), 16.0f);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsNotRunning) {
    RefPtr<Node> loose(Node::create());
    loose->runAction(MoveBy::create(0.25f, {10, 0}));
    // Twice the action's duration passes without effect; the waiting time is not made up later, so
    // the move still needs its full 16 frames after the node joins.
    frames(32);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    Director::sharedDirector()->getRunningScene()->addChild(loose.get());
    frames(16);
    EXPECT_EQ(loose->getPositionX(), 10.0f);
}

}  // namespace
