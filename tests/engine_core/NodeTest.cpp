/*
 * Puts the node tree through its public calls: coordinate conversion, child order, parent links,
 * lifecycle hooks, and timers that depend on whether a node is running. Tests that need a live
 * tree start a Scene on the shared Director and then move time by hand with stepFrame, so results
 * depend on counted frames and not on a clock. Hooked nodes write into the fixture's log, which
 * turns the order of hooks into a plain list of strings. The fixture purges the director after
 * each test, so a scene started in one test does not run on in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

constexpr float kEps = 1e-4f;

// Compares within kEps because rotation goes through float sines and cosines, where 90 degrees
// does not come out as exact zeros and ones.
void expectPoint(const Point& p, float x, float y) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
}

class NodeTest : public ::testing::Test {
  protected:
    // Outlives the scenes, whose hooks still log when the director is purged.
    std::vector<std::string> log;
    void TearDown() override { Director::purgeSharedDirector(); }
};

struct Hooked : Node {
    std::vector<std::string>* log = nullptr;
    std::string name;
    static Hooked* make(std::vector<std::string>* log, const std::string& name) {
        // The new object belongs to the autorelease pool, so the caller has to attach or retain it
        // before the pool drains.
        auto* n = createObject<Hooked>();
        n->log = log;
        n->name = name;
        return n;
    }
    // This and the other two hooks call the base first and log afterwards. An entry therefore
    // marks the end of a node's step, and children handled inside the base call show up before
    // their parent.
    void onEnter() override {
        Node::onEnter();
        log->push_back(name + ":enter");
    }
    void onExit() override {
        Node::onExit();
        log->push_back(name + ":exit");
    }
    void cleanup() override {
        Node::cleanup();
        log->push_back(name + ":cleanup");
    }
};

TEST_F(NodeTest, TransformsHonourAnchorRotationAndNegativeScale) {
    RefPtr<Node> parent(Node::create());
    parent->setPosition(100, 50);
    parent->setScaleX(-1);  // mirrored
    RefPtr<Node> child(Node::create());
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setRotation(90);  // clockwise: +x points down
    // Worked numbers for the two checks below: (10, 5) is the anchor of the 20 by 10 box and lands
    // on the child's position (10, 0), then on 100 - 10 = 90 and 50 + 0 = 50. (20, 5) lies 10 to
    // the right of the anchor; turned clockwise that offset becomes (0, -10), so (10, -10) in the
    // parent and (90, 40) in the world.
    parent->addChild(child.get());

    // The child's anchor sits at its position in the parent, mirrored in x.
    expectPoint(child->convertToWorldSpace({10, 5}), 90, 50);
    // Its local +x (right edge, middle) rotates clockwise, then mirrors.
    expectPoint(child->convertToWorldSpace({20, 5}), 90, 40);
    // Round trip.
    const Point world{77, 33};
    expectPoint(child->convertToWorldSpace(child->convertToNodeSpace(world)), 77, 33);
    // The AR variant measures from the anchor instead of the box's corner, so the anchor's own
    // world point comes back as the origin.
    expectPoint(child->convertToNodeSpaceAR(child->convertToWorldSpace({10, 5})), 0, 0);
    // Bounding box of a rotated child is 10 wide, 20 high.
    const Rect box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 10, kEps);
    EXPECT_NEAR(box.size.height, 20, kEps);
}

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    RefPtr<Node> parent(Node::create());
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1, 1);
    parent->addChild(b, -1, 2);
    parent->addChild(c, 1, 3);
    auto order = [&] {
        std::vector<int> tags;
        // The array hands out Ref pointers; the cast relies on each entry being a Node, which
        // holds for a child list.
        for (Ref* r : *parent->getChildren()) tags.push_back(static_cast<Node*>(r)->getTag());
        return tags;
    };
    // Tag 2 has z -1 and comes first although it was added second; tags 1 and 3 share z 1 and keep
    // their order of arrival.
    EXPECT_EQ(order(), (std::vector<int>{2, 1, 3}));
    parent->reorderChild(a, 1);  // reordering to the same z moves it behind its peers
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(parent->getChildByTag(3), c);
}

TEST_F(NodeTest, RemovingANonChildDoesNothing) {
    RefPtr<Node> parent(Node::create());
    RefPtr<Node> other(Node::create());
    RefPtr<Node> stranger(Node::create());
    other->addChild(stranger.get());
    // The stranger belongs to another parent, so this call must leave both its parent link and the
    // other node's child list alone.
    parent->removeChild(stranger.get(), true);
    EXPECT_EQ(stranger->getParent(), other.get());
    parent->removeChild(nullptr, true);
    stranger->removeFromParentAndCleanup(false);
    EXPECT_EQ(stranger->getParent(), nullptr);
    stranger->removeFromParent();  // again: nothing
    // Drains the pool while the RefPtrs still hold the three nodes, so the last release comes from
    // the RefPtrs at the end of the test.
    AutoreleasePool::sharedPool()->clear();
}

TEST_F(NodeTest, HooksRunOnAttachDetachAndCleanupStopsTimers) {
    auto* director = Director::sharedDirector();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Hooked* node = Hooked::make(&log, "n");
    Hooked* kid = Hooked::make(&log, "k");
    // Neither node is in a running scene yet, so nothing is logged here; both enter when the pair
    // joins the scene.
    node->addChild(kid);
    scene->addChild(node);
    EXPECT_EQ(log, (std::vector<std::string>{"k:enter", "n:enter"}));
    int fired = 0;
    kid->schedule([&](float) { ++fired; }, "tick");
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(fired, 1);
    log.clear();
    // Holds the node past its removal, so the timer's later silence cannot be put down to the node
    // having been destroyed.
    RefPtr<Hooked> keep(node);
    node->removeFromParentAndCleanup(true);
    // The whole subtree exits before the first cleanup starts, and in both passes the child comes
    // before its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"k:exit", "n:exit", "k:cleanup", "n:cleanup"}));
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(fired, 1);
}

TEST_F(NodeTest, TimersOfANodeNotRunningWaitUntilItEnters) {
    auto* director = Director::sharedDirector();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    RefPtr<Node> node(Node::create());  // kept past the frame's pool drain
    int fired = 0;
    // The timer is accepted at once but held back, because the node has not entered a scene;
    // addChild below sets it going.
    node->schedule([&](float) { ++fired; }, "tick");
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(fired, 0);
    scene->addChild(node.get());
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(fired, 1);
}

TEST_F(NodeTest, ReplacingSceneExitsAndReleasesTheOldOne) {
    auto* director = Director::sharedDirector();
    Scene* first = Scene::create();
    first->addChild(Hooked::make(&log, "a"));
    director->runWithScene(first);
    Scene* second = Scene::create();
    second->addChild(Hooked::make(&log, "b"));
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first);  // switches at the next frame
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(director->getRunningScene(), second);
    // The old scene has exited and been cleaned up before the new one enters, so the two are not
    // active together.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "a:cleanup", "b:enter"}));
}

// A node whose class lists another base first: its timers must still pause,
// resume and stop with the node.
struct Mixin {
    virtual ~Mixin() = default;
    int padding = 0;
};
// With Mixin first, the Node part starts further into the object, so a MixedNode pointer and its
// Node pointer hold different addresses. Scheduling, pausing and resuming must agree on one of
// them as the timer's target.
struct MixedNode : Mixin, Node {
    int fired = 0;
    void tick(float) { ++fired; }
};

TEST_F(NodeTest, MemberTimersFollowTheNodeWhateverItsBaseOrder) {
    auto* director = Director::sharedDirector();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    RefPtr<MixedNode> node(createObject<MixedNode>());
    scene->addChild(node.get());
    node->schedule(&MixedNode::tick);
    EXPECT_TRUE(node->isScheduled(&MixedNode::tick));
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(node->fired, 1);
    // Passing false skips cleanup, so the timer stays registered and can go on after the second
    // addChild.
    node->removeFromParentAndCleanup(false);  // exit pauses
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(node->fired, 1);
    scene->addChild(node.get());  // enter resumes
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(node->fired, 2);
    node->unschedule(&MixedNode::tick);
    director->stepFrame(1.0 / 60);
    EXPECT_EQ(node->fired, 2);
}

}  // namespace
