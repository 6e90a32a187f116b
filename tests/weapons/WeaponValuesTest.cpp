// The base values of the weapon kinds that are rows of one table: each row
// holds the numbers these weapons have always had, and the weapon the factory
// makes of a kind carries its row whole.
#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/Ref.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponValues.h"

namespace {

// Checks the weapon values from two sides. The literal rows in kKinds are compared with the
// getters of a weapon made by the factory, so a changed number in the game's table shows up even
// though weapon and table still agree. The second test walks the item types and compares the
// weapon with its WeaponValues row, which catches a field that is not carried over. Both tests
// take their weapons from the shared factory and clear the autorelease pool at the end.
struct Expected {
    ItemType type;
    float fireInterval;
    int clipCapacity;
    int ammoCapacity;
    int damage;
    int meleeDamage;
    int meleeLength;
    int range;
    int viewOffset;
    float weight;
    size_t zoomLevels;
    bool melee, dual, dualOnly, primaryOnly, shield;
};

// The rows are filled by position, in the order of the struct's fields, so swapping two neighbours
// of one type would still compile. Flame, for example, reads as interval 0.15, clip 25, reserve
// 100, damage 20, melee damage 40, melee length 50, range 150, view offset 90, weight 0.85 and two
// zoom levels, then five flags.
const Expected kKinds[] = {
    {ItemType::Machete, 0.6f, 0, 0, 0, 100, 40, 0, 40, 0.9f, 1, true, true, false, true, false},
    {ItemType::RiotShield, 0.6f, 0, 0, 0, 100, 40, 0, 40, 0.85f, 1, true, true, true, false, true},
    {ItemType::FlagBlue, 1.0f, 0, 0, 0, 20, 70, 0, 40, 0.8f, 1, true, false, false, false, false},
    {ItemType::FlagOrange, 1.0f, 0, 0, 0, 20, 70, 0, 40, 0.8f, 1, true, false, false, false, false},
    {ItemType::Emp, 1.5f, 1, 16, 1, 50, 35, 1, 125, 0.9f, 3, false, false, false, false, false},
    {ItemType::Flame, 0.15f, 25, 100, 20, 40, 50, 150, 90, 0.85f, 2, false, false, false, false, false},
    {ItemType::Phasr, 0.15f, 50, 150, 6, 40, 40, 1300, 125, 0.98f, 3, false, false, false, false, false},
    {ItemType::Rg6, 0.25f, 6, 36, 1, 30, 35, 1, 100, 0.85f, 3, false, false, false, false, false},
    {ItemType::Smaw, 1.25f, 3, 6, 1, 35, 35, 1, 130, 0.9f, 3, false, false, false, false, false},
    {ItemType::SawGun, 1.0f, 1, 12, 20, 40, 50, 150, 90, 0.85f, 3, false, false, false, false, false},
};

}  // namespace

TEST(WeaponValues, TheHeldKindsRowsHoldTheValuesTheyHaveAlwaysHad) {
    for (const Expected& e : kKinds) {
        // Adds the kind's number to a failure message, since the checks below are the same lines
        // for every row.
        SCOPED_TRACE(static_cast<int>(e.type));
        eng::RefPtr<Weapon> weapon(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(e.type));
        // A null weapon ends the whole test here, because the getters below would dereference it.
        ASSERT_TRUE(weapon);
        EXPECT_EQ(weapon->getAmmoType(), e.type);
        EXPECT_FLOAT_EQ(weapon->getFireInterval(), e.fireInterval);
        EXPECT_EQ(weapon->getClipCapacity(), e.clipCapacity);
        EXPECT_EQ(weapon->getAmmoCapacity(), e.ammoCapacity);
        EXPECT_EQ(weapon->getDamage(), e.damage);
        EXPECT_EQ(weapon->getMeleeDamage(), e.meleeDamage);
        EXPECT_EQ(weapon->getMeleeLength(), e.meleeLength);
        EXPECT_EQ(weapon->getRange(), e.range);
        EXPECT_EQ(weapon->getViewOffset(), e.viewOffset);
        EXPECT_FLOAT_EQ(weapon->getWeightFactor(), e.weight);
        EXPECT_EQ(weapon->getZoomLevelCount(), e.zoomLevels);
        EXPECT_EQ(weapon->isMeleeWeapon(), e.melee);
        EXPECT_EQ(weapon->isDualWield(), e.dual);
        EXPECT_EQ(weapon->isDualWieldOnly(), e.dualOnly);
        EXPECT_EQ(weapon->isDualWieldPrimaryOnly(), e.primaryOnly);
        EXPECT_EQ(weapon->isShieldMount(), e.shield);
    }
    eng::AutoreleasePool::sharedPool()->clear();
}

