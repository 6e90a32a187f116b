// Bullets in a small physics world: a wall of map tiles, a riot shield, the
// local soldier, a remote soldier and a drone, hit by segment queries, and
// the projectile manager's pool and damage reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/DamageReport.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/match/ProjectileManager.h"
#include "world/match/Tracer.h"

namespace {

// Steps bullets by hand through the global physics space and reads what they hit from the tracer
// itself and from notifications that the fixture records. Some tests drive a lone Tracer with
// fireRight and fly; others go through a ProjectileManager, which takes bullets from its pool and
// listens for fire notifications. At 1200 points a second and 60 frames a second a bullet covers
// 20 points a step, and its first step does not move it. Most expected positions and frame counts
// follow from those two facts.
constexpr float kFrame = 1.0f / 60;

// Owns the soldiers, tracers and manager of a test. The helpers return plain pointers that stay
// valid as long as these members hold the objects.
class Bullets : public PhysicsWorldTest {
  protected:
    // The base set-up comes first because it provides the match used here. The observers are
    // registered under this fixture, which lets TearDown remove them in one call.
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        match->createLayers();
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        centre->addObserver(this, "Spark", [this](eng::Ref* o) {
            auto* a = dynamic_cast<eng::Array*>(o);
            // The spark's x and y are entries 2 and 3 of the payload.
            sparks.push_back(
                cpv(a->objectAt<eng::Float>(2)->getValue(), a->objectAt<eng::Float>(3)->getValue()));
        });
        centre->addObserver(this, "PlayerDamaged", [this](eng::Ref* o) {
            reports.push_back(*DamageReport::fromArray(dynamic_cast<eng::Array*>(o)));
        });
        centre->addObserver(this, "MetalSpark", [this](eng::Ref*) { ++metalSparks; });
    }
    // The order matters: observers go first so that nothing posted during the clean-up reaches the
    // fixture, and the soldiers take their shapes out while the space still exists. hostSoldier is
    // a global and must not outlive the soldier it points to.
    void TearDown() override {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        projectiles.reset();
        for (auto& soldier : soldiers) soldier->removeBodyShape();
        soldiers.clear();
        hostSoldier = nullptr;
        PhysicsWorldTest::TearDown();
    }

    // A vertical wall of map tile at x from 100 to 120.
    void addWall(double x = 100) {
        cpShape* wall = cpSpaceAddShape(space, cpBoxShapeNew2(staticBody, cpBBNew(x, -200, x + 20, 200), 0));
        setShapeCollision(wall, kCollisionTile);
    }
    SoldierHostController* addSoldier(const std::string& peer, cpVect at, int type) {
        SoldierHostController* soldier = SoldierHostController::create();
        soldiers.emplace_back(soldier);
        soldier->setPeerID(peer);
        soldier->addBodyShape();
        soldier->setCollision(type);
        cpBodySetPosition(soldier->getBody(), at);
        // Setting a body's position does not update the space's index. No physics step runs here
        // to do it, so without this call a segment query would look for the soldier at its old
        // place.
        cpSpaceReindexShapesForBody(space, soldier->getBody());
        return soldier;
    }
    Weapon* addShield(const std::string& holder, cpVect at) {
        Weapon* shield = Weapon::create();
        owners.emplace_back(shield);
        shield->setPlayerID(holder);
        setShapeCollision(shield->getShape(), kCollisionShield);
        cpBodySetPosition(shield->getBody(), at);
        // A quarter turn sets the shield across the path of a bullet flying along x.
        cpBodySetAngle(shield->getBody(), CP_PI / 2);
        shield->addBodyShape();
        cpSpaceReindexShapesForBody(space, shield->getBody());
        return shield;
    }
    Tracer* bullet() {
        tracers.emplace_back(Tracer::create(nullptr));
        return tracers.back().get();
    }
    // A shot along +x from the origin at 1200 points a second.
    static void fireRight(Tracer* t, int bulletClass, const std::string& shooter = "me", int range = 1000,
                          cpVect muzzle = cpv(10, 0)) {
        // The first segment tested runs from the last point, here the origin, to the muzzle, so
        // that a wall between shooter and muzzle is not skipped.
        t->reset(ItemType::Ak47, range, 20, muzzle, cpvzero, 0, 1200, cpvzero, shooter);
        // The class selects, through Tracer::targetMask, which shapes the bullet can hit.
        t->setCollisionType(bulletClass);
    }
    // The frame count is an upper limit, as the loop ends with the step that makes the bullet
    // inactive.
    static void fly(Tracer* t, int frames) {
        for (int i = 0; i < frames && t->getActive(); ++i) t->updateStep(kFrame);
    }

