// The item base and the weapon base: identities, the body in the space,
// ammunition bounds, zoom levels, the spread sequence and the fire payload.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WeaponTestSupport.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/match/Match.h"

namespace {

using weapontest::FireRecorder;
using weapontest::RecordingDelegate;
using weapontest::WeaponTest;

using ItemBase = WeaponTest;
using WeaponBase = WeaponTest;

}  // namespace

// An item made by the base class has no body, so the body calls at the end must cope with null.
TEST_F(ItemBase, FreshItemsCarryTheDefaultIdentities) {
    Item* item = Item::create();
    EXPECT_EQ(item->getHostID(), "0");
    EXPECT_EQ(item->getPlayerID(), "");
    EXPECT_EQ(item->getUUID(), "");
    EXPECT_TRUE(item->isNew());
    EXPECT_TRUE(item->getIsGrabable());
    EXPECT_FALSE(item->getIsManaged());
    EXPECT_EQ(item->getBody(), nullptr);
    // Without a body and a shape the item keeps working: nothing is added or synced.
    item->syncBody();
    item->addBodyShape();
    EXPECT_FALSE(item->isInSpace());
}

TEST_F(ItemBase, HostDualConfigurationReachesTheClassDualPlacement) {
    // Overrides the placement with a counter, so the test sees whether the host's version calls
    // the virtual method, and how often.
    struct Counting : Item {
        static Counting* create() { return eng::createObject<Counting>(); }
        void setDualConfiguration() override { ++duals; }
        int duals = 0;
    };
    Counting* item = Counting::create();
    item->setHostDualConfiguration();
    EXPECT_EQ(item->duals, 1);
}

TEST_F(ItemBase, BodyEntersTheSpaceOnceAndLeavesIt) {
    auto match = std::make_unique<Match>();
    match->createPhysics();
    // Chipmunk takes a plain function and a void pointer, so the inner lambda captures nothing and
    // receives the counter through its last argument.
    auto bodyCount = [] {
        int n = 0;
        cpSpaceEachBody(
            space, [](cpBody*, void* count) { ++*static_cast<int*>(count); }, &n);
        return n;
    };
    // Counted after the physics is created, so that bodies the match itself may have put there do
    // not matter.
    const int before = bodyCount();
    {
        eng::RefPtr<Weapon> weapon(Weapon::create());
        ASSERT_NE(weapon->getBody(), nullptr);
        weapon->addBodyShape();
        // The repeated call must do nothing, since Chipmunk does not accept a body that is already
        // in a space. The second removal further down is checked for the same reason.
        weapon->addBodyShape();
        EXPECT_TRUE(weapon->isInSpace());
        EXPECT_TRUE(cpSpaceContainsBody(space, weapon->getBody()));
        EXPECT_TRUE(cpSpaceContainsShape(space, weapon->getShape()));
        weapon->removeBodyShape();
        EXPECT_FALSE(weapon->isInSpace());
        EXPECT_FALSE(cpSpaceContainsBody(space, weapon->getBody()));
        weapon->removeBodyShape();
        EXPECT_FALSE(weapon->isInSpace());
        // An item destroyed while in the space takes its body and shape out.
        weapon->addBodyShape();
    }
    // Leaving the block gives up just the RefPtr's reference. The pool may hold another from
    // create, so it is cleared to destroy the weapon before the bodies are counted again.
    eng::AutoreleasePool::sharedPool()->clear();
    EXPECT_EQ(bodyCount(), before);
}

TEST_F(ItemBase, BodyChangesAskedForWhileTheSpaceIsLockedWaitForItToUnlock) {
    // A query locks the space as a step does; a pick-up or a drop asked for
    // from its callback (or a collision handler) must not touch the space.
    auto match = std::make_unique<Match>();
    match->createPhysics();
    eng::RefPtr<Weapon> resting(Weapon::create());
    eng::RefPtr<Weapon> joining(Weapon::create());
    // The two stand 300 apart, so the query around (100, 100) with a reach of 10 meets the resting
    // weapon alone.
    cpBodySetPosition(resting->getBody(), cpv(100, 100));
    cpBodySetPosition(joining->getBody(), cpv(400, 100));
    resting->addBodyShape();
    // Carries both weapons into the query's callback and the findings out of it, since a plain
    // function pointer cannot capture them.
    struct Seen {
        Weapon* resting;
        Weapon* joining;
        int calls = 0;
        bool joinedDuring = false;
        bool leftDuring = false;
    } seen{resting.get(), joining.get()};
    cpSpacePointQuery(
        space, cpv(100, 100), 10, CP_SHAPE_FILTER_ALL,
        [](cpShape*, cpVect, cpFloat, cpVect, void* data) {
            auto* s = static_cast<Seen*>(data);
            ++s->calls;
            s->joining->addBodyShape();
            s->resting->removeBodyShape();
            // The space is asked directly, while it is still locked, because isInSpace gives the
            // item's own view and not the contents of the space.
            s->joinedDuring = cpSpaceContainsBody(space, s->joining->getBody());
            s->leftDuring = !cpSpaceContainsBody(space, s->resting->getBody());
        },
        &seen);
    // Both flags start as false, so the two checks below would pass without meaning anything if
    // the callback had not run. This makes sure that it ran, and just once.
    ASSERT_EQ(seen.calls, 1);
    EXPECT_FALSE(seen.joinedDuring);
    EXPECT_FALSE(seen.leftDuring);
    // Done once the space unlocked, in the order asked for.
    EXPECT_TRUE(cpSpaceContainsBody(space, joining->getBody()));
    EXPECT_TRUE(cpSpaceContainsShape(space, joining->getShape()));
    EXPECT_FALSE(cpSpaceContainsBody(space, resting->getBody()));
    EXPECT_FALSE(cpSpaceContainsShape(space, resting->getShape()));
    EXPECT_TRUE(joining->isInSpace());
    EXPECT_FALSE(resting->isInSpace());
}

