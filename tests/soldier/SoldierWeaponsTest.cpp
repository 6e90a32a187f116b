// The local soldier's hands: which slot a weapon taken up goes to, dropping,
// the two-hand stock, the grenade stock and the throw, the melee blow and its
// report, and death.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SoldierWorld.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "weapons/DamageReport.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionObject.h"

namespace {

using soldiertest::SoldierWorld;

class Peer : public CollisionObject {
  public:
    static Peer* create(const std::string& id) {
        Peer* p = eng::createObject<Peer>();
        p->id_ = id;
        return p;
    }
    std::string getPeerID() override { return id_; }
    cpVect getBodyPosition() override { return at; }
    cpVect at = cpvzero;

  private:
    std::string id_;
};

// Each test gets a new world with the local soldier at the origin, and every notification named in
// SetUp is recorded in the order it is posted. Tests clear the log after their preparations, so
// the counts cover only the action under test.
class SoldierWeapons : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<SoldierWorld>();
        soldier = world->soldier();
        soldier->setPeerID("me");
        world->place(cpv(0, 0));
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        for (const char* name : {"WeaponChange", "WeaponCreate", "WeaponRemove", "GrenadeChange", "ThrowDual",
                                 "PlayerPunch", "PlayerDead"})
            centre->addObserver(this, name, [this, name](eng::Ref* o) {
                // The log and the objects grow together here, so objects[i] belongs to log[i]. A
                // GrenadeLaunched entry goes only into the log, and from then on the indices no
                // longer match until both lists are cleared.
                log.push_back(name);
                // The counted reference keeps the posted object alive after the notification, and
                // it may be null, as the last GrenadeChange of a used-up stock is.
                objects.emplace_back(o);
            });
        centre->addObserver(this, "GrenadeLaunched", [this](eng::Ref* o) {
            log.push_back("GrenadeLaunched");
            launched = eng::RefPtr<eng::Array>(dynamic_cast<eng::Array*>(o));
        });
        centre->addObserver(this, "PlayerDamaged", [this](eng::Ref* o) {
            reports.push_back(*DamageReport::fromArray(dynamic_cast<eng::Array*>(o)));
        });
    }
    void TearDown() override {
        // The observers go first, so nothing posted while the weapons and the world are taken down
        // reaches the recorders. The held objects are let go while the world still exists.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        soldier->removeAllWeapons();
        objects.clear();
        world.reset();
    }
    static Weapon* gun(ItemType type) {
        return WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type);
    }
    // The ammo of a grenade weapon is the number of grenades in the stack.
    static Weapon* grenade(ItemType type, int count) {
        Weapon* g = Weapon::create();
        g->setAmmoType(type);
        g->setAmmo(count);
        return g;
    }
    int count(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& entry : log) n += entry == name;
        return n;
    }

    std::unique_ptr<SoldierWorld> world;
    // Borrowed from the world, and not to be used after world.reset().
    SoldierHostController* soldier = nullptr;
    std::vector<std::string> log;
    std::vector<eng::RefPtr<eng::Ref>> objects;
    std::vector<DamageReport> reports;
    eng::RefPtr<eng::Array> launched;
};

}  // namespace

TEST_F(SoldierWeapons, ASecondWeaponGoesToTheHandAndTheFirstIsCarried) {
    Weapon* first = gun(ItemType::Ak47);
    Weapon* second = gun(ItemType::M16);
    soldier->addWeapon(first);
    log.clear();
    soldier->addWeapon(second);
    EXPECT_EQ(soldier->getPrimaryWeapon(), second);
    EXPECT_EQ(soldier->getSecondaryWeapon(), first);
    EXPECT_EQ(count("WeaponChange"), 1);
    EXPECT_EQ(second->getPlayerID(), "me");
    EXPECT_EQ(second->getFireDelegate(), soldier);
}

TEST_F(SoldierWeapons, AThirdWeaponDropsTheOneInTheHandIntoTheWorld) {
    Weapon* a = gun(ItemType::Ak47);
    Weapon* b = gun(ItemType::M16);
    Weapon* c = gun(ItemType::M14);
    soldier->addWeapon(a);
    soldier->addWeapon(b);
    log.clear();
    objects.clear();
    // The soldier gives this weapon up during the next pickup. The extra reference keeps it alive
    // for the checks on its fields.
    eng::RefPtr<Weapon> keep(b);
    soldier->addWeapon(c);
    EXPECT_EQ(soldier->getPrimaryWeapon(), c);
    EXPECT_EQ(soldier->getSecondaryWeapon(), a);
    ASSERT_EQ(count("WeaponCreate"), 1);
    // A dropped weapon has no player and no fire delegate any more, but its host id still names
    // the soldier who dropped it.
    EXPECT_EQ(b->getPlayerID(), "");
    EXPECT_EQ(b->getFireDelegate(), nullptr);
    EXPECT_EQ(b->getHostID(), "me");
}

