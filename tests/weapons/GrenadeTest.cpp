// Thrown weapons: the fuse of each kind, the lying grenade that waits, the
// bounce and its sound, the owner's pass-through, the proximity grenade's
// mine, blast and shield bounce, and the detonation posts.
#include <memory>

#include "WeaponTestSupport.h"
#include "engine/MotionStreak.h"
#include "weapons/EMPNADE.h"
#include "weapons/FRAGNADE.h"
#include "weapons/GASNADE.h"
#include "weapons/PROXYNADE.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/ExplosionRecord.h"
#include "world/PhysicsManager.h"
#include "world/match/Match.h"

namespace weapontest {
namespace {

// Counts the explosion posts in order and keeps their records.
class ExplosionLog {
  public:
    ExplosionLog() {
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        // One observer for each name writes to the same lists, so names shows the order in which
        // the two posts arrived.
        for (const char* name : {"ExplosiveCreate", "Explosive"})
            centre->addObserver(this, name, [this, name](eng::Ref* o) {
                names.emplace_back(name);
                records.push_back(ExplosionRecord::read(o));
            });
    }
    // The observers hold a pointer to this log and must not outlive it.
    ~ExplosionLog() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    ExplosionLog(const ExplosionLog&) = delete;
    ExplosionLog& operator=(const ExplosionLog&) = delete;
    std::vector<std::string> names;
    // In step with names. An entry is empty when the payload could not be read as a record.
    std::vector<std::optional<ExplosionRecord>> records;
};

class Grenades : public WeaponTest {
  protected:
    // Makes a grenade as it is after the throw: no longer to be picked up, managed, and owned by
    // its thrower. A grenade straight from the factory counts as lying and runs no fuse.
    template <class T>
    T* thrown(ItemType type, const std::string& owner = "5") {
        auto* grenade =
            dynamic_cast<T*>(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type));
        EXPECT_NE(grenade, nullptr);
        grenade->setIsGrabable(false);
        grenade->setIsManaged(true);
        grenade->setOwnerID(owner);
        return grenade;
    }
    // Returns the number of the first frame after which the grenade is armed, or -1 after ten
    // seconds, a value that fails the callers' comparison.
    static int framesToArm(Grenade* grenade) {
        for (int frame = 1; frame <= 600; ++frame) {
            grenade->updateItemStep(kFrame);
            if (grenade->isFiring()) return frame;
        }
        return -1;
    }
};

TEST_F(Grenades, EachKindArmsWhenItsFuseHasBurnt) {
    struct Case {
        ItemType type;
        int frames;  // the first frame whose fuse clock passes the fuse
        // The kind after arming. It equals the starting kind except for the proximity grenade,
        // which turns into a fragmentation grenade.
        ItemType explodesAs;
    };
    // 1.75 s is passed in frame 106, 1.2 s in frame 73 (the clock adds 1/60 in single precision).
    const Case cases[] = {
        {ItemType::FragNade, 106, ItemType::FragNade},
        {ItemType::GasNade, 73, ItemType::GasNade},
        {ItemType::EmpNade, 106, ItemType::EmpNade},
        {ItemType::ProxyNade, 73, ItemType::FragNade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toInt(c.type));
        Grenade* grenade = thrown<Grenade>(c.type);
        ASSERT_NE(grenade, nullptr);
        EXPECT_EQ(grenade->getAmmo(), 2);
        EXPECT_EQ(grenade->getClip(), 5);
        EXPECT_EQ(grenade->getAmmoType(), c.type);
        const int frames = framesToArm(grenade);
        // 1.75 s are 105 frames, so the 106th is the first to pass the fuse; 1.2 s are 72, which
        // gives 73. The rounding of the summed clock may shift this by one.
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_EQ(grenade->getAmmoType(), c.explodesAs);
        EXPECT_NE(grenade->getStreak(), nullptr);
    }
}

TEST_F(Grenades, ALyingGrenadeRunsNoFuseAndLeavesNoTrail) {
    Grenade* grenade = dynamic_cast<Grenade*>(
        WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::FragNade));
    ASSERT_NE(grenade, nullptr);
    // Five seconds, far more than the longest fuse of 1.75 s.
    for (int i = 0; i < 300; ++i) grenade->updateItemStep(kFrame);
    EXPECT_FALSE(grenade->isFiring());
    EXPECT_EQ(grenade->getFuseClock(), 0);
    EXPECT_EQ(grenade->getStreak(), nullptr);
    EXPECT_FLOAT_EQ(grenade->getScale(), playerScale);
}