TEST_F(ItemBase, StandardBodyIsALooseItemWithItsOwnGravityWhileSynced) {
    eng::RefPtr<Weapon> weapon(Weapon::create());
    cpShape* shape = weapon->getShape();
    EXPECT_EQ(cpShapeGetCollisionType(shape), static_cast<cpCollisionType>(kCollisionLooseItem));
    EXPECT_EQ(cpShapeGetFilter(shape).categories, 2u);
    // The mass is compared as a float because 0.1 has no exact binary form, and the float and
    // double versions of it differ.
    EXPECT_FLOAT_EQ(static_cast<float>(cpBodyGetMass(weapon->getBody())), 0.1f);
    EXPECT_DOUBLE_EQ(weapon->getBodyDamping(), 0.9);
    EXPECT_DOUBLE_EQ(weapon->getBodyGravity().y, -400);
    // Unsyncing clears the user data of both body and shape, so a collision callback that reads it
    // must expect null.
    weapon->unSyncBody();
    EXPECT_EQ(cpShapeGetUserData(shape), nullptr);
    EXPECT_EQ(cpBodyGetUserData(weapon->getBody()), nullptr);
    weapon->syncBody();
    // The stored address is that of the eng::Node part. Code that reads it back from the void
    // pointer has to cast to eng::Node first, since casting straight to another class is not sure
    // to give the same address.
    EXPECT_EQ(cpShapeGetUserData(shape), static_cast<eng::Node*>(weapon.get()));
}

// setAmmo and addAmmo have different upper limits: the first stops at what the field can hold, the
// second at the weapon's ammunition capacity, which is 250 for this one.
TEST_F(WeaponBase, AmmunitionAndClipStayWithinTheirBounds) {
    eng::RefPtr<Weapon> weapon(
        WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Ak47));
    weapon->setAmmo(-5);
    weapon->setClip(-1);
    EXPECT_EQ(weapon->getAmmo(), 0);
    EXPECT_EQ(weapon->getClip(), 0);
    // Counts from peers are cut at what the 16-bit fields hold.
    weapon->setAmmo(100000);
    // Without the cut, 100000 would wrap round in a signed 16-bit field to -31072.
    EXPECT_EQ(weapon->getAmmo(), 32767);
    weapon->setAmmo(20);
    // The result is the number really taken: 20 of the 50 asked for. A negative request takes
    // nothing, so it cannot be used to add rounds.
    EXPECT_EQ(weapon->subAmmo(50), 20);
    EXPECT_EQ(weapon->getAmmo(), 0);
    EXPECT_EQ(weapon->subAmmo(-3), 0);
    plays();
    weapon->addAmmo(0);
    EXPECT_TRUE(plays().empty());
    // From 0 the 500 rounds are cut to 250. The pick-up sound belongs to a real gain, which is why
    // adding 0 stayed silent.
    weapon->addAmmo(500);
    EXPECT_EQ(weapon->getAmmo(), 250);
    EXPECT_EQ(plays(), (std::vector<std::string>{"snatch.wav"}));
}

