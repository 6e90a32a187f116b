// The factory: every kind 0..34 and the numbers around it, every name of the
// table and the names that are not in it, the random lists, the kind
// classes and the prototypes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "WeaponTestSupport.h"
#include "shell/Random.h"
#include "weapons/AK47.h"
#include "weapons/DEAGLE.h"
#include "weapons/GDEAGLE.h"
#include "weapons/M14.h"
#include "weapons/M16.h"
#include "weapons/M93BA.h"
#include "weapons/MAGNUM.h"
#include "weapons/MINIGUN.h"
#include "weapons/MP5.h"
#include "weapons/SHOTGUN.h"
#include "weapons/TAVOR.h"
#include "weapons/TEC9.h"
#include "weapons/UZI.h"
#include "weapons/WeaponFactory.h"
#include "weapons/XM8.h"

namespace {

using Factory = weapontest::WeaponTest;

WeaponFactory* factory() {
    return WeaponFactory::sharedWeaponFactory();
}

// The firearms and what a new one holds.
struct GunRow {
    ItemType type;
    const char* name;
    // A reference, because type_info cannot be copied. The object that typeid yields lasts until
    // the program ends, so it stays valid.
    const std::type_info& cls;
    int damage, rounds;
    float interval;
    // What a new gun holds and what it can hold are separate values, and neither follows from the
    // other: the tec9 starts with 35 in a clip of 40, and the minigun with 100 of 200 in reserve.
    int clip, ammo, clipCapacity, ammoCapacity;
    float reload;
    int zoomLevels;
    bool dual;
};

const GunRow kGuns[] = {
    {ItemType::Ak47, "ak47", typeid(AK47), 10, 1, 0.1f, 35, 200, 35, 250, 2.0f, 3, false},
    {ItemType::Deagle, "deagle", typeid(DEAGLE), 8, 1, 0.25f, 15, 50, 15, 75, 1.25f, 2, true},
    {ItemType::GDeagle, "gdeagle", typeid(GDEAGLE), 10, 1, 0.2f, 15, 50, 15, 75, 1.25f, 2, true},
    {ItemType::M14, "m14", typeid(M14), 36, 1, 0.55f, 6, 36, 6, 36, 2.25f, 3, false},
    {ItemType::M16, "m16", typeid(M16), 14, 1, 0.5f, 24, 150, 24, 300, 2.0f, 3, false},
    {ItemType::M93ba, "m93ba", typeid(M93BA), 75, 1, 0.8f, 4, 20, 4, 20, 2.5f, 4, false},
    {ItemType::Magnum, "magnum", typeid(MAGNUM), 30, 1, 0.6f, 6, 36, 6, 36, 2.0f, 2, true},
    {ItemType::Minigun, "minigun", typeid(MINIGUN), 30, 1, 0.08f, 50, 100, 50, 200, 4.25f, 3, false},
    {ItemType::Mp5, "mp5", typeid(MP5), 7, 1, 0.06f, 50, 250, 50, 400, 1.75f, 2, false},
    {ItemType::Shotgun, "shotgun", typeid(SHOTGUN), 20, 6, 0.75f, 5, 30, 5, 30, 2.5f, 2, false},
    {ItemType::Tavor, "tavor", typeid(TAVOR), 9, 1, 0.12f, 35, 180, 30, 200, 1.5f, 3, false},
    {ItemType::Tec9, "tec9", typeid(TEC9), 10, 1, 0.15f, 35, 250, 40, 400, 1.5f, 2, true},
    {ItemType::Uzi, "uzi", typeid(UZI), 7, 1, 0.1f, 40, 250, 40, 400, 1.5f, 2, true},
    {ItemType::Xm8, "xm8", typeid(XM8), 8, 1, 0.085f, 30, 200, 30, 200, 1.9f, 3, false},
};

}  // namespace