TEST_F(SoldierWeapons, APistolTakenAsDualBesideADualPistolGoesToTheOffHand) {
    Weapon* hand = gun(ItemType::Deagle);
    soldier->addWeapon(hand);
    Weapon* offHand = gun(ItemType::Uzi);
    // This flag has to be set before the pickup. It sends the gun to the off hand, where a plain
    // second weapon would take the hand and push the first one to the carried slot.
    offHand->setPickupAsDual(true);
    log.clear();
    objects.clear();
    soldier->addWeapon(offHand);
    EXPECT_EQ(soldier->getDualWeapon(), offHand);
    EXPECT_EQ(soldier->getPrimaryWeapon(), hand);
    ASSERT_EQ(count("WeaponChange"), 1);
    // The change names the weapon in the hand.
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i] == "WeaponChange") {
            EXPECT_EQ(objects[i].get(), hand);
        }
}

TEST_F(SoldierWeapons, StoreUpgradesChangeAWeaponAsItIsTaken) {
    // The bonuses are set before the pickups because a weapon is changed at the moment it is
    // taken.
    soldier->handgunClipBonus = 0.5f;
    soldier->rifleReloadBonus = 0.2f;
    soldier->accuracyModifier = 0.5f;
    Weapon* pistol = gun(ItemType::Deagle);
    Weapon* rifle = gun(ItemType::Ak47);
    soldier->addWeapon(pistol);
    soldier->addWeapon(rifle);
    // Half of the 15-round clip is 7.5, and the fraction is dropped: 15 + 7 = 22.
    EXPECT_EQ(pistol->getClipCapacity(), 15 + 7);
    EXPECT_FLOAT_EQ(rifle->getReloadTime(), rifle->getBaseReloadTime() * 0.8f);
    EXPECT_FLOAT_EQ(rifle->getAccuracyMod(), 0.5f);
}

TEST_F(SoldierWeapons, AnEmptyOffHandGunTakesAClipFromTheHandsSpareRounds) {
    const struct {
        int handSpare;
        // With 30 spare rounds one clip of 15 moves over and 15 stay. With only 15 spare nothing
        // moves, so the gun in the hand keeps its last clip.
        int expectDual, expectHand;
    } cases[] = {{30, 15, 15}, {15, 0, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handSpare);
        // Both hands must be empty before each case, or the new pistols would meet those of the
        // case before.
        soldier->removeAllWeapons();
        Weapon* hand = gun(ItemType::Deagle);
        Weapon* off = gun(ItemType::Deagle);
        off->setPickupAsDual(true);
        soldier->addWeapon(hand);
        soldier->addWeapon(off);
        ASSERT_EQ(soldier->getDualWeapon(), off);
        hand->setAmmo(c.handSpare);
        off->setAmmo(0);
        off->setClip(0);
        soldier->fire(0);
        EXPECT_EQ(hand->getAmmo(), c.expectHand);
        // Spare and loaded rounds are added up, so the check holds whether or not the clip that
        // moved has been loaded yet.
        EXPECT_EQ(off->getAmmo() + off->getClip(), c.expectDual);
    }
}

TEST_F(SoldierWeapons, TheGrenadeStockIsCappedAndCountsOneMorePerKnownKind) {
    soldier->addSideWeapon(grenade(ItemType::FragNade, 3));
    EXPECT_EQ(soldier->getGrenadeCount(), 3);
    Weapon* gas = grenade(ItemType::GasNade, 2);
    soldier->addSideWeapon(gas);
    // Three of the four places are taken, so only one of the two gas grenades fits and the stack
    // is cut to 1.
    EXPECT_EQ(gas->getAmmo(), 1);
    EXPECT_EQ(soldier->getGrenadeCount(), 4);
    EXPECT_EQ(soldier->getGrenades()->count(), 2u);
    // Full: refused, and it stays where it was.
    Weapon* more = grenade(ItemType::FragNade, 1);
    soldier->addSideWeapon(more);
    EXPECT_EQ(soldier->getGrenadeCount(), 4);

    soldier->removeAllWeapons();
    EXPECT_EQ(soldier->getGrenadeCount(), 0);
    soldier->addSideWeapon(grenade(ItemType::FragNade, 1));
    soldier->addSideWeapon(grenade(ItemType::FragNade, 2));
    // A stack of a kind already held adds a single grenade, whatever its size: 1 and then 2 give
    // 2, not 3.
    EXPECT_EQ(soldier->getGrenadeCount(), 2);
    EXPECT_EQ(soldier->getSideWeapon()->getAmmoType(), ItemType::FragNade);
}

TEST_F(SoldierWeapons, ThrowingTheLastOfAKindPutsTheNextInHandAndTheLastOfAllEmptiesIt) {
    soldier->addSideWeapon(grenade(ItemType::FragNade, 1));
    Weapon* gas = grenade(ItemType::GasNade, 1);
    soldier->addSideWeapon(gas);
    log.clear();
    soldier->throwDual();
    ASSERT_TRUE(launched);
    EXPECT_EQ(launched->objectAt<eng::Integer>(6)->getValue(), 2);
    EXPECT_STREQ(launched->objectAt<eng::String>(5)->getCString(), "me");
    // The only frag grenade is gone, so the gas stack moves into the hand.
    EXPECT_EQ(soldier->getSideWeapon(), gas);
    EXPECT_EQ(count("ThrowDual"), 1);

    log.clear();
    objects.clear();
    soldier->throwDual();
    EXPECT_EQ(soldier->getSideWeapon(), nullptr);
    EXPECT_EQ(soldier->getGrenadeCount(), 0);
    // Without two entries the index log.size() - 2 would wrap around, so the test stops here
    // instead.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "WeaponChange");
    EXPECT_EQ(log.back(), "GrenadeChange");
    EXPECT_EQ(objects.back().get(), nullptr);
    log.clear();
    // With no grenades left, a throw posts none of the recorded notifications.
    soldier->throwDual();
    EXPECT_TRUE(log.empty());
}

