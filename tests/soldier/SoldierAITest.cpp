// The code-driven soldier: its jet pack's drain and refill, its own gravity,
// the bullet class its collision type picks, the co-op copy that launches no
// rockets, melee, grenades, dying, and the co-op copy's easing and stillness.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SoldierWorld.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierView.h"
#include "weapons/DamageReport.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"

namespace {

using soldiertest::kFrame;
using soldiertest::SoldierWorld;
using soldiertest::Target;

// The fixture turns the game's notifications into lists a test can read afterwards. Names go into
// log in the order they come; payloads go into objects, fired or reports by their kind. A punch is
// thus seen in log and objects, a grenade in log and fired, while damage goes to reports alone and
// cannot be found with count.
class CodeDrivenSoldier : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<SoldierWorld>();
        // The local soldier waits out of the way.
        world->place(cpv(-1500, 4000));
        ai = SoldierAIController::create();
        ASSERT_NE(ai, nullptr);
        // This reference is paired with the release in TearDown, so the raw pointer stays valid
        // even in the test that clears the autorelease pool.
        eng::RefCounting::retain(ai);
        ai->setPeerID("S");
        ai->addBodyShape();
        place(cpv(0, 0));
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        for (const char* name : {"WeaponCreate", "RadarAlert", "RocketLaunched", "PlayerPunch"})
            centre->addObserver(this, name, [this, name](eng::Ref* o) {
                log.push_back(name);
                objects.emplace_back(o);
            });
        centre->addObserver(this, "WeaponFired", [this](eng::Ref* o) {
            log.push_back("WeaponFired");
            fired.emplace_back(dynamic_cast<eng::Array*>(o));
        });
        centre->addObserver(this, "GrenadeLaunched", [this](eng::Ref* o) {
            log.push_back("GrenadeLaunched");
            fired.emplace_back(dynamic_cast<eng::Array*>(o));
        });
        centre->addObserver(this, "PlayerDamaged", [this](eng::Ref* o) {
            reports.push_back(*DamageReport::fromArray(dynamic_cast<eng::Array*>(o)));
        });
    }
    void TearDown() override {
        // Observers go first, so nothing posted by the rest of the teardown is logged through this
        // fixture. The kept payloads and the soldier are then let go while the world still exists.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        objects.clear();
        fired.clear();
        if (view) {
            ai->setSoldierView(nullptr);
            eng::RefCounting::release(view);
        }
        eng::RefCounting::release(ai);
        world.reset();
    }
    void place(cpVect p) {
        cpBodySetPosition(ai->getBody(), p);
        cpBodySetVelocity(ai->getBody(), cpvzero);
        // Chipmunk does not refresh its spatial index when a body is positioned by hand; without
        // this, queries would still find the shapes at the old place.
        cpSpaceReindexShapesForBody(space, ai->getBody());
    }
    void addView() {
        view = SoldierView::create();
        eng::RefCounting::retain(view);
        ai->setSoldierView(view);
    }
    // Steering as the stage writes it, then one world step.
    void step(cpVect stick, bool move, bool thrust, float dt = kFrame) {
        ai->setMove(move);
        ai->setThrust(thrust);
        ai->setJoyOffset(stick);
        // The space moves before the soldier updates, so a velocity that updateStep gives the body
        // moves it only in the next step.
        world->physics()->updateStep(dt);
        ai->updateStep(dt);
    }
    static Weapon* gun(ItemType type) {
        return WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type);
    }
    static Weapon* grenade() {
        Weapon* g = Weapon::create();
        g->setAmmoType(ItemType::FragNade);
        g->setAmmo(1);
        return g;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& entry : log) n += entry == name;
        return n;
    }
    // Pulls the trigger until the weapon fires or a second has passed.
    void pullUntilFired() {
        // Either event ends the loop, so a log that still holds an earlier shot makes it return
        // without pulling at all.
        for (int i = 0; i < 60 && count("WeaponFired") + count("RadarAlert") == 0; ++i) {
            // Neither the world nor the soldier is stepped here, so the weapon gets its frame time
            // by hand.
            ai->getPrimaryWeapon()->updateItemStep(kFrame);
            ai->fire(kFrame);
        }
    }

    std::unique_ptr<SoldierWorld> world;
    SoldierAIController* ai = nullptr;
    SoldierView* view = nullptr;
    std::vector<std::string> log;
    std::vector<eng::RefPtr<eng::Ref>> objects;
    std::vector<eng::RefPtr<eng::Array>> fired;
    std::vector<DamageReport> reports;
};

}  // namespace