    std::vector<cpVect> sparks;
    std::vector<DamageReport> reports;
    int metalSparks = 0;
    std::vector<eng::RefPtr<SoldierHostController>> soldiers;
    std::vector<eng::RefPtr<Tracer>> tracers;
    std::unique_ptr<ProjectileManager> projectiles;
};

}  // namespace

TEST_F(Bullets, WallStopsTheBulletWithASparkAtTheWall) {
    addWall();
    Tracer* t = bullet();
    fireRight(t, kBulletLocal);
    // The first step stays at 10, the next four reach 90, and the sixth covers 90 to 110 and meets
    // the wall at 100.
    fly(t, 20);
    EXPECT_FALSE(t->getActive());
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_NEAR(sparks[0].x, 100, 0.5);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Bullets, MuzzleInsideAWallSparksOnTheFirstStep) {
    addWall(0);
    Tracer* t = bullet();
    fireRight(t, kBulletLocal, "me", 1000, cpv(30, 0));
    t->updateStep(kFrame);
    EXPECT_FALSE(t->getActive());
    ASSERT_EQ(sparks.size(), 1u);
    // The muzzle at 30 is already beyond the wall, which spans 0 to 20. The segment from the
    // origin to the muzzle finds the near face at 0.
    EXPECT_NEAR(sparks[0].x, 0, 0.5);
}

TEST_F(Bullets, AWallBehindANearerShieldStillTakesTheBullet) {
    // Both on the path of one frame (90 to 110), the shield nearer.
    addWall(104);
    addShield("other", cpv(100, 0));
    Tracer* t = bullet();
    fireRight(t, kBulletLocal);
    fly(t, 20);
    // One spark, at 104 and not at about 100: a tile hit on the segment wins over a nearer shield,
    // and the shield adds no spark of its own.
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_NEAR(sparks[0].x, 104, 0.5);
}

TEST_F(Bullets, AnothersShieldStopsTheBulletAndTheShootersOwnLetsItThrough) {
    addShield("other", cpv(300, 0));
    Tracer* blocked = bullet();
    fireRight(blocked, kBulletLocal, "me");
    fly(blocked, 60);
    ASSERT_EQ(sparks.size(), 1u);
    // The shield's centre is at 300; the hit is on the side facing the shooter, so a few points
    // less.
    EXPECT_NEAR(sparks[0].x, 297, 4);

    // The first bullet's spark has to go, or the check for no sparks below would fail.
    sparks.clear();
    Tracer* own = bullet();
    // The shooter now has the ID of the shield's holder, which is what lets the bullet pass. The
    // range of 600 takes it well beyond the shield at 300.
    fireRight(own, kBulletLocal, "other", 600);
    fly(own, 60);
    EXPECT_TRUE(sparks.empty());
    EXPECT_GT(own->getDistance(), 600);
}

