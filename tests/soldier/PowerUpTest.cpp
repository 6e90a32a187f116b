// Power-ups on the local soldier: the health pack, the boost tank and the
// plasma charge, stepped through the soldier's modifier list frame by frame.
#include <gtest/gtest.h>

#include "SoldierWorld.h"
#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierView.h"
#include "weapons/POWERUP.h"
#include "weapons/WeaponFactory.h"
#include "world/ExplosionRecord.h"

namespace soldiertest {
namespace {

// Records four kinds of notification in the order they are posted. The two lists run in parallel:
// names[i] was posted with objects[i], and the RefPtr keeps that object readable afterwards.
// Observers are registered under this object's address and write into it, so it must not be
// copied.
class Posts {
  public:
    Posts() {
        // The callback captures only the pointer, which is fine because string literals live as
        // long as the program.
        for (const char* name : {"PlayerPowerUpOn", "PlayerPowerUpOff", "ExplosiveCreate", "Explosive"})
            eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, name,
                                                                             [this, name](eng::Ref* o) {
                                                                                 names.emplace_back(name);
                                                                                 objects.emplace_back(o);
                                                                             });
    }
    ~Posts() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    Posts(const Posts&) = delete;
    Posts& operator=(const Posts&) = delete;
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& p : names) n += p == name;
        return n;
    }
    std::vector<std::string> names;
    std::vector<eng::RefPtr<eng::Ref>> objects;
};

class PowerUps : public ::testing::Test {
  protected:
    void SetUp() override {
        view = SoldierView::create();
        eng::RefCounting::retain(view);
        world.soldier()->setSoldierView(view);
        world.soldier()->setPeerID("1");
        // hostSoldier is a global, so TearDown() sets it back to null before the world member, and
        // the soldier with it, is destroyed.
        hostSoldier = world.soldier();
    }
    void TearDown() override {
        // Modifiers are removed while the view and hostSoldier are still in place, in case one is
        // still running when a test ends.
        world.soldier()->removeAllModifiers();
        hostSoldier = nullptr;
        eng::RefCounting::release(view);
    }
    POWERUP* make(ItemType type) {
        // Yields null both when the factory makes nothing for the type and when it makes something
        // other than a power-up.
        return dynamic_cast<POWERUP*>(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type));
    }
    // Frames of the modifier list; how many modifiers are left.
    size_t frames(int n) {
        // Only the modifier list is stepped, not the physics, so the changes in health and power
        // come from the power-ups alone.
        for (int i = 0; i < n; ++i) world.soldier()->updateModifiers(kFrame);
        return world.soldier()->getModifiers()->count();
    }

    SoldierWorld world;
    SoldierView* view = nullptr;
};

TEST_F(PowerUps, AHealthPackHealsAPointAFrameUpToFullHealth) {
    SoldierHostController* soldier = world.soldier();
    POWERUP* pack = make(ItemType::HealthPack);
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->isModItem());
    EXPECT_FALSE(pack->canPlayerBeModed()) << "nothing to heal at full health";

    soldier->setHP(60);
    EXPECT_TRUE(pack->canPlayerBeModed());
    soldier->addModifier(pack);
    // One point a frame: 60 + 39 = 99 with the pack still in the list. Frame 40 reaches 100, and
    // frame 41 finds nothing to heal and drops the pack.
    EXPECT_EQ(frames(39), 1u);
    EXPECT_EQ(soldier->getHP(), 99);
    frames(1);
    EXPECT_EQ(soldier->getHP(), 100);
    EXPECT_EQ(frames(1), 0u) << "used up once health is full";

    soldier->setHP(99);
    soldier->addModifier(make(ItemType::HealthPack));
    // The frame that reaches full health does not remove the pack; that takes one more, even when
    // a single point was missing.
    EXPECT_EQ(frames(1), 1u);
    EXPECT_EQ(soldier->getHP(), 100);
    EXPECT_EQ(frames(1), 0u);
}

