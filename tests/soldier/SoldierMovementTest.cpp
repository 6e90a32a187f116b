#include <gtest/gtest.h>

#include <cmath>

#include "SoldierWorld.h"
#include "engine/NotificationCenter.h"

using soldiertest::kFrame;
using soldiertest::SoldierWorld;

namespace {

// The box shape's bottom lies 25 s + 5 below the body (s = 0.4).
constexpr double kFeet = 15.0;

TEST(SoldierMovement, FallsOntoTheFloorAndComesToRest) {
    SoldierWorld world;
    world.addBox(-500, -100, 500, 0);
    world.place(cpv(0, 200));
    world.run(3.0f);
    EXPECT_NEAR(world.position().y, kFeet, 2.0);
    EXPECT_NEAR(world.position().x, 0.0, 6.0);  // the bounces lean him a little
    EXPECT_LT(cpvlength(world.velocity()), 1.0);
    EXPECT_TRUE(world.soldier()->getContact());
    EXPECT_TRUE(world.soldier()->getFootContact());
    EXPECT_FALSE(world.soldier()->getThrust());
    EXPECT_EQ(world.soldier()->getHP(), 100);
}

TEST(SoldierMovement, WalksToAWallAndStops) {
    SoldierWorld world;
    world.addBox(-500, -100, 500, 0);
    world.addBox(200, 0, 300, 400);
    world.place(cpv(0, kFeet));
    world.run(0.5f);
    world.run(1.0f, cpv(1, 0), true);
    const double walking = world.velocity().x;
    // The servo's target is 190 at full stick; the floor's friction holds him below it.
    EXPECT_GT(walking, 80.0);
    EXPECT_LT(walking, 190.0);
    world.run(3.0f, cpv(1, 0), true);
    // Pressed against the wall (half the box is 12 wide), no further.
    const double pressed = world.position().x;
    EXPECT_NEAR(pressed, 200 - 12, 3.0);
    world.run(1.0f, cpv(1, 0), true);
    EXPECT_NEAR(world.position().x, pressed, 0.5);
    // Released, friction holds him where he stands.
    world.run(1.0f);
    EXPECT_LT(cpvlength(world.velocity()), 1.0);
    EXPECT_NEAR(world.position().y, kFeet, 2.0);
}

TEST(SoldierMovement, FliesUntilTheJetPackDrainsThenRefillsOnTheGround) {
    SoldierWorld world;
    world.addBox(-500, -100, 500, 0);
    world.place(cpv(0, kFeet));
    world.run(0.5f);
    SoldierHostController* soldier = world.soldier();
    // Straight up at full stick: thrust factor 1 drains 0.35 a frame, 100 lasts 286 frames.
    soldier->setThrust(true);
    int frames = 0;
    double highest = 0;
    while (soldier->getPower() > 0 && frames < 400) {
        world.step(cpv(0, 1), true);
        highest = std::max(highest, world.position().y);
        ++frames;
    }
    EXPECT_NEAR(frames, 286, 2);
    EXPECT_GT(highest, 500.0);
    EXPECT_FLOAT_EQ(soldier->getPower(), 0.0f);
    EXPECT_FALSE(soldier->hasPower());
    // Out of power he falls back and lands; the refill waits a second after the last burn.
    world.run(7.5f);
    EXPECT_NEAR(world.position().y, kFeet, 3.0);
    EXPECT_FALSE(soldier->getThrust());
    const float before = soldier->getPower();
    EXPECT_GT(before, 0.0f);
    // Well past six seconds of idling the refill runs at its top rate of 21 a second.
    world.run(1.0f);
    EXPECT_NEAR(soldier->getPower() - before, 21.0f, 0.5f);
    world.run(10.0f);
    EXPECT_FLOAT_EQ(soldier->getPower(), 100.0f);
    EXPECT_FLOAT_EQ(soldier->getDPower(), 100.0f);
}

TEST(SoldierMovement, RefillStartsOneSecondAfterTheLastBurnAtSevenASecond) {
    SoldierWorld world;
    world.addBox(-500, -100, 500, 0);
    world.place(cpv(0, kFeet));
    world.run(0.5f);
    SoldierHostController* soldier = world.soldier();
    soldier->setThrust(true);
    world.run(0.5f, cpv(0, 1), true);
    const float drained = soldier->getPower();
    EXPECT_NEAR(drained, 100 - 30 * 0.35f, 0.5f);
    soldier->setThrust(false);
    world.run(0.9f);  // the idle timer climbs from -1
    EXPECT_FLOAT_EQ(soldier->getPower(), drained);
    world.run(1.1f);  // then 7 a second
    EXPECT_NEAR(soldier->getPower(), drained + 7 * 1.0f, 0.6f);
}

TEST(SoldierMovement, DiesBelowTheMapOncePerDeath) {
    SoldierWorld world;
    int deaths = 0;
    int marker = 0;
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    center->addObserver(&marker, "PlayerDead", [&deaths](eng::Ref*) { ++deaths; });
    world.place(cpv(0, -990));
    SoldierHostController* soldier = world.soldier();
    world.step();
    // One point a frame below y = -1000; the regeneration of 1 a second cannot keep up.
    world.run(1.0f);
    EXPECT_LT(world.position().y, -1000.0);
    EXPECT_LT(soldier->getHP(), 60);
    EXPECT_GT(soldier->getHP(), 35);
    EXPECT_FALSE(soldier->isDead());
    world.run(2.0f);
    EXPECT_EQ(soldier->getHP(), 0);
    EXPECT_TRUE(soldier->isDead());
    EXPECT_EQ(deaths, 1);
    // The dead keep stepping: no thrust, no health back.
    soldier->setThrust(true);
    world.run(2.0f, cpv(0, 1), true);
    EXPECT_FALSE(soldier->getThrust());
    EXPECT_EQ(soldier->getHP(), 0);
    EXPECT_EQ(deaths, 1);
    center->removeAllObservers(&marker);
}

TEST(SoldierMovement, JumpsOnceUntilHeFallsOntoATile) {
    SoldierWorld world;
    world.addBox(-500, -100, 500, 0);
    world.place(cpv(0, kFeet));
    world.run(0.5f);
    // Stick up on the ground: no thrust yet, so it is a walk frame; the step
    // reads the offset the stage stored after the frame before.
    world.step(cpv(0, 0.8), true);
    EXPECT_FALSE(world.soldier()->getJumpUsed());
    world.step(cpv(0, 0.8), true);
    EXPECT_TRUE(world.soldier()->getJumpUsed());
    EXPECT_GT(world.velocity().y, 150.0);
    world.run(0.2f, cpv(0, 0.8), true);
    const double apex = world.position().y;
    EXPECT_GT(apex, 40.0);
    // Back on the floor the tile handler frees the jump again.
    world.run(1.5f);
    EXPECT_FALSE(world.soldier()->getJumpUsed());
}

}  // namespace