TEST_F(Bullets, LocalSoldierTakesADronesBulletAtOnceAndItIsReported) {
    SoldierHostController* local = addSoldier("me", cpv(300, 0), kCollisionLocalSoldier);
    hostSoldier = local;
    projectiles = std::make_unique<ProjectileManager>();
    projectiles->addBodyShapeSprite();
    Weapon* gun = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Ak47);
    projectiles->addBullet(cpv(10, 0), 0, cpvzero, gun, kBulletDrone, cpvzero, "drone7");
    // Thirty steps would carry the bullet about 580 points, well past the soldier, so a second
    // report for the same hit would show.
    for (int i = 0; i < 30; ++i) projectiles->updateStep(kFrame);
    ASSERT_EQ(reports.size(), 1u);
    const DamageReport& r = reports[0];
    EXPECT_EQ(r.victim, "me");
    EXPECT_EQ(r.shooter, "drone7");
    EXPECT_EQ(r.ammoType, 7);
    EXPECT_LT(local->getHP(), 100);
    // The health lost has to agree with the reported damage to within one point.
    EXPECT_NEAR(local->getHP(), 100 - r.damage, 1);
    // Relative to the victim's body.
    EXPECT_LT(r.point.x, 0);
    // The bullet comes from the left, so the hit lies left of the body's centre: a world x of 290
    // would be reported as -10.
    EXPECT_GT(r.point.x, -20);
    EXPECT_EQ(local->getDamagePeerId(), "drone7");
}

TEST_F(Bullets, RemoteSoldierHitIsOnlyRecordedAndTeamMatesAreSpared) {
    // Stands behind the muzzle, out of the bullet's way; the local soldier is here to give the
    // shooter's side a team.
    SoldierHostController* local = addSoldier("me", cpv(-500, 0), kCollisionLocalSoldier);
    hostSoldier = local;
    SoldierHostController* remote = addSoldier("them", cpv(300, 0), kCollisionRemoteSoldier);
    Tracer* t = bullet();
    fireRight(t, kBulletLocal);
    fly(t, 30);
    EXPECT_TRUE(t->getCollided());
    EXPECT_EQ(t->getDamagedPlayerID(), "them");
    // The tracer keeps the victim's ID, but the health of a remote soldier is left unchanged on
    // this device.
    EXPECT_EQ(remote->getHP(), 100);
    EXPECT_FALSE(t->getActive());

    // With equal team IDs the same shot must pass the soldier at 300 and run out its full range.
    local->setTeamId(2);
    remote->setTeamId(2);
    Tracer* friendly = bullet();
    fireRight(friendly, kBulletLocal, "me", 600);
    fly(friendly, 60);
    EXPECT_FALSE(friendly->getCollided());
    EXPECT_GT(friendly->getDistance(), 600);
}

TEST_F(Bullets, ARemotePlayersReplayedBulletEndsSilentlyOnAnotherRemoteSoldier) {
    addSoldier("them", cpv(300, 0), kCollisionRemoteSoldier);
    Tracer* t = bullet();
    fireRight(t, kBulletRemote);
    // Thirty steps reach about 590, far enough to have passed the soldier at 300.
    fly(t, 30);
    // Its mask sees only tiles and shields: it flies through.
    EXPECT_FALSE(t->getCollided());
    EXPECT_TRUE(sparks.empty());
    // As sums of bits the masks are 256 + 8, 256 + 128 + 16 + 8 and 512 + 128 + 8, so 8 is the one
    // bit they share. A change to the collision types has to keep these sums.
    EXPECT_EQ(Tracer::targetMask(kBulletRemote), 264u);
    EXPECT_EQ(Tracer::targetMask(kBulletDrone), 408u);
    EXPECT_EQ(Tracer::targetMask(kBulletLocal), 648u);
}

TEST_F(Bullets, DroneHitIsRecordedInWorldCoordinatesWithAMetalSpark) {
    TestActor* drone = TestActor::create("d1");
    addCircle(kCollisionDrone, cpv(300, 0), drone);
    Tracer* t = bullet();
    fireRight(t, kBulletLocal);
    fly(t, 30);
    EXPECT_TRUE(t->getCollided());
    EXPECT_EQ(t->getDamagedPlayerID(), "d1");
    // The position is in world coordinates, near 290 on the circle around 300, unlike the report
    // for the local soldier, which is relative to the body.
    EXPECT_NEAR(t->getDamagePosition().x, 290, 1);
    EXPECT_EQ(metalSparks, 1);
}

