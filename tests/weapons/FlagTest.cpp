// The flags as items: kinds and pictures, melee values, placements, and a
// loose flag that falls but never spins.
#include <memory>

#include "WeaponTestSupport.h"
#include "engine/Sprite.h"
#include "weapons/FLAG.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/match/Match.h"

namespace weapontest {
namespace {

class Flags : public WeaponTest {};

TEST_F(Flags, BothFlagsAreMeleeItemsOfTheirKinds) {
    for (ItemType type : {ItemType::FlagBlue, ItemType::FlagOrange}) {
        SCOPED_TRACE(toInt(type));
        auto* flag =
            dynamic_cast<FLAG*>(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type));
        // Stops the test here on a wrong type, as all the lines below use the pointer.
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->getAmmoType(), type);
        EXPECT_TRUE(flag->isMeleeWeapon());
        EXPECT_EQ(flag->getMeleeDamage(), 20);
        EXPECT_EQ(flag->getMeleeLength(), 70);
        EXPECT_EQ(flag->getDamage(), 0);
        EXPECT_FLOAT_EQ(flag->getWeightFactor(), 0.8f);
        EXPECT_FLOAT_EQ(flag->getLifetime(), 30);
        EXPECT_FALSE(flag->isDualWield());
        EXPECT_TRUE(flag->isRight());
        flag->setRight(false);
        EXPECT_TRUE(flag->isRight()) << "a flag never turns";
        EXPECT_EQ(flag->getViewOffset(), 40);
        // Read before any placement is called, so a new flag already stands as it does on the map.
        // In the hand it leans by ten degrees, to -80.
        EXPECT_FLOAT_EQ(flag->getWeaponSprite()->getRotation(), -90) << "upright on the map";
        flag->setPrimaryConfiguration();
        EXPECT_FLOAT_EQ(flag->getWeaponSprite()->getRotation(), -80);
        EXPECT_FLOAT_EQ(flag->getScale(), 1);
        flag->setMapConfiguration();
        EXPECT_FLOAT_EQ(flag->getScale(), playerScale);
    }
}

TEST_F(Flags, TheTriggerDoesNothing) {
    RecordingDelegate holder;
    Weapon* flag = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::FlagBlue);
    flag->setFireDelegate(&holder);
    // Two seconds of pulling, with the item step first as for a held weapon.
    for (int i = 0; i < 120; ++i) {
        flag->updateItemStep(kFrame);
        flag->triggerPull(kFrame);
    }
    EXPECT_TRUE(holder.shots.empty());
}

TEST_F(Flags, ALooseFlagFallsButNeverSpins) {
    // The fixture makes no match, so this test builds its own. The flag is declared later and is
    // therefore let go before the match is destroyed.
    auto match = std::make_unique<Match>();
    PhysicsManager& physics = match->createPhysics();
    eng::RefPtr<Weapon> flag(
        WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::FlagOrange));
    flag->addBodyShape();
    // Gives the flag a spin that has to be gone after the physics steps. The check is for exactly
    // 0, because mere damping would leave a remainder.
    cpBodySetAngularVelocity(flag->getBody(), 5);
    for (int i = 0; i < 30; ++i) physics.updateStep(kFrame);
    EXPECT_EQ(cpBodyGetAngularVelocity(flag->getBody()), 0);
    // The y axis points up, so falling is a negative speed.
    EXPECT_LT(cpBodyGetVelocity(flag->getBody()).y, 0);
    // Takes the body out while the space still exists.
    flag->removeBodyShape();
}

}  // namespace
}  // namespace weapontest
