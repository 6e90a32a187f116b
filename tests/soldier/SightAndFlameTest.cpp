// The laser sight's beam length against what lies along the aim, and the
// jet-pack flame's flicker, trail and smoke over time.
#include <gtest/gtest.h>

#include "SoldierWorld.h"
#include "engine/AutoreleasePool.h"
#include "engine/Layer.h"
#include "soldier/Boostie.h"
#include "soldier/LaserSight.h"
#include "world/CollisionType.h"
#include "world/WorldGlobals.h"

using soldiertest::SoldierWorld;

namespace {

// One sight in a space of its own, with the circles a case adds. The world member is built before
// the constructor body and destroyed after the destructor body, so the space is there for both.
struct SightWorld {
    SightWorld() {
        sight = LaserSight::create();
        eng::RefCounting::retain(sight);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    ~SightWorld() {
        eng::RefCounting::release(sight);
        // Shapes go before the bodies they are attached to.
        for (cpShape* s : shapes) {
            cpSpaceRemoveShape(space, s);
            cpShapeFree(s);
        }
        for (cpBody* b : bodies) {
            cpSpaceRemoveBody(space, b);
            cpBodyFree(b);
        }
    }
    // A circle of radius 10 of the given type at (x, 0).
    void addCircle(int type, double x) {
        cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, 1));
        cpBodySetPosition(body, cpv(x, 0));
        cpShape* shape = cpSpaceAddShape(space, cpCircleShapeNew(body, 10, cpvzero));
        setShapeCollision(shape, type);
        bodies.push_back(body);
        shapes.push_back(shape);
    }
    // Fires the sight from the origin at an angle in degrees and returns the beam's x scale, which
    // stands for its length.
    float beamAt(float angle) {
        sight->setPosition(eng::Point(0, 0));
        sight->updateStep(0, angle);
        return sight->getBeam()->getScaleX();
    }
    SoldierWorld world;
    LaserSight* sight = nullptr;
    std::vector<cpBody*> bodies;
    std::vector<cpShape*> shapes;
};

TEST(LaserSight, BeamStopsAtWhatTheLocalPlayersBulletsHit) {
    struct Case {
        const char* what;
        int type;
        double x;
        float scale;
    };
    // The beam ends at the near edge of the circle plus 3: a tile at 210 with radius 10 is met at
    // 200, giving 203. With nothing in the way the range of 500 gives 503, and a tile at 520
    // begins at 510, beyond it.
    const Case cases[] = {
        {"a map tile", kCollisionTile, 210, 203},
        {"a remote soldier", kCollisionRemoteSoldier, 110, 103},
        {"a riot shield", kCollisionShield, 60, 53},
        {"a drone", kCollisionDrone, 310, 303},
        {"a code-driven soldier does not stop it", kCollisionLocalSoldier, 100, 503},
        {"a loose item does not", kCollisionLooseItem, 100, 503},
        {"a launched item does not", kCollisionLaunched, 100, 503},
        {"beyond the range", kCollisionTile, 520, 503},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no circle from an earlier one is left on the ray.
        SightWorld w;
        // The world's own soldier is moved well off the x axis, where he cannot block the beam.
        w.world.place(cpv(0, -1000));
        w.addCircle(c.type, c.x);
        EXPECT_NEAR(w.beamAt(0), c.scale, 0.01) << c.what;
        EXPECT_FLOAT_EQ(w.sight->getRotation(), 0);
        // Aiming away: the whole range.
        EXPECT_NEAR(w.beamAt(180), 503, 0.01) << c.what;
    }
}

TEST(LaserSight, AMuzzleInsideATileDrawsTheStub) {
    SightWorld w;
    w.world.place(cpv(0, -1000));
    // The box surrounds the origin, so the distance is 0 and only the added 3 remains.
    w.world.addBox(-20, -20, 20, 20);
    EXPECT_FLOAT_EQ(w.beamAt(45), 3);
    EXPECT_FLOAT_EQ(w.sight->getBeam()->getScaleY(), 0.4f);
}

