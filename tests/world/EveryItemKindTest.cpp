// Every item kind made through the factory in a match and used once by the
// local soldier: held and fired (or thrown), or carried as a power-up, with
// the physics, the projectiles, the effects and the world weapons stepped
// after it. Kind 22, the plasma charge, has no factory item: a plasma ball
// striking the soldier gives it.
#include <gtest/gtest.h>

#include <memory>

#include "WorldTestSupport.h"
#include "engine/Array.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierView.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/match/EffectsManager.h"
#include "world/match/ProjectileManager.h"
#include "world/match/WeaponManager.h"

namespace {

// Builds a match with its layers, projectiles, world weapons and effects, puts one soldier in it
// and has him use each kind the factory makes. One set of frames drives everything, so an item's
// after-effects run in the same match that the next kind is tried in. The checks cover the made
// item, its type and the charge given by the plasma ball; past that, a kind passes when its frames
// run through.
constexpr float kFrame = 1.0f / 60;
const cpVect kStand = cpv(1000, 1000);

class EveryItemKind : public PhysicsWorldTest {
  protected:
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        // The fixed seed makes the random draws repeat from run to run.
        Random::seed(5);
        screenSize = eng::Size(480, 320);
        centerPoint = eng::Point(static_cast<float>(kStand.x), static_cast<float>(kStand.y));
        match->createLayers();
        projectiles = &match->createProjectiles();
        weapons = &match->createWeapons();
        effects = match->createEffects();
        soldier = SoldierHostController::create();
        soldier->setPeerID("7");
        soldier->addBodyShape();
        view = SoldierView::create();
        worldLayer->addChild(view.get(), 3);
        soldier->setSoldierView(view.get());
        hostSoldier = soldier.get();
    }
    void TearDown() override {
        // Weapons leave the space while the match still stands, the view is unhooked before it is
        // removed, and the global is cleared before the soldier it points at is let go.
        weapons->removeAllWeaponsFromSpace();
        soldier->setSoldierView(nullptr);
        soldier->removeAllModifiers();
        soldier->removeAllWeapons();
        soldier->removeBodyShape();
        view->removeFromParentAndCleanup(true);
        hostSoldier = nullptr;
        soldier = nullptr;
        view = nullptr;
        PhysicsWorldTest::TearDown();
    }
    // Each frame first puts the soldier back at kStand, at rest and with 100 HP, so blasts from
    // his own throws can neither push him away nor wear him down over the kinds.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            cpBodySetPosition(soldier->getBody(), kStand);
            cpBodySetVelocity(soldier->getBody(), cpvzero);
            soldier->setHP(100);
            physics->updateStep(kFrame);
            effects->updateStep(kFrame);
            projectiles->updateStep(kFrame);
            weapons->updateStep(kFrame);
            eng::AutoreleasePool::sharedPool()->clear();
        }
    }

    ProjectileManager* projectiles = nullptr;
    WeaponManager* weapons = nullptr;
    EffectsManager* effects = nullptr;
    eng::RefPtr<SoldierHostController> soldier;
    eng::RefPtr<SoldierView> view;
};

bool isPowerUp(ItemType type) {
    return type == ItemType::HealthPack || type == ItemType::BoostTank;
}

TEST_F(EveryItemKind, EachKindIsMadeAndUsedOnceWithoutHarm) {
    for (int kind = 1; kind < kItemTypeCount; ++kind) {
        const auto type = static_cast<ItemType>(kind);
        if (type == ItemType::PlasmaCharge) continue;
        SCOPED_TRACE(kind);
        // This reference keeps the item alive through the pool clears in frames and after the
        // soldier has dropped it.
        eng::RefPtr<Weapon> item(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type));
        ASSERT_NE(item.get(), nullptr);
        EXPECT_EQ(item->getAmmoType(), type);
        if (isPowerUp(type)) {
            soldier->addModifier(item.get());
            frames(30);
            soldier->removeAllModifiers();
            continue;
        }
        soldier->addWeapon(item.get());
        item->setAmmo(50);
        soldier->setFireAngle(30);
        // Held down for half a second, then let go so throws and launches leave.
        for (int i = 0; i < 30; ++i) {
            soldier->fire(kFrame);
            frames(1);
        }
        // Four seconds at 60 frames each, for what was fired or thrown to play out before the
        // hands are emptied.
        frames(240);
        soldier->removeAllWeapons();
        frames(2);
    }
}

TEST_F(EveryItemKind, APlasmaBallStrikingTheSoldierGivesThePlasmaCharge) {
    EXPECT_EQ(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::PlasmaCharge),
              nullptr);
    // The ball starts at kStand, where frames holds the soldier, so it meets him without having to
    // travel.
    effects->addPlasmaBallAt(kStand, cpvzero, 1.0f, 2.0f, "3", toInt(ItemType::Emp));
    frames(30);
    bool charged = false;
    for (eng::Ref* modifier : *soldier->getModifiers())
        charged = charged || static_cast<Weapon*>(modifier)->getAmmoType() == ItemType::PlasmaCharge;
    EXPECT_TRUE(charged);
    // 1860 frames, or 31 seconds, are stepped with the charge on him.
    frames(60 * 31);
}

}  // namespace
