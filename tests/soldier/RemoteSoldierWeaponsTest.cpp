// A remote player's soldier holds its weapons for as long as it lives, and
// lets go of them when it goes.
#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/Ref.h"
#include "soldier/SoldierRemoteController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"

namespace {

// Uses a separate weapon for each of the four slots, so a slot that failed to let go would show up
// by itself.
TEST(RemoteSoldierWeapons, ASoldierThatGoesLetsGoOfTheWeaponsItHeld) {
    WeaponFactory* factory = WeaponFactory::sharedWeaponFactory();
    eng::RefPtr<Weapon> held[] = {eng::RefPtr<Weapon>(factory->createWeaponFromAmmoType(7)),
                                  eng::RefPtr<Weapon>(factory->createWeaponFromAmmoType(7)),
                                  eng::RefPtr<Weapon>(factory->createWeaponFromAmmoType(7)),
                                  eng::RefPtr<Weapon>(factory->createWeaponFromAmmoType(7))};
    for (const auto& weapon : held) ASSERT_TRUE(weapon);
    eng::RefPtr<SoldierRemoteController> soldier(SoldierRemoteController::create());
    ASSERT_TRUE(soldier);
    // Objects fresh from create calls may still be held by the pool. Clearing it first leaves one
    // reference per weapon, so the count of 2 below is the test's own plus the soldier's.
    eng::AutoreleasePool::sharedPool()->clear();
    soldier->addPrimaryWeapon(held[0].get());
    soldier->addSecondaryWeapon(held[1].get());
    soldier->addDualWeapon(held[2].get());
    soldier->addSideWeapon(held[3].get());
    for (const auto& weapon : held) EXPECT_EQ(weapon->getReferenceCount(), 2u);
    soldier.reset();
    eng::AutoreleasePool::sharedPool()->clear();
    for (const auto& weapon : held) {
        EXPECT_EQ(weapon->getReferenceCount(), 1u);
        // A weapon can outlive its soldier, as these do, so it must not go on pointing back at
        // him.
        EXPECT_EQ(weapon->getFireDelegate(), nullptr);
    }
}

}  // namespace