TEST_F(SoldierWeapons, AFullGaugeLungesAt125AndEachBlowCosts35) {
    // 300 steps of 1/60 s are five seconds, enough to fill the gauge.
    for (int i = 0; i < 300; ++i) world->step();
    ASSERT_DOUBLE_EQ(soldier->getMeleeGauge(), 125);
    // Placing the soldier again clears the speed gathered while stepping, so the velocity read
    // below comes from the lunge alone.
    world->place(cpv(0, 0));
    soldier->setFireAngle(0);
    soldier->meleeAttack();
    EXPECT_NEAR(cpBodyGetVelocity(soldier->getBody()).x, 125, 1e-6);
    EXPECT_DOUBLE_EQ(soldier->getMeleeGauge(), 90);
    soldier->meleeAttack();
    soldier->meleeAttack();
    EXPECT_DOUBLE_EQ(soldier->getMeleeGauge(), 20);
    soldier->meleeAttack();
    // The blows take the gauge from 125 to 90, 55 and 20. The fourth still lands its punch with
    // less than 35 left, and the gauge stops at 0 instead of going to -15.
    EXPECT_DOUBLE_EQ(soldier->getMeleeGauge(), 0);
    EXPECT_EQ(count("PlayerPunch"), 4);
}

TEST_F(SoldierWeapons, ABlowReachesARemoteSoldierThroughAWallAndIsReported) {
    Weapon* pistol = gun(ItemType::Deagle);
    soldier->addWeapon(pistol);
    soldier->meleeDamageFactor = 2;
    // The muzzle point is the weapon's own: aim along +x from the body.
    pistol->setPosition(eng::Point(20, 0));
    // The wall spans x = 8 to 12, between the soldier at 0 and the peer at 20.
    world->addBox(8, -50, 12, 50);
    Peer* peer = Peer::create("them");
    // The shape holds only a raw pointer, so this reference must last until the shape is freed.
    eng::RefCounting::retain(peer);
    peer->at = cpv(20, 0);
    cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, 1));
    cpBodySetPosition(body, cpv(20, 0));
    cpShape* shape = cpSpaceAddShape(space, cpCircleShapeNew(body, 5, cpvzero));
    setShapeCollision(shape, kCollisionRemoteSoldier);
    // User data is an untyped pointer, so the cast settles which base class address is stored.
    // Whoever reads it must cast back to the same type.
    cpShapeSetUserData(shape, static_cast<eng::Node*>(peer));
    soldier->setFireAngle(0);
    soldier->meleeAttack();
    // The reach is checked over several calls, 30 at most, and the loop ends with the first
    // report.
    for (int i = 0; i < 30 && reports.empty(); ++i) soldier->checkMeleeCollision();
    // The cleanup comes before the checks because a failed ASSERT leaves the test at once and
    // would leave the shape and body in the space.
    cpSpaceRemoveShape(space, shape);
    cpSpaceRemoveBody(space, body);
    cpShapeFree(shape);
    cpBodyFree(body);
    eng::RefCounting::release(peer);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].victim, "them");
    EXPECT_EQ(reports[0].shooter, "me");
    // The factor of 2 is included, so a blow without it would count 15.
    EXPECT_EQ(reports[0].damage, 30);
    EXPECT_EQ(reports[0].ammoType, 0);
    EXPECT_FALSE(soldier->isMeleeActive());
}

TEST_F(SoldierWeapons, DeathDropsEverythingAndAfterTheMatchPostsNoDeath) {
    soldier->addWeapon(gun(ItemType::Ak47));
    soldier->addWeapon(gun(ItemType::M16));
    soldier->addSideWeapon(grenade(ItemType::FragNade, 2));
    soldier->matchOver = true;
    log.clear();
    soldier->killPlayer();
    EXPECT_EQ(soldier->getPrimaryWeapon(), nullptr);
    EXPECT_EQ(soldier->getSecondaryWeapon(), nullptr);
    EXPECT_EQ(soldier->getGrenadeCount(), 0);
    // Two guns and one grenade stack: the stack falls as one weapon, not one per grenade.
    EXPECT_EQ(count("WeaponCreate"), 3);
    EXPECT_EQ(count("PlayerDead"), 0);
    soldier->matchOver = false;
    // The soldier is brought back to life so that a second death can be observed, this time with
    // the match running.
    soldier->activatePlayer();
    soldier->killPlayer();
    EXPECT_EQ(count("PlayerDead"), 1);
}
