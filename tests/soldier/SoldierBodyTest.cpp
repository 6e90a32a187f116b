/*
 * Drives the local soldier's physics body inside a small test world, partly through whole world
 * steps and partly by calling its velocity update directly with chosen arguments. Damage and
 * healing are checked as changes in HP, with floors of 0 or 1 and a ceiling of 100. The velocity
 * tests set contact, steering and speed first, since the update reads these from the soldier
 * behind the body. The rest covers entering and leaving the Chipmunk space, which has to wait for
 * the end of a step when a collision handler asks for it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoldierWorld.h"
#include "soldier/SoldierHostController.h"

using soldiertest::SoldierWorld;

namespace {

TEST(SoldierBody, DamageIntakeKeepsWholePointsAndTheFloor) {
    struct Case {
        int hp;
        bool cannotDie;
        float damage;
        int left;
    };
    // Half a point off 100 leaves 99, not 99.5, since HP is counted in whole points. A blow larger
    // than what is left stops at 0, or at 1 for a soldier who cannot die.
    const Case cases[] = {
        {100, false, 20, 80}, {100, false, 0.5f, 99}, {10, false, 30, 0},
        {10, true, 30, 1},    {1, true, 5, 1},        {100, false, 150, 0},
    };
    SoldierWorld world;
    SoldierHostController* soldier = world.soldier();
    for (const Case& c : cases) {
        soldier->setHP(c.hp);
        soldier->setCannotDie(c.cannotDie);
        soldier->addDamage(c.damage, "7", 4, false);
        EXPECT_EQ(soldier->getHP(), c.left) << c.hp << " - " << c.damage;
    }
}

TEST(SoldierBody, DamageOnTheDeadLeavesTheKillerAlone) {
    SoldierWorld world;
    SoldierHostController* soldier = world.soldier();
    soldier->addDamage(200, "killer", 5, false);
    EXPECT_EQ(soldier->getDamagePeerId(), "killer");
    // The soldier is dead by now, so this blow must change neither the name nor the ammo type kept
    // from the fatal one.
    soldier->addDamage(10, "late", 9, false);
    EXPECT_EQ(soldier->getDamagePeerId(), "killer");
    EXPECT_EQ(soldier->getDamageAmmoType(), 5);
}

TEST(SoldierBody, GroundFrictionFadesWithSpeed) {
    // Speed change of one velocity update of a standing soldier with foot contact.
    struct Case {
        double speed;
        float dt;
        double kept;  // share of the velocity left (damping aside)
    };
    // The share lost is a rate times dt: 50 a second at speed 10 takes 0.5 in 0.01 s, and 25 at
    // speed 40 takes 0.25. It stops at a full loss, so 0.05 s brings rest and no reversal, and
    // from 60 up friction is gone.
    const Case cases[] = {{10, 0.01f, 1 - 0.5},  {10, 0.02f, 0.0}, {10, 0.05f, 0.0},
                          {40, 0.01f, 1 - 0.25}, {60, 0.01f, 1.0}, {90, 0.01f, 1.0}};
    SoldierWorld world;
    SoldierHostController* soldier = world.soldier();
    cpBody* body = soldier->getBody();
    soldier->setFootContact(true);
    soldier->latchContacts();
    ASSERT_TRUE(soldier->getFootContact());
    soldier->setMove(false);
    soldier->setThrust(false);
    for (const Case& c : cases) {
        cpBodySetVelocity(body, cpv(c.speed, 0));
        cpBodySetAngularVelocity(body, 0);
        SoldierHostController::updateHostBodyVelocity(body, cpvzero, 1.0, c.dt);
        // The soldier's own gravity and damping apply first.
        const double damped = c.speed * std::pow(0.5, c.dt);
        EXPECT_NEAR(cpBodyGetVelocity(body).x, damped * c.kept, 0.01 * c.speed) << c.speed << " " << c.dt;
    }
    // Walking or thrusting, no friction.
    soldier->setMove(true);
    cpBodySetVelocity(body, cpv(10, 0));
    SoldierHostController::updateHostBodyVelocity(body, cpvzero, 1.0, 0.01f);
    EXPECT_NEAR(cpBodyGetVelocity(body).x, 10 * std::pow(0.5, 0.01), 1e-3);
}

TEST(SoldierBody, AngularSpeedIsKeptWithinFourteen) {
    SoldierWorld world;
    cpBody* body = world.soldier()->getBody();
    cpBodySetAngularVelocity(body, 40);
    SoldierHostController::updateHostBodyVelocity(body, cpvzero, 1.0, 0.01f);
    EXPECT_DOUBLE_EQ(cpBodyGetAngularVelocity(body), 14.0);
}

TEST(SoldierBody, UnsyncedBodyFallsBackToTheSpaceValues) {
    SoldierWorld world;
    cpBody* body = world.soldier()->getBody();
    world.soldier()->unSyncBody();
    cpBodySetVelocity(body, cpvzero);
    // Detached from the soldier, the body takes the arguments: -10 for 0.5 s from rest gives -5,
    // and a damping of 1 takes nothing off.
    SoldierHostController::updateHostBodyVelocity(body, cpv(0, -10), 1.0, 0.5);
    EXPECT_NEAR(cpBodyGetVelocity(body).y, -5.0, 1e-9);
    EXPECT_EQ(cpShapeGetUserData(world.soldier()->getBoxShape()), nullptr);
}

TEST(SoldierBody, AddingOrRemovingTwiceChangesTheSpaceOnce) {
    SoldierWorld world;
    SoldierHostController* soldier = world.soldier();
    // The world has already put him in, and Chipmunk stops the program on a second add of the same
    // body, so the call must notice this.
    soldier->addBodyShape();
    EXPECT_TRUE(soldier->isInSpace());
    soldier->removeBodyShape();
    soldier->removeBodyShape();
    EXPECT_FALSE(soldier->isInSpace());
    EXPECT_EQ(cpBodyGetSpace(soldier->getBody()), nullptr);
    soldier->addBodyShape();
    soldier->addBodyShape();
    EXPECT_EQ(cpBodyGetSpace(soldier->getBody()), space);
}

// A collision that takes the soldier out of the world (a pick-up, a death)
// leaves the space when the step is over; taken out and put back within one
// step, he stays in.
TEST(SoldierBody, LeavesTheSpaceFromAHandlerAfterTheStep) {
    constexpr int kProbe = 7001;  // touches the soldier's type and nothing of the game's
    SoldierWorld world;
    SoldierHostController* soldier = world.soldier();
    struct Probe {
        SoldierHostController* soldier;
        int touches = 0;
        bool putBack = false;
        bool lockedWhileAsked = false;
    } probe{soldier};
    cpCollisionHandler* handler = cpSpaceAddCollisionHandler(space, kProbe, kCollisionLocalSoldier);
    handler->userData = &probe;
    handler->beginFunc = [](cpArbiter*, cpSpace* target, cpDataPointer data) -> cpBool {
        auto* p = static_cast<Probe*>(data);
        ++p->touches;
        p->lockedWhileAsked = cpSpaceIsLocked(target);
        // Chipmunk forbids removing a body while the space is locked in a step, so the request
        // must be held until the step ends.
        p->soldier->removeBodyShape();
        if (p->putBack) p->soldier->addBodyShape();
        return cpTrue;
    };
    cpShape* circle = cpCircleShapeNew(staticBody, 10, cpv(0, 0));
    setShapeCollision(circle, kProbe);
    cpSpaceAddShape(space, circle);

    // Putting back comes first because the other case leaves him outside the space.
    for (bool putBack : {true, false}) {
        SCOPED_TRACE(putBack ? "put back" : "taken out");
        // A step far away ends the old contact; otherwise beginFunc would not be called again.
        world.place(cpv(0, 500));
        world.step();
        probe.touches = 0;
        probe.putBack = putBack;
        world.place(cpv(0, 5));
        world.step();
        EXPECT_GT(probe.touches, 0);  // head and box
        EXPECT_TRUE(probe.lockedWhileAsked);
        EXPECT_EQ(soldier->isInSpace(), putBack);
        EXPECT_EQ(cpBodyGetSpace(soldier->getBody()) == space, putBack);
    }
    soldier->addBodyShape();
    EXPECT_EQ(cpBodyGetSpace(soldier->getBody()), space);
    cpSpaceRemoveShape(space, circle);
    cpShapeFree(circle);
}

TEST(SoldierBody, RegenerationStopsAtTheCeiling) {
    struct Case {
        int hp;
        float rate;
        int after;
    };
    const Case cases[] = {{1, 2.0f, 3}, {99, 2.0f, 100}, {50, 1.0f, 51}, {100, 1.0f, 100}};
    for (const Case& c : cases) {
        SoldierWorld world;
        // Ground to stand on, so he does not fall for the 61 steps.
        world.addBox(-500, -100, 500, 0);
        world.place(cpv(0, 15));
        SoldierHostController* soldier = world.soldier();
        soldier->healthRegenRate = c.rate;
        soldier->setHP(c.hp);
        // The first tick comes once the timer has passed one second.
        for (int i = 0; i < 61; ++i) world.step();
        EXPECT_EQ(soldier->getHP(), c.after) << c.hp;
        EXPECT_EQ(soldier->getDHP(), c.after);
    }
}

}  // namespace