TEST_F(CodeDrivenSoldier, SetUpGivesTheCodeDrivenBody) {
    EXPECT_EQ(ai->getHP(), 100);
    EXPECT_FLOAT_EQ(ai->getPower(), 100);
    EXPECT_FLOAT_EQ(ai->getMassFactor(), 0.1f);
    // The setting is a float widened to double, so the expected value must be 0.1f; a plain 0.1
    // differs by about 1.5e-9 and would fail.
    EXPECT_DOUBLE_EQ(cpBodyGetMass(ai->getBody()), 0.1f);
    // In float this product rounds to exactly 20, whereas in double it would be about 20.0000003,
    // which this comparison tells apart.
    EXPECT_DOUBLE_EQ(cpBodyGetMoment(ai->getBody()), 0.1f * 200);
    EXPECT_EQ(ai->getCollision(), kCollisionLocalSoldier);
    EXPECT_EQ(cpShapeGetFilter(ai->getHeadShape()).categories,
              static_cast<cpBitmask>(kCollisionLocalSoldier));
    EXPECT_EQ(cpPolyShapeGetCount(ai->getBoxShape()), 5);
    EXPECT_EQ(ai->getGrenadeCapacity(), 4);
    EXPECT_DOUBLE_EQ(ai->getCore().getBodyAngularVelocityLimit(), 15);
}

// Draining 100 in 500 frames is 0.2 a frame; the refill of 100 in 400 frames is 0.25. The caps of
// 1000 frames only end the loops if the power never gets there.
TEST_F(CodeDrivenSoldier, FullThrustDrainsInFiveHundredFramesAndRefillsFromFiveSecondsLater) {
    int frames = 0;
    while (ai->getPower() > 0 && frames < 1000) {
        step(cpv(0, 1), true, true);
        ++frames;
    }
    EXPECT_NEAR(frames, 500, 1);
    // With nothing left the jet pack goes out by itself.
    step(cpv(0, 1), true, true);
    EXPECT_FALSE(ai->getCore().thrust);
    int wait = 0;
    while (ai->getPower() == 0 && wait < 1000) {
        step(cpvzero, false, false);
        ++wait;
    }
    // Five seconds at 60 frames are 300 idle steps, and one more brings the first power; the slack
    // of 2 takes up rounding in the summed time.
    EXPECT_NEAR(wait, 301, 2);
    EXPECT_TRUE(ai->isCharging());
    // Starts at 1 because the wait loop's last step already added the first portion.
    int refill = 1;
    while (ai->getPower() < 100 && refill < 1000) {
        step(cpvzero, false, false);
        ++refill;
    }
    EXPECT_EQ(refill, 400);
    EXPECT_FALSE(ai->isCharging());
}

TEST_F(CodeDrivenSoldier, ItsGravityIgnoresTheMapFactor) {
    // A factor of 0 would cancel gravity for anything that multiplies by it, so the -300 below can
    // come only from the soldier itself.
    gravityFactor = 0;
    struct Case {
        bool move, thrust;
        double gravity;
    };
    for (const Case c : {Case{true, false, -300}, Case{true, true, -50}, Case{false, false, -300}}) {
        step(cpv(0.5, 0.5), c.move, c.thrust);
        EXPECT_DOUBLE_EQ(ai->getGravity().y, c.gravity) << c.move << c.thrust;
    }
    const double y = cpBodyGetPosition(ai->getBody()).y;
    for (int i = 0; i < 30; ++i) step(cpvzero, false, false);
    // From rest, half a second at -300 gives about 37 units of fall; asking for 10 leaves room for
    // speed left over from the steps above.
    EXPECT_LT(cpBodyGetPosition(ai->getBody()).y, y - 10);
}