TEST_F(Bullets, DuckedHeadLetsTheBulletFlyOn) {
    SoldierHostController* local = addSoldier("me", cpv(300, 0), kCollisionLocalSoldier);
    local->setDucked(true);
    Tracer* t = bullet();
    // Level with the head, above the box.
    t->reset(ItemType::Ak47, 1000, 20, cpv(10, 14), cpvzero, 0, 1200, cpv(0, 14), "x");
    t->setCollisionType(kBulletDrone);
    fly(t, 30);
    EXPECT_FALSE(t->getHeadShot());
    EXPECT_EQ(local->getHP(), 100);
    EXPECT_GT(t->getDistance(), 300);
}

TEST_F(Bullets, DamageFallsToHalfAndTheBulletFadesOverItsLastHundredPoints) {
    Tracer* t = bullet();
    // A range of 110 puts the start of the last hundred points at a distance of 10.
    fireRight(t, kBulletLocal, "me", 110, cpv(0, 0));
    EXPECT_FLOAT_EQ(t->getDamage(), 20);
    // The first step does not move; each later one reads the distance, then moves 20.
    for (int i = 0; i < 5; ++i) t->updateStep(kFrame);
    // The second step reads 0 and the fifth reads 60, although the bullet has by then moved to 80.
    // With 50 of the last 100 points left, the opacity is half of 255, cut to 127.
    EXPECT_NEAR(t->getDistance(), 60, 0.01);
    EXPECT_EQ(t->getSprite()->getOpacity(), 127);
    fly(t, 200);
    EXPECT_FALSE(t->getActive());
    EXPECT_FLOAT_EQ(t->getDamage(), 10);
    // fly stops with the step that ends the bullet, so one more step is taken before the sprite
    // has to be hidden.
    t->updateStep(kFrame);
    EXPECT_FALSE(t->getSprite()->isVisible());
}

TEST_F(Bullets, PoolReusesTheOldestAndAShotgunTakesSixBullets) {
    projectiles = std::make_unique<ProjectileManager>();
    projectiles->addBodyShapeSprite();
    ASSERT_EQ(projectiles->getBullets().size(), 30u);
    Weapon* shotgun = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Shotgun);
    ASSERT_EQ(shotgun->getRoundsPerFire(), 6);
    // The weapon is given no reference to the manager; the shot reaches it through the WeaponFired
    // notification.
    shotgun->doFire(0, cpvzero, cpvzero, kBulletLocal, "me");
    EXPECT_EQ(projectiles->getNextBullet(), 6);
    int active = 0;
    for (const auto& b : projectiles->getBullets()) active += b->getActive();
    EXPECT_EQ(active, 6);
    // Six spreads, each its own draw.
    std::vector<float> rotations;
    for (int i = 0; i < 6; ++i) rotations.push_back(projectiles->getBullets()[i]->getSprite()->getRotation());
    // Compares two random draws, so it depends on them being different.
    EXPECT_NE(rotations[0], rotations[1]);

    Weapon* rifle = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Ak47);
    // Six shotgun bullets and 24 from the rifle use up the pool of 30.
    for (int i = 0; i < 24; ++i)
        projectiles->addBullet(cpv(0, 0), 0, cpvzero, rifle, kBulletLocal, cpvzero, "me");
    // Three steps are needed: the first does not move, the second reads a distance of 0 before
    // moving, and the third is the first to read more.
    for (int i = 0; i < 3; ++i) projectiles->updateStep(kFrame);
    EXPECT_GT(projectiles->getBullets()[0]->getDistance(), 0);
    // The 31st shot takes over the first bullet in mid-flight.
    projectiles->addBullet(cpv(5, 5), 0, cpvzero, rifle, kBulletLocal, cpvzero, "me");
    // The index wraps from 30 to slot 0 and then stands at 1. The reused bullet must start afresh,
    // with no distance and at the new muzzle.
    EXPECT_EQ(projectiles->getNextBullet(), 1);
    EXPECT_FLOAT_EQ(projectiles->getBullets()[0]->getDistance(), 0);
    EXPECT_NEAR(projectiles->getBullets()[0]->getPosition().x, 5, 1e-6);
}

