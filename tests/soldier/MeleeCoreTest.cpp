// One blow for the local and the code-driven soldier: the lunge along the aim
// and the same victim found along the same reach, whichever kind strikes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SoldierWorld.h"
#include "engine/NotificationCenter.h"
#include "soldier/SoldierAIController.h"
#include "weapons/DamageReport.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"

namespace {

using soldiertest::SoldierWorld;
using soldiertest::Target;

enum class Kind { Local, CodeDriven };

// Gives both soldier classes one face, so the test body need not know which one strikes. The
// callbacks hold plain pointers and are valid only while the fixture keeps the soldiers alive.
struct Striker {
    SoldierController* soldier;
    std::function<void()> strike;
    std::function<void()> check;
    std::function<bool()> active;
    // The local soldier's lunge is as strong as its gauge, which fills frame by frame.
    std::function<void()> refill = [] {};
};

class MeleeCore : public ::testing::TestWithParam<Kind> {
  protected:
    // Both soldiers exist in either run; the parameter only decides which one gets the pistol and
    // the callbacks. The host soldier is first placed far away, and the striker is moved to the
    // origin at the end.
    void SetUp() override {
        world = std::make_unique<SoldierWorld>();
        world->place(cpv(-1500, 4000));
        ai = SoldierAIController::create();
        // The fixture holds its own reference, because the raw pointer alone would not keep the
        // soldier alive between frames.
        eng::RefCounting::retain(ai);
        ai->setPeerID("S");
        ai->addBodyShape();
        world->soldier()->setPeerID("me");
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, "PlayerDamaged", [this](eng::Ref* o) {
                // The report is copied out, so it can be read after the posted array is gone.
                reports.push_back(*DamageReport::fromArray(dynamic_cast<eng::Array*>(o)));
            });
        Weapon* pistol = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Deagle);
        if (GetParam() == Kind::Local) {
            SoldierHostController* local = world->soldier();
            local->addWeapon(pistol);
            striker = {local, [local] { local->meleeAttack(); }, [local] { local->checkMeleeCollision(); },
                       [local] { return local->isMeleeActive(); },
                       [this] {
                           // These steps also move the soldier's body, so a refill has to come
                           // before the test puts him back at the origin.
                           for (int i = 0; i < 60; ++i) world->step();
                       }};
        } else {
            ai->addPrimaryWeapon(pistol);
            striker = {ai, [this] { ai->meleeAttack(); }, [this] { ai->checkMeleeCollision(); },
                       [this] { return ai->isMeleeActive(); }};
            world->soldier()->setPeerID("far");
        }
        // The muzzle point is the weapon's own: aim along +x from the body.
        pistol->setPosition(eng::Point(20, 0));
        cpBody* body = striker.soldier->getBody();
        cpBodySetPosition(body, cpvzero);
        cpBodySetVelocity(body, cpvzero);
        // Setting a position does not update the space's index; without this, queries would still
        // find the shapes at their old place.
        cpSpaceReindexShapesForBody(space, body);
        striker.soldier->setFireAngle(0);
    }
    // The observer writes into reports, so it goes first. The AI soldier is released before the
    // world whose space holds his shape.
    void TearDown() override {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        eng::RefCounting::release(ai);
        world.reset();
    }

    std::unique_ptr<SoldierWorld> world;
    SoldierAIController* ai = nullptr;
    Striker striker{};
    std::vector<DamageReport> reports;
};

TEST_P(MeleeCore, TheBlowFindsOnlyASoldierOrADroneInItsReach) {
    struct Case {
        const char* what;
        unsigned int category;
        // The x of the victim's centre. Its circle has radius 5, so 20 covers 15 to 25, and 45
        // covers 40 to 50, which the first frame does not reach.
        double at;
        bool hit;
    };
    const Case cases[] = {
        {"a remote soldier in reach", kCollisionRemoteSoldier, 20, true},
        {"a drone in reach", kCollisionDrone, 20, true},
        {"a shape in the melee mask that is neither", 128, 20, false},
        {"a drone past the first frame's reach", kCollisionDrone, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        striker.refill();
        reports.clear();
        Target* them = Target::create("them");
        eng::RefCounting::retain(them);
        cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, 1));
        cpBodySetPosition(body, cpv(c.at, 0));
        cpShape* shape = cpSpaceAddShape(space, cpCircleShapeNew(body, 5, cpvzero));
        setShapeCollision(shape, c.category);
        // Shape user data is an untyped pointer, so it has to be stored as the type it is read
        // back as. A pointer to another base of the same object may have a different address.
        cpShapeSetUserData(shape, static_cast<eng::Node*>(them));
        cpSpaceReindexShapesForBody(space, body);
        // The previous blow left the striker with a lunge velocity, so place and speed are reset
        // for each case.
        cpBodySetPosition(striker.soldier->getBody(), cpvzero);
        cpBodySetVelocity(striker.soldier->getBody(), cpvzero);
        cpSpaceReindexShapesForBody(space, striker.soldier->getBody());
        striker.strike();
        EXPECT_TRUE(striker.active());
        // The lunge goes along the aim.
        const cpVect v = cpBodyGetVelocity(striker.soldier->getBody());
        EXPECT_GT(v.x, 0);
        EXPECT_NEAR(v.y, 0, 1e-9);
        // No physics step runs between the strike and this check, so the reach is measured from
        // the exact positions set above.
        striker.check();
        // The victim is taken out before the assertions, because a failed ASSERT returns at once
        // and would leave it in the space. The shape goes before the body it is attached to.
        cpSpaceRemoveShape(space, shape);
        cpSpaceRemoveBody(space, body);
        cpShapeFree(shape);
        cpBodyFree(body);
        eng::RefCounting::release(them);
        if (c.hit) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].victim, "them");
            EXPECT_EQ(reports[0].shooter, striker.soldier->getPeerID());
            EXPECT_FALSE(striker.active());
        } else {
            EXPECT_TRUE(reports.empty());
            // A miss leaves the blow active, so later frames may still find a victim; a hit ends
            // it.
            EXPECT_TRUE(striker.active());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, MeleeCore, ::testing::Values(Kind::Local, Kind::CodeDriven),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::Local ? std::string("Local")
                                                              : std::string("CodeDriven");
                         });

}  // namespace