TEST_F(CodeDrivenSoldier, ItsImpulsesScaleWithItsMassSettingNotItsBody) {
    // A heavier body with the same setting gets the same push, so it speeds up less.
    struct Case {
        float bodyMass;
        float factor;
    };
    double speeds[2];
    int i = 0;
    for (const Case c : {Case{0.5f, 1.0f}, Case{1.0f, 1.0f}}) {
        place(cpv(0, 0));
        cpBodySetMass(ai->getBody(), c.bodyMass);
        ai->setMassFactor(c.factor);
        ai->getCore().gravity = cpvzero;
        ai->setMove(true);
        ai->setThrust(true);
        ai->setJoyOffset(cpv(1, 0));
        // Only the soldier is updated, not the space, so the speed read next comes from the push
        // alone, starting from the rest that place() gives.
        ai->updateStep(kFrame);
        speeds[i++] = cpvlength(cpBodyGetVelocity(ai->getBody()));
    }
    EXPECT_GT(speeds[0], 0);
    // The same push on a mass of 0.5 gives twice the speed it gives on a mass of 1.0.
    EXPECT_NEAR(speeds[0], 2 * speeds[1], 1e-6);
}

TEST_F(CodeDrivenSoldier, ItsCollisionTypePicksTheBulletClass) {
    struct Case {
        int type;
        int bulletClass;
    };
    for (const Case c : {Case{kCollisionLocalSoldier, kBulletLocal}, Case{kCollisionDrone, kBulletDrone}}) {
        // Both lists must be empty before the pull: an old log entry would stop pullUntilFired at
        // once, and fired[0] would still be the first row's shot.
        log.clear();
        fired.clear();
        ai->setCollision(c.type);
        ai->addPrimaryWeapon(gun(ItemType::Uzi));
        pullUntilFired();
        ASSERT_FALSE(fired.empty()) << c.type;
        // Slot 6 of the WeaponFired array holds the bullet class; in GrenadeLaunched the same slot
        // holds the grenade's ammo type.
        EXPECT_EQ(fired[0]->objectAt<eng::Integer>(6)->getValue(), c.bulletClass);
        EXPECT_EQ(count("RadarAlert"), 1);
    }
}

TEST_F(CodeDrivenSoldier, ACoopCopyWithARocketLauncherRecoilsButLaunchesNothing) {
    addView();
    ai->setCollision(kCollisionDrone);
    ai->addPrimaryWeapon(gun(ItemType::Smaw));
    ai->setRemoteCopy(true);
    view->setPrimaryRecoilRotation(0);
    ai->weaponDidFire(ai->getPrimaryWeapon());
    EXPECT_GT(view->getPrimaryRecoilRotation(), 0);
    EXPECT_EQ(count("RocketLaunched"), 0);
    EXPECT_EQ(count("RadarAlert"), 0);
    // Weapon and collision type stay as they were, so the one launch that follows shows that the
    // remote-copy flag alone holds rockets back.
    ai->setRemoteCopy(false);
    ai->weaponDidFire(ai->getPrimaryWeapon());
    EXPECT_EQ(count("RocketLaunched"), 1);
}

TEST_F(CodeDrivenSoldier, ABlowOnARemotePlayerReportsItAndOneOnNothingEndsQuietly) {
    Weapon* pistol = gun(ItemType::Deagle);
    ai->addPrimaryWeapon(pistol);
    pistol->setPosition(eng::Point(20, 0));
    ai->setFireAngle(0);
    ai->meleeAttack();
    EXPECT_EQ(count("PlayerPunch"), 1);
    EXPECT_TRUE(ai->isMeleeActive());
    for (int i = 0; i < 25; ++i) step(cpvzero, false, false);
    EXPECT_FALSE(ai->isMeleeActive());
    EXPECT_TRUE(reports.empty());

    Target* them = Target::create("them");
    eng::RefCounting::retain(them);
    cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, 1));
    cpShape* shape = cpSpaceAddShape(space, cpCircleShapeNew(body, 5, cpvzero));
    setShapeCollision(shape, kCollisionRemoteSoldier);
    // The cast to Node* comes before the pointer turns into void*, because whoever reads it back
    // must cast to the very same type to get a valid address.
    cpShapeSetUserData(shape, static_cast<eng::Node*>(them));
    // The soldier fell during the 25 steps and has to come back within reach of the target.
    place(cpv(0, 0));
    cpBodySetPosition(body, cpv(20, 0));
    cpSpaceReindexShapesForBody(space, body);
    ai->meleeAttack();
    // The check is called directly, with no world step between tries, so gravity cannot pull the
    // two apart.
    for (int i = 0; i < 30 && reports.empty(); ++i) ai->checkMeleeCollision();
    // The shape must leave the space before its memory goes, and the target it points to is
    // released last. All of this precedes the ASSERT, which would return early on failure.
    cpSpaceRemoveShape(space, shape);
    cpSpaceRemoveBody(space, body);
    cpShapeFree(shape);
    cpBodyFree(body);
    eng::RefCounting::release(them);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].victim, "them");
    EXPECT_EQ(reports[0].shooter, "S");
    EXPECT_EQ(reports[0].damage, pistol->getMeleeDamage());
    EXPECT_FALSE(ai->isMeleeActive());
}