TEST_F(PowerUps, ABoostTankGivesThirtySecondsOfFullPowerAndTellsThePeers) {
    Posts posts;
    SoldierHostController* soldier = world.soldier();
    POWERUP* tank = make(ItemType::BoostTank);
    EXPECT_TRUE(tank->canPlayerBeModed());
    soldier->setPower(10);
    soldier->addModifier(tank);
    // The notification goes out when the tank is added, before any frame has run.
    EXPECT_EQ(posts.names, (std::vector<std::string>{"PlayerPowerUpOn"}));
    frames(60);
    EXPECT_FLOAT_EQ(soldier->getPower(), 100);
    EXPECT_TRUE(soldier->getThrust());
    EXPECT_GE(soldier->getThrustFactor(), 0.2f);
    // A second tank during the boost runs its own 30 s.
    soldier->addModifier(make(ItemType::BoostTank));
    // At 60 frames a second 30 s is 1800 frames. The first tank has now run 60 + 1739 = 1799, so
    // both are still in the list. Two more frames take it to 1801, past its end even with rounding
    // in the summed time.
    EXPECT_EQ(frames(60 * 29 - 1), 2u);
    EXPECT_EQ(frames(2), 1u);
    EXPECT_EQ(posts.count("PlayerPowerUpOff"), 1) << "the first one ends while the second still runs";
    // The second tank has run 1739 + 2 = 1741 frames, and 60 more bring it to 1801 as well.
    EXPECT_EQ(frames(60), 0u);
    EXPECT_EQ(posts.count("PlayerPowerUpOff"), 2);
}

TEST_F(PowerUps, APlasmaChargePulsesEverySevenSecondsForThirtySecondsWithoutJetPower) {
    Posts posts;
    SoldierHostController* soldier = world.soldier();
    // Built by hand because the factory returns null for this type, as
    // TheFactoryKindChoosesThePicture checks.
    POWERUP* charge = POWERUP::create();
    charge->setAmmoType(ItemType::PlasmaCharge);
    EXPECT_TRUE(charge->canPlayerBeModed());
    soldier->addModifier(charge);
    frames(1);
    EXPECT_EQ(posts.count("Explosive"), 1) << "the first pulse comes at once";
    // This guards the index used next, and shows that adding the charge posts no PlayerPowerUpOn,
    // unlike the boost tank.
    ASSERT_EQ(posts.names.front(), "ExplosiveCreate");
    const auto record = ExplosionRecord::read(posts.objects[1].get());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->type, 22);
    EXPECT_EQ(record->owner, "1");
    EXPECT_FLOAT_EQ(soldier->getPower(), 0);
    // 1 + 1797 = 1798 frames, just short of 30 s. Pulses came at 0, 7, 14, 21 and 28 s, which
    // makes five; the next would be due at 35 s, after the charge has ended.
    EXPECT_EQ(frames(60 * 30 - 3), 1u);
    EXPECT_EQ(posts.count("Explosive"), 5);
    EXPECT_EQ(frames(3), 0u);
    EXPECT_EQ(posts.count("Explosive"), 5);
}

TEST_F(PowerUps, TheFactoryKindChoosesThePicture) {
    POWERUP* tank = make(ItemType::BoostTank);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->getAmmoType(), ItemType::BoostTank);
    // This local hides the fixture's frames() for the rest of the test.
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    ASSERT_TRUE(frames->hasSpriteFrame("boost.png"));
    EXPECT_EQ(tank->getWeaponRect(), frames->spriteFrameByName("boost.png")->getRect());
    EXPECT_EQ(make(ItemType::HealthPack)->getWeaponRect(),
              frames->spriteFrameByName("medPack.png")->getRect());
    EXPECT_EQ(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::PlasmaCharge),
              nullptr);
    // A power-up whose kind was never set shows nothing and does nothing.
    POWERUP* plain = POWERUP::create();
    EXPECT_FALSE(plain->canPlayerBeModed());
    EXPECT_FALSE(plain->doPlayerMod(kFrame));
    EXPECT_NE(plain->getWeaponRect(), frames->spriteFrameByName("boost.png")->getRect());
}

}  // namespace
}  // namespace soldiertest
