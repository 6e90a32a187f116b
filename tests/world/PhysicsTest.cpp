/*
 * Builds small Chipmunk worlds, steps them through PhysicsManager and checks what comes out. Most
 * collision tests place two circles 5 apart and step the world: if the pair collides they are
 * pushed apart, otherwise the gap stays as it was. Other tests follow a result out of the space,
 * into an actor's contact flags or a sprite's position. The last ones change the world from inside
 * a callback, where afterStep has to hold the work back until the space is unlocked. The space and
 * static body are globals that live only as long as the fixture's match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "world/CollisionObject.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"

namespace {

using Actor = TestActor;

using Physics = PhysicsWorldTest;

// The velocity callback is a plain function without a context argument, so it writes to this
// shared list. A test must clear the list before it steps.
std::vector<double> stepTimes;
void recordStep(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    stepTimes.push_back(dt);
    // The standard update still runs, so a recorded body moves like any other.
    cpBodyUpdateVelocity(body, gravity, damping, dt);
}

}  // namespace

TEST_F(Physics, SpaceSettings) {
    ASSERT_NE(space, nullptr);
    ASSERT_NE(staticBody, nullptr);
    EXPECT_EQ(cpSpaceGetIterations(space), 2);
    EXPECT_EQ(cpSpaceGetGravity(space).y, 0);
    EXPECT_EQ(cpBodyGetType(staticBody), CP_BODY_TYPE_STATIC);
}

TEST_F(Physics, FrameIsSteppedInTwoHalves) {
    cpShape* shape = addCircle(kCollisionLooseItem, cpv(0, 0));
    cpBodySetVelocityUpdateFunc(cpShapeGetBody(shape), recordStep);
    stepTimes.clear();
    physics->updateStep(0.25f);
    // 0.25 s splits into two steps of 0.125 s. Both values are exact in binary, so they can be
    // compared without a tolerance.
    EXPECT_EQ(stepTimes, (std::vector<double>{0.125, 0.125}));
    physics->updateStep(0.0f);
    // A frame of zero length makes no step at all, so the count stays at two.
    EXPECT_EQ(stepTimes.size(), 2u);
}

TEST_F(Physics, WhichTypesTouch) {
    const struct {
        int a, b;
        bool touch;
    } cases[] = {
        {kCollisionLocalSoldier, kCollisionLocalSoldier, false},
        {kCollisionRemoteSoldier, kCollisionDrone, false},
        {kCollisionLooseItem, kCollisionLooseItem, false},
        {kCollisionRemoteSoldier, kCollisionTile, false},
        {kCollisionLocalSoldier, kCollisionRemoteSoldier, true},
        {kCollisionLooseItem, kCollisionTile, true},
        {kCollisionDrone, kCollisionTile, true},
        {kCollisionShield, kCollisionLaunched, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " against " << c.b);
        // Tiles sit on the static body, the others move.
        cpShape* a = addCircle(c.a, cpv(0, 1000));
        cpShape* b = addCircle(c.b, cpv(5, 1000));
        step();
        // The circles start 5 apart. A pair that touches is pushed beyond 6, and one that is
        // ignored stays at 5, so 6 separates the two outcomes.
        EXPECT_EQ(gap(a, b) > 6, c.touch);
        // This pair must be gone before the next one is put on the same spot, or the two cases
        // would push each other. The body is looked up through its shape, so the shape is freed
        // last.
        cpSpaceRemoveShape(space, a);
        cpSpaceRemoveShape(space, b);
        cpSpaceRemoveBody(space, cpShapeGetBody(a));
        cpSpaceRemoveBody(space, cpShapeGetBody(b));
        cpBodyFree(cpShapeGetBody(a));
        cpBodyFree(cpShapeGetBody(b));
        cpShapeFree(a);
        cpShapeFree(b);
    }
}

// Both soldiers have the same collision type, and only the id of the actor behind the shape, "S"
// or "p1", tells them apart. The pairs are 500 apart, so neither disturbs the other.
TEST_F(Physics, LaunchedItemsPassThroughTheSergeantOnly) {
    eng::RefPtr<Actor> sergeant(Actor::create("S"));
    eng::RefPtr<Actor> player(Actor::create("p1"));
    cpShape* s = addCircle(kCollisionLocalSoldier, cpv(0, 0), sergeant.get());
    cpShape* g1 = addCircle(kCollisionLaunched, cpv(5, 0));
    cpShape* p = addCircle(kCollisionLocalSoldier, cpv(0, 500), player.get());
    cpShape* g2 = addCircle(kCollisionLaunched, cpv(5, 500));
    step();
    EXPECT_LT(gap(s, g1), 6);
    EXPECT_GT(gap(p, g2), 6);
}

TEST_F(Physics, DroneContactIsLatchedByTheActor) {
    eng::RefPtr<Actor> drone(Actor::create("enemy1"));
    cpShape* tile = cpSpaceAddShape(space, cpCircleShapeNew(staticBody, 10, cpv(0, -15)));
    setShapeCollision(tile, kCollisionTile);
    addCircle(kCollisionDrone, cpv(0, 0), drone.get());
    physics->updateStep(1.0f / 60);
    // A contact made during the step sets only the new flag. latchContacts moves it to the flag
    // that is read and clears the new one, so a second latch with no step between them reports no
    // contact.
    EXPECT_TRUE(drone->getNewContact());
    EXPECT_FALSE(drone->getContact());
    drone->latchContacts();
    EXPECT_TRUE(drone->getContact());
    EXPECT_FALSE(drone->getNewContact());
    drone->latchContacts();
    EXPECT_FALSE(drone->getContact());
}

TEST_F(Physics, SpritesFollowTheirBodies) {
    eng::RefPtr<Actor> actor(Actor::create("p1"));
    cpShape* shape = addCircle(kCollisionLooseItem, cpv(100, 200), actor.get());
    cpBodySetAngle(cpShapeGetBody(shape), M_PI / 2);
    eng::RefPtr<eng::Layer> layer(eng::Layer::create());
    layer->setPosition(-12.7f, 30.2f);
    // The world layer is a global pointer to an object this test owns, so it is set back to null
    // before the layer goes away.
    worldLayer = layer.get();
    physics->updateStep(1.0f / 60);
    worldLayer = nullptr;
    EXPECT_FLOAT_EQ(actor->getPositionX(), 100);
    EXPECT_FLOAT_EQ(actor->getPositionY(), 200);
    // The body turns counter-clockwise in radians and the sprite clockwise in degrees, so a
    // quarter turn of pi/2 becomes -90.
    EXPECT_NEAR(actor->getRotation(), -90, 1e-4);
    // The offset is cut towards zero: -12.7 gives -12, where rounding down would give -13.
    EXPECT_EQ(layerOffsetX, -12);
    EXPECT_EQ(layerOffsetY, 30);
}

TEST_F(Physics, NodeOwnedShapesOutliveTheSpace) {
    eng::RefPtr<Actor> actor(Actor::create("p1"));
    cpShape* owned = addCircle(kCollisionLooseItem, cpv(0, 0), actor.get());
    addCircle(kCollisionLooseItem, cpv(50, 0));  // unowned: freed with the space
    match.reset();
    // The physics manager goes with the match, so the fixture's pointer is cleared as well.
    physics = nullptr;
    EXPECT_EQ(space, nullptr);
    EXPECT_EQ(staticBody, nullptr);
    // The owned shape can still be read after the space is gone, but it belongs to no space any
    // more.
    EXPECT_EQ(cpShapeGetSpace(owned), nullptr);
}

TEST(LandingSound, ByPenetration) {
    const struct {
        double depth;
        int effect;
    } cases[] = {{0.2, -1}, {0.3, -1}, {0.5, 10}, {-0.5, 10}, {0.8, 10}, {0.9, 11}, {-1.5, 11}};
    for (const auto& c : cases) EXPECT_EQ(CollisionHandlers::landingSoundFor(c.depth), c.effect) << c.depth;
}

namespace {

// Two test types that touch each other and nothing the game registers.
constexpr int kTestA = 7001;
constexpr int kTestB = 7002;

struct Deferred {
    std::vector<std::string> calls;
    int touches = 0;
};

// On touch, takes shape b's body out of the world through the door, as an
// item picked up or destroyed by a collision would.
cpBool removeOnTouch(cpArbiter* arb, cpSpace* target, cpDataPointer data) {
    auto* log = static_cast<Deferred*>(data);
    // Chipmunk hands the shapes over in the order the handler's types were registered, so b is the
    // kTestB circle.
    CP_ARBITER_GET_SHAPES(arb, a, b);
    (void)a;
    ++log->touches;
    log->calls.push_back("handler");
    // The pointers are captured by value because the work runs after this handler has returned and
    // its locals are gone.
    PhysicsManager::afterStep(target, [log, b, target] {
        log->calls.push_back("remove");
        cpBody* body = cpShapeGetBody(b);
        cpSpaceRemoveShape(target, b);
        cpSpaceRemoveBody(target, body);
        cpShapeFree(b);
        cpBodyFree(body);
        // Work asked for once the space is unlocked runs at once.
        PhysicsManager::afterStep(target, [log] { log->calls.push_back("nested"); });
    });
    PhysicsManager::afterStep(target, [log] { log->calls.push_back("second"); });
    log->calls.push_back(cpSpaceIsLocked(target) ? "still locked" : "unlocked");
    return cpTrue;
}

int countShapes(cpSpace* target) {
    int n = 0;
    cpSpaceEachShape(
        target, [](cpShape*, void* count) { ++*static_cast<int*>(count); }, &n);
    return n;
}

}  // namespace

TEST_F(Physics, WorldChangesFromAHandlerWaitForTheEndOfTheStep) {
    Deferred log;
    cpCollisionHandler* handler = cpSpaceAddCollisionHandler(space, kTestA, kTestB);
    handler->beginFunc = removeOnTouch;
    handler->userData = &log;
    addCircle(kTestA, cpv(0, 0));
    addCircle(kTestB, cpv(5, 0));
    const int before = countShapes(space);
    physics->updateStep(1.0f / 60);
    EXPECT_EQ(log.touches, 1);
    // "nested" comes before "second" although "second" was queued earlier: by then the space is
    // unlocked, so the nested work does not join the queue.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"handler", "still locked", "remove", "nested", "second"}));
    EXPECT_EQ(countShapes(space), before - 1);
    step();
    EXPECT_EQ(log.touches, 1);
}

TEST_F(Physics, WorldChangesOutsideAStepOrQueryRunAtOnce) {
    std::vector<int> order;
    physics->afterStep([&] { order.push_back(1); });
    EXPECT_EQ(order, (std::vector<int>{1}));
    // A query locks the space too: work asked for by its callback runs after it.
    addCircle(kTestA, cpv(0, 0));
    // The query takes a plain function, so the callback cannot capture anything and gets its two
    // pointers through this struct.
    struct Query {
        PhysicsManager* physics;
        std::vector<int>* order;
    } query{physics, &order};
    cpSpacePointQuery(
        space, cpvzero, 20, CP_SHAPE_FILTER_ALL,
        [](cpShape*, cpVect, cpFloat, cpVect, void* data) {
            auto* q = static_cast<Query*>(data);
            // The push of 3 is asked for before the push of 2 but lands after it, because the
            // query still holds the lock.
            q->physics->afterStep([order = q->order] { order->push_back(3); });
            q->order->push_back(2);
        },
        &query);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // Without a space there is nothing to wait for.
    PhysicsManager::afterStep(nullptr, [&] { order.push_back(4); });
    EXPECT_EQ(order.back(), 4);
}