TEST_F(CodeDrivenSoldier, AFifthGrenadeIsRefusedAndTheLastThrowEmptiesTheSideSlot) {
    eng::RefPtr<Weapon> first(grenade());
    for (int i = 0; i < 4; ++i) ai->addSideWeapon(i == 0 ? first.get() : grenade());
    EXPECT_EQ(ai->getGrenadeCount(), 4);
    EXPECT_EQ(ai->getSideWeapon(), first.get());
    eng::RefPtr<Weapon> fifth(grenade());
    eng::RefPtr<eng::Node> shelf(eng::Node::create());
    // A parent makes the refusal visible: the fifth grenade must still hang on the shelf
    // afterwards.
    shelf->addChild(fifth.get());
    ai->addSideWeapon(fifth.get());
    EXPECT_EQ(ai->getGrenadeCount(), 4);
    EXPECT_EQ(fifth->getParent(), shelf.get());
    for (int i = 0; i < 4; ++i) ai->throwDual();
    EXPECT_EQ(count("GrenadeLaunched"), 4);
    EXPECT_EQ(ai->getGrenadeCount(), 0);
    EXPECT_EQ(ai->getSideWeapon(), nullptr);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0]->objectAt<eng::String>(5)->getCString(), std::string("S"));
    EXPECT_EQ(fired[0]->objectAt<eng::Integer>(6)->getValue(), toInt(ItemType::FragNade));
    ai->throwDual();
    EXPECT_EQ(count("GrenadeLaunched"), 4);
}

TEST_F(CodeDrivenSoldier, TheHandsTakeWeaponsByThePickUpRules) {
    eng::RefPtr<Weapon> a(gun(ItemType::Ak47));
    eng::RefPtr<Weapon> b(gun(ItemType::M16));
    eng::RefPtr<Weapon> c(gun(ItemType::Shotgun));
    ai->addWeapon(a.get());
    EXPECT_EQ(ai->getPrimaryWeapon(), a.get());
    ai->addWeapon(b.get());
    EXPECT_EQ(ai->getPrimaryWeapon(), b.get());
    EXPECT_EQ(ai->getSecondaryWeapon(), a.get());
    ai->addWeapon(c.get());
    EXPECT_EQ(ai->getPrimaryWeapon(), c.get());
    EXPECT_EQ(ai->getSecondaryWeapon(), a.get());
    EXPECT_EQ(count("WeaponCreate"), 1);
    EXPECT_EQ(b->getFireDelegate(), nullptr);
    EXPECT_EQ(c->getFireDelegate(), ai);
    EXPECT_EQ(c->getPlayerID(), "S");
}

TEST_F(CodeDrivenSoldier, DyingDropsTheHandsWeaponsWithASpreadAndKeepsTheCarriedOne) {
    eng::RefPtr<Weapon> carried(gun(ItemType::Ak47));
    eng::RefPtr<Weapon> hand(gun(ItemType::M16));
    ai->addWeapon(carried.get());
    ai->addWeapon(hand.get());
    cpBodySetVelocity(ai->getBody(), cpv(10, 0));
    ai->setHP(0);
    ai->updateStep(kFrame);
    EXPECT_TRUE(ai->isDead());
    EXPECT_EQ(ai->getPrimaryWeapon(), nullptr);
    EXPECT_EQ(ai->getSecondaryWeapon(), carried.get());
    ASSERT_EQ(count("WeaponCreate"), 1);
    EXPECT_EQ(objects.back().get(), hand.get());
    const cpVect v = cpBodyGetVelocity(hand->getBody());
    // The weapon takes the soldier's velocity plus at most 50 on an axis, so x may lie from -40 to
    // 60 and y from -50 to 50.
    EXPECT_LE(std::fabs(v.x - 10), 50);
    EXPECT_LE(std::fabs(v.y), 50);
    EXPECT_EQ(hand->getPlayerID(), "");
    // A dead soldier keeps stepping without moving or healing.
    step(cpv(1, 0), true, true);
    EXPECT_FALSE(ai->getCore().move);
    EXPECT_FALSE(ai->getCore().thrust);
    for (int i = 0; i < 120; ++i) step(cpvzero, false, false);
    EXPECT_EQ(ai->getHP(), 0);
    ai->activatePlayer();
    EXPECT_FALSE(ai->isDead());
    EXPECT_EQ(ai->getHP(), 100);
}