TEST_F(Grenades, TheThrowerPassesThroughAndABounceSoundsOncePerContact) {
    for (ItemType type : {ItemType::FragNade, ItemType::GasNade, ItemType::EmpNade, ItemType::ProxyNade}) {
        SCOPED_TRACE(toInt(type));
        Grenade* grenade = thrown<Grenade>(type, "5");
        plays();
        // The ID touched is the thrower's own, so the call returns false and leaves contact, sound
        // and arming as they were.
        EXPECT_FALSE(grenade->setContact(true, "5", kCollisionLocalSoldier));
        EXPECT_FALSE(grenade->getContact());
        EXPECT_TRUE(plays().empty());
        EXPECT_FALSE(grenade->isFiring());
    }
    Grenade* grenade = thrown<Grenade>(ItemType::FragNade);
    plays();
    EXPECT_TRUE(grenade->setContact(true, "", kCollisionTile));
    // A second begin during the same contact is still a bounce but makes no new sound.
    EXPECT_TRUE(grenade->setContact(true, "", kCollisionTile));
    const std::vector<std::string> sounds = plays();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0] == "grenade1.wav" || sounds[0] == "grenade2.wav") << sounds[0];
    // The end of the contact makes the next touch audible again.
    EXPECT_FALSE(grenade->setContact(false, "", kCollisionTile));
    EXPECT_TRUE(grenade->setContact(true, "", kCollisionTile));
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(Grenades, DetonationPostsTheRecordToThePeersFirst) {
    ExplosionLog log;
    Grenade* grenade = thrown<Grenade>(ItemType::GasNade);
    grenade->detonate(makeExplosionRecord(cpv(1, 2), cpvzero, 20, 1.0f, "5"));
    EXPECT_EQ(log.names, (std::vector<std::string>{"ExplosiveCreate", "Explosive"}));
    ASSERT_TRUE(log.records[1]);
    EXPECT_EQ(log.records[1]->type, 20);
}

TEST_F(Grenades, AProximityGrenadeOnATileLaysItsThrowersMineAndDetonatesNoMore) {
    ExplosionLog log;
    // A known value, so that the record's seed can be checked against it below.
    globalSeed = 40;
    auto* grenade = thrown<PROXYNADE>(ItemType::ProxyNade, "7");
    grenade->setPosition(eng::Point(300, 400));
    grenade->updateItemStep(kFrame);
    plays();
    // The touch is only noted here. The mine is laid by the next item step, which reads the
    // contact, arms the grenade and posts the record.
    EXPECT_TRUE(grenade->setContact(true, "", kCollisionTile));
    EXPECT_FALSE(grenade->isFiring()) << "a tile only sets the contact";
    grenade->updateItemStep(kFrame);
    EXPECT_TRUE(grenade->isFiring());
    EXPECT_TRUE(grenade->isMinePlaced());
    ASSERT_EQ(log.names, (std::vector<std::string>{"ExplosiveCreate", "Explosive"}));
    ASSERT_TRUE(log.records[1]);
    EXPECT_EQ(log.records[1]->type, 23);
    EXPECT_EQ(log.records[1]->seed, 40);
    EXPECT_EQ(log.records[1]->owner, "7") << "the mine is its thrower's";
    EXPECT_EQ(log.records[1]->centre.x, 300);
    EXPECT_EQ(count(plays(), "proxy.wav"), 1);
    // The grenade has done its work by laying the mine, so a later detonation must post nothing
    // and the count stays at two.
    grenade->detonate(makeExplosionRecord(cpv(300, 400), cpvzero, 23, 1.0f, "7"));
    EXPECT_EQ(log.names.size(), 2u);
}