TEST_F(Factory, EveryFirearmKindMakesItsClassWithItsValues) {
    for (const GunRow& row : kGuns) {
        // Puts the gun's name into the message of a failed check, since the checks are the same
        // for all rows.
        SCOPED_TRACE(row.name);
        eng::RefPtr<Weapon> gun(factory()->createWeaponFromAmmoType(row.type));
        ASSERT_TRUE(gun);
        // typeid of the object gives its real class, so a class derived from the expected one
        // would fail here, where a dynamic_cast would let it through.
        EXPECT_EQ(typeid(*gun), row.cls);
        EXPECT_EQ(gun->getAmmoType(), row.type);
        EXPECT_EQ(gun->getType(), row.type);
        EXPECT_EQ(gun->getDamage(), row.damage);
        EXPECT_EQ(gun->getRoundsPerFire(), row.rounds);
        EXPECT_FLOAT_EQ(gun->getFireInterval(), row.interval);
        EXPECT_EQ(gun->getClip(), row.clip);
        EXPECT_EQ(gun->getAmmo(), row.ammo);
        EXPECT_EQ(gun->getClipCapacity(), row.clipCapacity);
        EXPECT_EQ(gun->getAmmoCapacity(), row.ammoCapacity);
        EXPECT_FLOAT_EQ(gun->getReloadTime(), row.reload);
        EXPECT_EQ(gun->getZoomLevelCount(), static_cast<size_t>(row.zoomLevels));
        EXPECT_EQ(gun->getZoomLabel(), "1X");
        EXPECT_EQ(gun->isDualWield(), row.dual);
        EXPECT_FALSE(gun->isDualWieldOnly());
        EXPECT_FALSE(gun->isMeleeWeapon());
        EXPECT_FLOAT_EQ(gun->getLifetime(), 30);
        // Closes the circle: the name in the row must lead back to the kind that made the gun.
        EXPECT_EQ(factory()->getAmmoTypeFromString(row.name), row.type);
    }
}

TEST_F(Factory, NumbersOutsideTheKindsGiveNoItem) {
    // The numbers 0 and 22 lie inside the range 0 to 34 and still make nothing, so a caller has to
    // check for null even after a range check.
    for (int kind : {-1, -100, 0, 22, 35, 1000}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(factory()->createWeaponFromAmmoType(kind), nullptr);
    }
    EXPECT_EQ(factory()->createWeaponFromAmmoType(ItemType::None), nullptr);
    EXPECT_EQ(factory()->createWeaponFromAmmoType(ItemType::PlasmaCharge), nullptr);
    // A plain number within the range is taken as the kind's value, so 5 gives an Uzi.
    eng::RefPtr<Weapon> uzi(factory()->createWeaponFromAmmoType(5));
    ASSERT_TRUE(uzi);
    EXPECT_EQ(uzi->getAmmoType(), ItemType::Uzi);
}

TEST_F(Factory, NameTableHoldsThirtyThreeExactNames) {
    const auto& table = factory()->getNameTable();
    ASSERT_EQ(table.size(), 33u);
    EXPECT_EQ(table.front()->getName(), "fragnade");
    EXPECT_EQ(table.back()->getName(), "flagO");
    // The last four names show that the lookup is exact: another case, an empty name, a trailing
    // blank and a name missing from the table all give None.
    const struct {
        const char* name;
        ItemType type;
    } cases[] = {
        {"flame", ItemType::Flame},
        {"riot", ItemType::RiotShield},
        {"flagO", ItemType::FlagOrange},
        {"flagB", ItemType::FlagBlue},
        {"saw", ItemType::Saw},
        {"mortar", ItemType::Mortar},
        {"healthpack", ItemType::HealthPack},
        {"AK47", ItemType::None},
        {"", ItemType::None},
        {"ak47 ", ItemType::None},
        {"plasma", ItemType::None},
    };
    for (const auto& c : cases) EXPECT_EQ(factory()->getAmmoTypeFromString(c.name), c.type) << c.name;
    // A set drops duplicates, so its having as many members as the table has records proves that
    // no two names share a kind.
    std::set<ItemType> kinds;
    for (const auto& record : table) kinds.insert(record->getType());
    EXPECT_EQ(kinds.size(), 33u);
    EXPECT_EQ(kinds.count(ItemType::PlasmaCharge), 0u);
}

TEST_F(Factory, RandomListsHoldTheirKindsInOrder) {
    const std::vector<ItemType>& all = factory()->getAllWeapons();
    ASSERT_EQ(all.size(), 28u);
    // Positions matter as well as members, because a draw picks by index: two kinds swapped would
    // change what a given random number yields.
    EXPECT_EQ(all[4], ItemType::Mp5);
    EXPECT_EQ(all[5], ItemType::Uzi);
    EXPECT_EQ(all.back(), ItemType::FlagOrange);
    EXPECT_EQ(factory()->getPrimaryWeapons().size(), 9u);
    EXPECT_EQ(factory()->getStartWeapons(), (std::vector<ItemType>{ItemType::Magnum, ItemType::Uzi}));
    EXPECT_EQ(factory()->getSecondaryWeapons(), (std::vector<ItemType>{ItemType::Deagle}));
}