TEST_F(CodeDrivenSoldier, BelowTheFloorItLosesAPointAFrameWithoutAFloorAtZero) {
    place(cpv(0, -1200));
    ai->setHP(2);
    for (int i = 0; i < 4; ++i) {
        ai->updateStep(kFrame);
        // Puts the body back at the same depth after the update, so that the next frame counts as
        // below the floor too.
        cpBodySetPosition(ai->getBody(), cpv(0, -1200));
    }
    EXPECT_LT(ai->getHP(), 0);
    EXPECT_TRUE(ai->isDead());
}

TEST_F(CodeDrivenSoldier, HealthComesBackAPointASecond) {
    ai->setHP(50);
    // Three seconds are 180 frames; the five extra ones allow for a tick that comes slightly after
    // its second.
    for (int i = 0; i < 185; ++i) step(cpvzero, false, false);
    EXPECT_EQ(ai->getHP(), 53);
}

TEST_F(CodeDrivenSoldier, ACopyEasesTowardsTheReceivedStateAndParksWhenDead) {
    ai->setLocallySimulated(false);
    place(cpv(0, 0));
    ai->remoteUpdateStep(kFrame, cpv(100, 0), cpv(5, 0), 0);
    // At 60 frames a second this is 0.3745 - 0.25 = 0.1245, above the lower bound of 0.05, so one
    // step covers 12.45 of the 100 units.
    const float k = std::max(0.05f, 0.3745f - 15 * kFrame);
    EXPECT_NEAR(cpBodyGetPosition(ai->getBody()).x, 100 * k, 1e-3);
    ai->setHP(0);
    ai->updateStep(kFrame);
    ai->remoteUpdateStep(kFrame, cpv(100, 0), cpv(5, 0), 0);
    EXPECT_EQ(cpBodyGetPosition(ai->getBody()).x, SoldierAIController::kDeadParking.x);
    EXPECT_EQ(cpBodyGetPosition(ai->getBody()).y, SoldierAIController::kDeadParking.y);
}

TEST_F(CodeDrivenSoldier, ACopyKeepsStillUntilItIsSimulatedAgain) {
    place(cpv(0, 500));
    ai->setLocallySimulated(false);
    for (int i = 0; i < 30; ++i) step(cpv(1, 0), true, true);
    EXPECT_DOUBLE_EQ(cpBodyGetPosition(ai->getBody()).y, 500);
    ai->setLocallySimulated(true);
    for (int i = 0; i < 30; ++i) step(cpvzero, false, false);
    EXPECT_LT(cpBodyGetPosition(ai->getBody()).y, 490);
}

TEST_F(CodeDrivenSoldier, ACopyDiscardsItsPrimaryWithoutDroppingIt) {
    eng::RefPtr<Weapon> w(gun(ItemType::Uzi));
    ai->addPrimaryWeapon(w.get());
    ai->removeRemotePrimaryWeapon();
    EXPECT_EQ(ai->getPrimaryWeapon(), nullptr);
    EXPECT_EQ(w->getFireDelegate(), nullptr);
    EXPECT_EQ(w->getPlayerID(), "");
    EXPECT_EQ(count("WeaponCreate"), 0);
}

TEST_F(CodeDrivenSoldier, AWeaponHandedToAnOccupiedHandLetsTheOldOneGoWithoutDroppingIt) {
    eng::RefPtr<Weapon> old(gun(ItemType::Ak47));
    eng::RefPtr<Weapon> fresh(gun(ItemType::M16));
    ai->addPrimaryWeapon(old.get());
    ai->addPrimaryWeapon(fresh.get());
    EXPECT_EQ(ai->getPrimaryWeapon(), fresh.get());
    EXPECT_EQ(old->getFireDelegate(), nullptr);
    EXPECT_EQ(old->getPlayerID(), "");
    // Drops the reference left from creation, so the count of 1 below proves that the hand kept
    // none.
    eng::AutoreleasePool::sharedPool()->clear();
    EXPECT_EQ(old->getReferenceCount(), 1u) << "only the test holds it";
    EXPECT_EQ(count("WeaponCreate"), 0);
}