TEST_F(Bullets, AFirePayloadNotBuiltInFullIsDropped) {
    projectiles = std::make_unique<ProjectileManager>();
    projectiles->addBodyShapeSprite();
    eng::Array* partial = eng::Array::create();
    partial->addObject(eng::Float::create(1));
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->postNotification("WeaponFired", partial);
    centre->postNotification("WeaponFired", nullptr);
    centre->postNotification("GrenadeLaunched", partial);
    // A new manager starts with the index at the pool's size, so 30 here means that no bullet was
    // taken.
    EXPECT_EQ(projectiles->getNextBullet(), 30);
    EXPECT_TRUE(projectiles->getLaunchedItems().empty());
}

namespace {

// A launched item that detonates stays listed, alive, until the step that
// holds the removals is over; then only it is gone, in one sweep.
TEST_F(Bullets, ADetonatedItemLeavesTheListOnceTheStepIsOver) {
    projectiles = std::make_unique<ProjectileManager>();
    for (int i = 0; i < 3; ++i)
        projectiles->addGrenade(cpv(10.0 * i, 0), 0, cpvzero, true, "me", ItemType::FragNade);
    ASSERT_EQ(projectiles->getLaunchedItems().size(), 3u);
    // Plain pointers serve as identities here; the manager's list is what keeps the items alive.
    std::vector<Weapon*> launched;
    for (const auto& item : projectiles->getLaunchedItems()) launched.push_back(item.get());
    // The rotation detonates the second one first.
    launched[1]->setFiring(true);
    int removals = 0;
    // The handler captures locals of this test by reference, so it must be removed before they
    // could be used again; the test does so below, and TearDown does it first if an assertion
    // returns early.
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, "WeaponRemove", [&](eng::Ref* o) {
        ++removals;
        EXPECT_EQ(o, launched[1]);
        // Another item enters the list while the step is on it.
        projectiles->addGrenade(cpv(0, 50), 0, cpvzero, true, "me", ItemType::FragNade);
    });
    {
        // While this object lives, removals are only marked. Its destructor at the closing brace
        // lets the sweep happen.
        const RemovalMarks::Hold step = projectiles->holdRemovals();
        projectiles->updateStep(kFrame);
        EXPECT_EQ(removals, 1);
        // Three items plus the one added by the handler, with the detonated one still in its place
        // at index 1.
        ASSERT_EQ(projectiles->getLaunchedItems().size(), 4u);
        EXPECT_EQ(projectiles->getLaunchedItems()[1].get(), launched[1]);
        EXPECT_FALSE(launched[1]->getOwnerID().empty()) << "still alive";
    }
    const auto& items = projectiles->getLaunchedItems();
    // Four less the detonated one. The sweep keeps the order: the first, the third, then the item
    // added during the step.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].get(), launched[0]);
    EXPECT_EQ(items[1].get(), launched[2]);
    EXPECT_NE(items[2].get(), launched[1]);
    // Stepped on its own, the manager sweeps at the end of its step.
    items[2]->setFiring(true);
    Weapon* next = items[2].get();
    // Otherwise the next detonation would call the handler again, which expects the second item
    // and adds another grenade.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    projectiles->updateStep(kFrame);
    ASSERT_EQ(projectiles->getLaunchedItems().size(), 2u);
    // The item may be gone by now, so its old address is compared but not dereferenced.
    for (const auto& item : projectiles->getLaunchedItems()) EXPECT_NE(item.get(), next);
}

}  // namespace
