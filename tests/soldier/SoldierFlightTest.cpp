// Jet-pack flight at several stick angles and at a lean. The pushes of the
// jet pack and of walking act in world axes at the body's centre, so the
// lean of the body never turns them.
#include <gtest/gtest.h>

#include <cmath>

#include "SoldierWorld.h"
#include "soldier/SoldierHostController.h"
#include "world/WorldGlobals.h"

using soldiertest::SoldierWorld;

namespace {

cpVect stickAt(double degrees) {
    const double a = degrees * M_PI / 180;
    return cpv(std::cos(a), std::sin(a));
}

// Two seconds of flight from rest high in the air, the stick held at an angle.
struct Flight {
    cpVect travelled;  // over the two seconds
    double climb;      // degrees above the horizontal over the second second
};

Flight fly(double degrees) {
    SoldierWorld world;
    world.place(cpv(0, 1000));
    world.soldier()->setThrust(true);
    const cpVect start = world.position();
    world.run(1.0f, stickAt(degrees), true);
    const cpVect half = world.position();
    world.run(1.0f, stickAt(degrees), true);
    const cpVect late = cpvsub(world.position(), half);
    return {cpvsub(world.position(), start), std::atan2(late.y, late.x) * 180 / M_PI};
}

}  // namespace

TEST(SoldierFlight, ClimbFollowsTheStickAngle) {
    const struct {
        double stick;
        double rise, riseTolerance;
        double climb;
    } cases[] = {
        // Sideways the jet pack holds most of the height against gravity of 50.
        {0, -66, 12, -12}, {30, 115, 20, 19},   {45, 194, 20, 35},    {60, 257, 20, 53},
        {90, 311, 20, 90}, {135, 194, 20, 145}, {180, -66, 12, -168},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stick);
        const Flight flight = fly(c.stick);
        EXPECT_NEAR(flight.travelled.y, c.rise, c.riseTolerance);
        EXPECT_NEAR(flight.climb, c.climb, 3.0);
        // Towards the stick's side, as far as the stick's share of the push.
        EXPECT_NEAR(flight.travelled.x, 346 * std::cos(c.stick * M_PI / 180), 90);
    }
    // Mirrored sticks fly mirrored paths.
    const Flight right = fly(45), left = fly(135);
    EXPECT_NEAR(right.travelled.x, -left.travelled.x, 1e-6);
    EXPECT_NEAR(right.travelled.y, left.travelled.y, 1e-6);
}

// One frame's push from rest without gravity lies along the stick (jetting)
// or along x (walking), whatever the body's lean.
TEST(SoldierFlight, PushIgnoresTheLean) {
    for (bool jetting : {true, false}) {
        for (double lean : {-40.0, -10.0, 0.0, 25.0, 60.0}) {
            SCOPED_TRACE(testing::Message() << (jetting ? "jetting" : "walking") << " at a lean of " << lean);
            SoldierWorld world;
            gravityFactor = 0;
            world.place(cpv(0, 1000));
            SoldierHostController* soldier = world.soldier();
            cpBodySetAngle(soldier->getBody(), lean * M_PI / 180);
            soldier->setThrust(jetting);
            const cpVect stick = jetting ? stickAt(60) : cpv(0.7, 0);
            // The step reads the offset stored after the frame before.
            soldier->setJoyOffset(stick);
            soldier->setMove(true);
            soldier->updateStep(soldiertest::kFrame, cpvmult(stick, 40), stick, static_cast<float>(stick.x));
            const cpVect v = world.velocity();
            ASSERT_GT(cpvlength(v), 1.0);
            const double off =
                std::fabs(cpvcross(cpvnormalize(v), cpvnormalize(jetting ? stick : cpv(1, 0))));
            EXPECT_LT(off, 1e-9);
            EXPECT_GT(cpvdot(v, stick), 0);
        }
    }
    gravityFactor = 1.0f;
}

// On a zero-gravity map the jet pack is always on; flying sideways above the
// floor keeps the height and does not tip the soldier into a spin.
TEST(SoldierFlight, ZeroGravitySidewaysKeepsClearOfTheFloor) {
    for (double stick : {0.0, 180.0}) {
        SCOPED_TRACE(stick);
        SoldierWorld world;
        gravityFactor = 0;
        world.addBox(-3000, -100, 3000, 0);
        world.place(cpv(0, 200));
        double lowest = 200, fastestTurn = 0;
        for (int frame = 0; frame < 120; ++frame) {
            // As the map's zero-gravity rule does every frame.
            world.soldier()->setThrust(true);
            world.soldier()->setPower(100);
            world.step(stickAt(stick), true);
            lowest = std::min(lowest, world.position().y);
            fastestTurn =
                std::max(fastestTurn, std::fabs(cpBodyGetAngularVelocity(world.soldier()->getBody())));
        }
        // Only the first frame's fall (before the soldier's first step) is lost.
        EXPECT_GT(lowest, 198.0);
        EXPECT_LT(fastestTurn, 0.1);
        EXPECT_NEAR(std::fabs(world.position().x), 346, 10);
        EXPECT_FALSE(world.soldier()->getContact());
    }
    gravityFactor = 1.0f;
}