class JetFlame : public ::testing::Test {
  protected:
    void SetUp() override {
        // The smoke and the trail are attached to this global layer rather than to the flame, so
        // it has to exist before the flame is stepped.
        worldLayer = eng::Layer::create();
        eng::RefCounting::retain(worldLayer);
        flame = Boostie::create();
        eng::RefCounting::retain(flame);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    void TearDown() override {
        eng::RefCounting::release(flame);
        eng::RefCounting::release(worldLayer);
        // Set to null so that nothing run later reaches the released layer.
        worldLayer = nullptr;
        eng::AutoreleasePool::sharedPool()->clear();
    }
    void run(float seconds, float thrust) {
        // Adding 0.5 rounds to the nearest frame; otherwise a product just under 18 for 0.3 s
        // would be cut to 17.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            flame->updateStep(1.0f / 60, thrust, cpvzero);
    }
    Boostie* flame = nullptr;
};

TEST_F(JetFlame, FlickersAtFullThrustAndHidesWithout) {
    flame->updateStep(1.0f / 60, 1, cpvzero);
    const float first = flame->getFlame()->getScaleY();
    flame->updateStep(1.0f / 60, 1, cpvzero);
    const float second = flame->getFlame()->getScaleY();
    // The scale alternates between full and half on successive frames. Which comes first is left
    // open, hence the maximum and minimum.
    EXPECT_EQ(std::max(first, second), 1.0f);
    EXPECT_EQ(std::min(first, second), 0.5f);
    EXPECT_TRUE(flame->getFlame()->isVisible());
    flame->updateStep(1.0f / 60, 0, cpvzero);
    EXPECT_FALSE(flame->getFlame()->isVisible());
}

TEST_F(JetFlame, SmokeAndTrailDecayAfterTheThrustStops) {
    run(0.5f, 1);
    EXPECT_EQ(flame->getSmoke()->getParent(), worldLayer);
    ASSERT_NE(flame->getStreak(), nullptr);
    EXPECT_EQ(flame->getStreak()->getParent(), worldLayer);
    run(1.0f, 0);
    // In the first second without thrust the smoke level drops to 0.5, while the flame level loses
    // only 0.15. The trail's fade time follows the flame level, and the smoke's start size is its
    // level times 27, here 13.5.
    EXPECT_NEAR(flame->getSmokeLevel(), 0.5f, 0.01f);
    EXPECT_NEAR(flame->getFlameLevel(), 0.85f, 0.01f);
    EXPECT_NEAR(flame->getStreak()->getFadeTime(), 0.85f, 0.01f);
    EXPECT_NEAR(flame->getSmoke()->getStartSize(), 0.5f * 27, 0.3f);
    run(1.0f, 0);
    EXPECT_NEAR(flame->getSmokeLevel(), 0, 0.01f);
    EXPECT_TRUE(flame->getDetachStreak());
}

TEST_F(JetFlame, ANewBurstStartsAFreshTrailAndResetClearsIt) {
    run(0.3f, 1);
    eng::MotionStreak* first = flame->getStreak();
    ASSERT_NE(first, nullptr);
    run(0.2f, 0);
    run(0.2f, 1);
    // The pause makes the next burst open a new trail, while the earlier one moves to the old slot
    // and can finish fading there.
    EXPECT_EQ(flame->getOldStreak(), first);
    ASSERT_NE(flame->getStreak(), first);
    EXPECT_GE(flame->getStreak()->getPointCount(), 1u);
    flame->reset();
    EXPECT_LE(flame->getStreak()->getPointCount(), 1u);
}

TEST_F(JetFlame, HidingTakesTheTrailsAndTheSmokeAlong) {
    run(0.3f, 1);
    // Hiding a node hides its children, but the trail and smoke belong to the world layer, so the
    // flame has to pass the change on to them.
    flame->setVisible(false);
    EXPECT_FALSE(flame->getStreak()->isVisible());
    EXPECT_FALSE(flame->getSmoke()->isVisible());
    // Live particles are dropped at once instead of being left to run out.
    EXPECT_EQ(flame->getSmoke()->getParticleCount(), 0u);
    // The colour reaches the current trail even while it is hidden.
    flame->setStreakColor(eng::Color3B{255, 0, 0});
    EXPECT_EQ(flame->getStreak()->getColor(), (eng::Color3B{255, 0, 0}));
}

}  // namespace