TEST(WeaponValues, EveryKindWithARowGetsItWhole) {
    // Counts the rows found, because the loop skips kinds without one: if the lookup returned null
    // for everything, the loop alone would still pass.
    int rows = 0;
    // Relies on the item types being numbered without gaps from 0 to kItemTypeCount - 1.
    for (int kind = 0; kind < kItemTypeCount; ++kind) {
        const auto type = static_cast<ItemType>(kind);
        const WeaponValues* row = WeaponValues::of(type);
        if (!row) continue;
        ++rows;
        SCOPED_TRACE(kind);
        // The row must name the kind it was looked up by, or a weapon could match a row that
        // belongs to another kind.
        EXPECT_EQ(row->type, type);
        eng::RefPtr<Weapon> weapon(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type));
        ASSERT_TRUE(weapon);
        EXPECT_EQ(weapon->getAmmoType(), type);
        EXPECT_FLOAT_EQ(weapon->getFireInterval(), row->fireInterval);
        EXPECT_FLOAT_EQ(weapon->getBaseReloadTime(), row->reloadTime);
        EXPECT_FLOAT_EQ(weapon->getSpread(), row->spread);
        EXPECT_FLOAT_EQ(weapon->getRecoil(), row->recoil);
        EXPECT_EQ(weapon->getAmmo(), row->ammo);
        EXPECT_EQ(weapon->getClip(), row->clip);
        // Compares the base capacity, while the test above reads getClipCapacity; for a fresh
        // weapon of the kinds listed there both have to give the table's number.
        EXPECT_EQ(weapon->getBaseClipCapacity(), row->clipCapacity);
        EXPECT_EQ(weapon->getAmmoCapacity(), row->ammoCapacity);
        EXPECT_EQ(weapon->getViewOffset(), row->viewOffset);
        EXPECT_EQ(weapon->getDamage(), row->damage);
        EXPECT_EQ(weapon->getMeleeDamage(), row->meleeDamage);
        EXPECT_EQ(weapon->getMeleeLength(), row->meleeLength);
        EXPECT_EQ(weapon->getRange(), row->range);
        EXPECT_EQ(weapon->getBulletSpeed(), row->bulletSpeed);
        EXPECT_EQ(weapon->getRoundsPerFire(), row->roundsPerFire);
        EXPECT_FLOAT_EQ(weapon->getArmAngle(), row->armAngle);
        EXPECT_FLOAT_EQ(weapon->getWeightFactor(), row->weightFactor);
        // The offsets are compared exactly, so they must arrive as plain copies, without any
        // arithmetic on the way.
        EXPECT_EQ(weapon->getFiringOffset().x, row->firingOffset.x);
        EXPECT_EQ(weapon->getFiringOffset().y, row->firingOffset.y);
        // A new weapon starts on its first zoom level, so a row needs at least one entry in
        // zoomLevels.
        EXPECT_FLOAT_EQ(weapon->getZoomScale(), row->zoomLevels[0].first);
        EXPECT_EQ(weapon->isDualWield(), row->dualWield);
    }
    // Fourteen guns, three launchers, the beam, flame and energy weapons,
    // the machete, the shield and two flags.
    EXPECT_EQ(rows, 24);
    eng::AutoreleasePool::sharedPool()->clear();
}

TEST(WeaponValues, KindsWithoutAClassOfTheirOwnHaveNoRow) {
    for (ItemType type : {ItemType::FragNade, ItemType::None})
        EXPECT_EQ(WeaponValues::of(type), nullptr) << static_cast<int>(type);
}