TEST_F(Factory, RandomDrawFoldsBothHalvesOntoTheList) {
    const struct {
        long r;
        size_t n;
        size_t index;
    } cases[] = {
        {1L << 30, 9, 0},            // the middle of the range
        {0, 9, 0},                   // the very bottom rounds to n: back to 0
        {(1L << 31) - 256, 9, 8},    // near the top
        {(1L << 30) / 2, 2, 1},      // a quarter: |-0.5 * 2| = 1
        {(1L << 30) * 3 / 2, 2, 1},  // three quarters
    };
    // The cases fit this sum: r / 2^30 - 1, times n, without its sign and with the fraction
    // dropped. Near the top that is about 8.999998, hence 8. At r = 0 it is 9 itself, one past the
    // end of the list, so it has to turn into 0.
    for (const auto& c : cases) EXPECT_EQ(WeaponFactory::randomIndex(c.r, c.n), c.index) << c.r;
    // The fixed seed makes the 200 draws the same on each run, so the test cannot fail by chance.
    Random::seed(11);
    std::set<ItemType> drawn;
    for (int i = 0; i < 200; ++i) {
        eng::RefPtr<Weapon> gun(factory()->createRandomStartWeapon());
        ASSERT_TRUE(gun);
        drawn.insert(gun->getAmmoType());
    }
    // Equality checks both directions: no other kind was drawn, and both start weapons did turn
    // up.
    EXPECT_EQ(drawn, (std::set<ItemType>{ItemType::Magnum, ItemType::Uzi}));
    // This list has a single entry, so whatever number is drawn must lead to index 0.
    eng::RefPtr<Weapon> secondary(factory()->createRandomSecondaryWeapon());
    EXPECT_EQ(secondary->getAmmoType(), ItemType::Deagle);
}

TEST_F(Factory, KindClassesOfTheUpgradesAndTheSight) {
    // Tries each kind number below kItemTypeCount and returns those that the predicate accepts, in
    // rising order. Comparing whole lists means that a kind wrongly let in fails just as one left
    // out does.
    auto kindsOf = [](bool (*predicate)(ItemType)) {
        std::vector<int> out;
        for (int k = 0; k < kItemTypeCount; ++k)
            if (predicate(static_cast<ItemType>(k))) out.push_back(k);
        return out;
    };
    EXPECT_EQ(kindsOf(WeaponFactory::isHandgun), (std::vector<int>{3, 4, 5, 18, 28}));
    // Kind 4 is missing here but present among the reload handguns, so the clip and reload
    // upgrades need their own predicates.
    EXPECT_EQ(kindsOf(WeaponFactory::isClipHandgun), (std::vector<int>{3, 5, 18, 28}));
    EXPECT_EQ(kindsOf(WeaponFactory::isReloadHandgun), (std::vector<int>{3, 4, 5, 18, 28}));
    EXPECT_EQ(kindsOf(WeaponFactory::isClipRifle), (std::vector<int>{7, 8, 16, 31}));
    EXPECT_EQ(kindsOf(WeaponFactory::isLaserSight), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 18, 26, 28, 31}));
    // This one also takes numbers that are no kind at all: -1 counts as dual and -2 does not, so
    // negative values cannot be treated alike.
    EXPECT_TRUE(WeaponFactory::isDualWeapon(-1));
    EXPECT_FALSE(WeaponFactory::isDualWeapon(-2));
    EXPECT_TRUE(WeaponFactory::isDualWeapon(30));
}

TEST_F(Factory, PrototypesAreMadeOncePerKind) {
    // The pointer is not wrapped in a RefPtr, as the weapon is a prototype that the factory hands
    // out again.
    Weapon* first = factory()->getBulletWeaponInfoFromAmmoType(ItemType::Ak47);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(typeid(*first), typeid(AK47));
    // Both lookups return the same object, so a change made to it through one would show through
    // the other.
    EXPECT_EQ(factory()->getWeaponInfoFromAmmoType(ItemType::Ak47), first);
    EXPECT_EQ(factory()->getBulletWeaponInfoFromAmmoType(ItemType::FragNade), nullptr);
    // These kinds have no prototype even in the general lookup, so its callers have to check for
    // null as well.
    for (ItemType none : {ItemType::Rocket, ItemType::RiotShield, ItemType::HealthPack, ItemType::Saw})
        EXPECT_EQ(factory()->getWeaponInfoFromAmmoType(none), nullptr) << toInt(none);
    EXPECT_EQ(factory()->getBulletWeaponInfoFromAmmoType(ItemType::Smaw), nullptr);
}