TEST_F(WeaponBase, ModifiersChangeClipReloadAndZoom) {
    eng::RefPtr<Weapon> weapon(
        WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Ak47));
    // 0.25 * 35 is 8.75, and the cast drops the fraction, so the clip of 35 grows by 8 to 43.
    weapon->setClipCapacityMod(static_cast<int>(0.25f * 35));
    EXPECT_EQ(weapon->getClipCapacity(), 43);
    weapon->setClipReloadMod(0.5f);
    EXPECT_FLOAT_EQ(weapon->getReloadTime(), 1.5f);
    // Three levels cycle 0, 1, 2, 0; the zoom upgrade takes a tenth off the scale.
    std::vector<std::string> labels;
    // The label is read before each change, so the four labels start at level 0. The fourth change
    // leaves the weapon at level 1, the one labelled "2X", and the zoom upgrade below is checked
    // there.
    for (int i = 0; i < 4; ++i) {
        labels.push_back(weapon->getZoomLabel());
        weapon->changeZoomLevel();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1X", "2X", "4X", "1X"}));
    weapon->setZoomMod(1.0f);
    EXPECT_FLOAT_EQ(weapon->getZoomScale(), 0.8f);
    EXPECT_EQ(weapon->getZoomLabel(), "3X");
}

TEST_F(WeaponBase, WeaponWithoutZoomLevelsKeepsScaleOne) {
    eng::RefPtr<Weapon> weapon(Weapon::create());
    weapon->changeZoomLevel();
    EXPECT_FLOAT_EQ(weapon->getZoomScale(), 1.0f);
    // The index moves on although there is no level to go with it, so scale and label must not be
    // looked up by index without a check.
    EXPECT_EQ(weapon->getZoomIndex(), 1);
    EXPECT_EQ(weapon->getZoomLabel(), "");
}

TEST_F(WeaponBase, SpreadSequenceRunsFromItsSeed) {
    eng::RefPtr<Weapon> weapon(
        WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Ak47));
    std::vector<float> seeds;
    std::vector<float> angles;
    for (int i = 0; i < 8; ++i) {
        // The angle is drawn first and the seed read after it, so both entries of a round belong
        // together.
        angles.push_back(weapon->getRandomFiringAngle());
        seeds.push_back(weapon->getSpreadSeed());
    }
    // The listed seeds follow one rule: 41 times the seed before, plus 37, modulo 100. From 37
    // that is 1554, hence 54. The two angles checked fit (seed - 50) * 0.08: seed 37 gives -1.04
    // and seed 85 gives 2.8.
    EXPECT_EQ(seeds, (std::vector<float>{37, 54, 51, 28, 85, 22, 39, 36}));
    EXPECT_FLOAT_EQ(angles[0], -1.04f);
    EXPECT_FLOAT_EQ(angles[4], 2.8f);
    // The accuracy upgrade narrows every deviation; a placement restarts the sequence.
    weapon->setAccuracyMod(0.8f);
    weapon->setPrimaryConfiguration();
    // The first angle of the sequence comes again, scaled by the modifier: -1.04 * 0.8 = -0.832.
    EXPECT_FLOAT_EQ(weapon->getRandomFiringAngle(), -1.04f * 0.8f);
}

TEST_F(WeaponBase, FirePathGoesThroughTheDelegateAndPostsTheEightValues) {
    FireRecorder recorder;
    eng::RefPtr<Weapon> weapon(Weapon::create());
    weapon->weaponDidFire();
    // Without a delegate the shot is dropped before anything is posted.
    EXPECT_EQ(recorder.fired, 0);
    RecordingDelegate delegate;
    weapon->setFireDelegate(&delegate);
    weapon->weaponDidFire();
    ASSERT_EQ(recorder.fired, 1);
    eng::Array* payload = recorder.last.get();
    // Stops the test if the count is wrong, as the values below are read by index. Their order is
    // what observers rely on: swapping two of the floats would keep the types valid and go
    // unnoticed by the casts.
    ASSERT_EQ(payload->count(), 8u);
    EXPECT_EQ(payload->objectAtIndex(0), weapon.get());
    EXPECT_FLOAT_EQ(payload->objectAt<eng::Float>(1)->getValue(), 30);
    // Velocity comes before position.
    EXPECT_FLOAT_EQ(payload->objectAt<eng::Float>(2)->getValue(), 3);
    EXPECT_FLOAT_EQ(payload->objectAt<eng::Float>(3)->getValue(), 4);
    EXPECT_FLOAT_EQ(payload->objectAt<eng::Float>(4)->getValue(), 10);
    EXPECT_FLOAT_EQ(payload->objectAt<eng::Float>(5)->getValue(), 20);
    EXPECT_EQ(payload->objectAt<eng::Integer>(6)->getValue(), 1024);
    EXPECT_EQ(payload->objectAt<eng::String>(7)->getString(), "p1");
}

// One call sets both ids. setOwnerID exists apart from it for a munition whose owner is set on its
// own.
TEST_F(WeaponBase, HostIdIsAlsoTheOwnerToWhomHitsAreCredited) {
    eng::RefPtr<Weapon> weapon(Weapon::create());
    weapon->setHostID("7");
    EXPECT_EQ(weapon->getHostID(), "7");
    EXPECT_EQ(weapon->getOwnerID(), "7");
}