TEST_F(Grenades, AProximityGrenadeHittingASoldierExplodesAsAFragmentationGrenade) {
    ExplosionLog log;
    auto* grenade = thrown<PROXYNADE>(ItemType::ProxyNade, "7");
    grenade->updateItemStep(kFrame);
    // Soldier "3" is not the thrower "7", so the grenade arms at once, without waiting for a step,
    // and changes its kind.
    EXPECT_TRUE(grenade->setContact(true, "3", kCollisionRemoteSoldier));
    EXPECT_TRUE(grenade->isFiring());
    EXPECT_EQ(grenade->getAmmoType(), ItemType::FragNade);
    // The step that would lay a mine after a tile must not do so here; nothing is posted until
    // detonate() is called.
    grenade->updateItemStep(kFrame);
    EXPECT_FALSE(grenade->isMinePlaced());
    EXPECT_TRUE(log.names.empty());
    plays();
    grenade->detonate(makeExplosionRecord(cpv(1, 1), cpvzero, 2, 1.0f, "7"));
    EXPECT_EQ(log.names.size(), 2u);
    EXPECT_EQ(count(plays(), "proxy.wav"), 1);
}

TEST_F(Grenades, AProximityGrenadeBouncesOffARiotShieldUnchanged) {
    auto* grenade = thrown<PROXYNADE>(ItemType::ProxyNade, "7");
    // The shield bounces the grenade, hence true, but no contact is noted. The next step therefore
    // has no reason to lay a mine.
    EXPECT_TRUE(grenade->setContact(true, "", kCollisionShield));
    EXPECT_FALSE(grenade->getContact());
    EXPECT_FALSE(grenade->isFiring());
    EXPECT_EQ(grenade->getAmmoType(), ItemType::ProxyNade);
    // It flies straight once thrown.
    grenade->updateItemStep(kFrame);
    EXPECT_EQ(grenade->getBodyGravity().y, 0);
}

TEST_F(Grenades, AThrownGrenadeFallsBouncesOffTheFloorAndSoundsOnce) {
    auto match = std::make_unique<Match>();
    PhysicsManager& physics = match->createPhysics();
    // The segment has a radius of 5, so the floor's surface is at y = 5.
    cpShape* floor = cpSegmentShapeNew(staticBody, cpv(-500, 0), cpv(500, 0), 5);
    setShapeCollision(floor, kCollisionTile);
    // Chipmunk multiplies the elasticity of the two shapes, so a floor left at the default of 0
    // would stop any bounce.
    cpShapeSetElasticity(floor, 0.8f);
    cpSpaceAddShape(space, floor);
    Grenade* grenade = thrown<Grenade>(ItemType::GasNade, "5");
    // Keeps the grenade alive through the physics steps; it is paired with the release at the end.
    eng::RefCounting::retain(grenade);
    setShapeCollision(grenade->getShape(), kCollisionLaunched);
    grenade->addBodyShape();
    cpBodySetPosition(grenade->getBody(), cpv(0, 60));
    // At 300 units a second the grenade covers 5 in a frame and reaches the floor in under a fifth
    // of a second, well within the 30 frames allowed.
    cpBodySetVelocity(grenade->getBody(), cpv(0, -300));
    plays();
    bool bounced = false;
    // Stops at the first upward speed, so the sounds counted below belong to a single contact.
    for (int i = 0; i < 30 && !bounced; ++i) {
        physics.updateStep(kFrame);
        bounced = cpBodyGetVelocity(grenade->getBody()).y > 0;
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(cpBodyGetPosition(grenade->getBody()).y, 0);
    const std::vector<std::string> sounds = plays();
    EXPECT_EQ(count(sounds, "grenade1.wav") + count(sounds, "grenade2.wav"), 1);
    // Grenade and floor leave the space while the match, which is destroyed at the end of the
    // scope, still keeps it alive.
    grenade->removeBodyShape();
    eng::RefCounting::release(grenade);
    cpSpaceRemoveShape(space, floor);
    cpShapeFree(floor);
}

}  // namespace
}  // namespace weapontest
