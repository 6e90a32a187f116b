// Launchers and their munitions: the launchers' values and fire cycles, the
// saw gun's wind-up, the rocket's force against its speed limit in a
// physics space, its impact rules and single direct hit, the shell's timer,
// and the saw's speed, release from contacts and return to its thrower.
#include <functional>
#include <memory>

#include "WeaponTestSupport.h"
#include "weapons/DamageReport.h"
#include "weapons/Launcher.h"
#include "weapons/MORTAR.h"
#include "weapons/ROCKET.h"
#include "weapons/SAW.h"
#include "weapons/SAWGUN.h"
#include "weapons/SoldierLookup.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/match/Match.h"

namespace weapontest {
namespace {

// A player as the weapons see him: a body position and the damage he took.
class FakeSoldier : public CollisionObject {
  public:
    static FakeSoldier* create(const std::string& id, cpVect at) {
        auto* soldier = eng::createObject<FakeSoldier>();
        soldier->id_ = id;
        soldier->at_ = at;
        return soldier;
    }
    cpVect getBodyPosition() override { return at_; }
    std::string getPeerID() override { return id_; }
    // The damage adds up over several calls, while by and ammoType keep just the latest hit.
    void addDamage(float damage, const std::string& shooter, int type, bool) override {
        taken += damage;
        by = shooter;
        ammoType = type;
    }
    float taken = 0;
    std::string by;
    int ammoType = 0;

  private:
    std::string id_;
    cpVect at_ = cpvzero;
};

// Collects the "PlayerDamaged" notifications posted while it lives. An object that is not an array
// reaches fromArray as null through the dynamic_cast, and the optional that comes back is stored
// either way. The size of reports therefore counts notifications, and an entry must be checked for
// a value before it is read.
class DamageLog {
  public:
    DamageLog() {
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, "PlayerDamaged", [this](eng::Ref* o) {
                reports.push_back(DamageReport::fromArray(dynamic_cast<eng::Array*>(o)));
            });
    }
    // The observer captures this, so it has to go before the log does, or a later notification
    // would write into a dead object. Copying is deleted for the same reason: the callback would
    // still point at the first log.
    ~DamageLog() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    DamageLog(const DamageLog&) = delete;
    DamageLog& operator=(const DamageLog&) = delete;
    std::vector<std::optional<DamageReport>> reports;
};

// Keeps the posted names in their order. Tests compare the whole list, so a stray "WeaponFired"
// fails them just as a missing launch does. The captured name points to a string literal and so
// outlives the loop that registers it.
class LaunchLog {
  public:
    LaunchLog() {
        for (const char* name : {"RocketLaunched", "ShellLaunched", "SawLaunched", "WeaponFired"})
            eng::NotificationCenter::sharedNotificationCenter()->addObserver(
                this, name, [this, name](eng::Ref*) { names.emplace_back(name); });
    }
    ~LaunchLog() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    LaunchLog(const LaunchLog&) = delete;
    LaunchLog& operator=(const LaunchLog&) = delete;
    std::vector<std::string> names;
};

// Gives the munitions a world: a match with its physics space, a local soldier with id "1" at the
// origin, and lookups that lead to the fixture's own soldiers. launch uses "1" as its default
// owner too, so a munition belongs to the local soldier unless a test names another.
class Launchers : public WeaponTest {
  protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // The lookups are shared by the whole program and are about to be replaced by lambdas that
        // capture this fixture, so a copy is kept for TearDown to put back.
        saved = SoldierLookup::shared();
        match = std::make_unique<Match>();
        physics = &match->createPhysics();
        local = FakeSoldier::create("1", cpv(0, 0));
        // The fixture holds its own reference until TearDown, because the lookup below hands out
        // the bare pointer at any time during the test.
        eng::RefCounting::retain(local);
        SoldierLookup::shared().localSoldier = [this]() -> CollisionObject* { return local; };
        // Ids match exactly, and an id that no test has added gives null.
        SoldierLookup::shared().peerSoldier = [this](const std::string& id) -> CollisionObject* {
            for (FakeSoldier* p : peers)
                if (p->getPeerID() == id) return p;
            return nullptr;
        };
    }
    void TearDown() override {
        // The lookups go back first, so that nothing can reach the soldiers released next.
        SoldierLookup::shared() = saved;
        for (FakeSoldier* p : peers) eng::RefCounting::release(p);
        eng::RefCounting::release(local);
        // The munitions must go before the match: an item destroyed while in the space takes its
        // body and shape out, and for that the space has to exist still.
        flying.clear();
        match.reset();
        WeaponTest::TearDown();
    }
    FakeSoldier* addPeer(const std::string& id, cpVect at) {
        FakeSoldier* p = FakeSoldier::create(id, at);
        eng::RefCounting::retain(p);
        peers.push_back(p);
        return p;
    }
    template <class T>
    T* make(ItemType type) {
        // The result is null when the factory makes nothing or a class other than T.
        return dynamic_cast<T*>(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type));
    }
    // A munition flying in a fresh physics space, launched by the owner.
    template <class T>
    T* launch(ItemType type, cpVect at, cpVect velocity, const std::string& owner = "1") {
        T* item = make<T>(type);
        item->setIsGrabable(false);
        item->setIsManaged(true);
        item->setOwnerID(owner);
        setShapeCollision(item->getShape(), kCollisionLaunched);
        item->addBodyShape();
        cpBodySetPosition(item->getBody(), at);
        cpBodySetVelocity(item->getBody(), velocity);
        // This reference keeps the munition alive until TearDown, so tests may use the bare
        // pointer that is returned.
        flying.emplace_back(item);
        return item;
    }
    // The box is given as left, bottom, right, top: cpBBNew(-25, -50, -15, 50) is a wall 10 wide
    // and 100 high. The radius of 0 adds no rounding around it.
    void addWall(cpBB box) {
        cpShape* wall = cpBoxShapeNew2(staticBody, box, 0);
        setShapeCollision(wall, kCollisionTile);
        cpSpaceAddShape(space, wall);
    }
    // Runs whole frames at 60 a second, with the half rounding to the nearest: 4.95 s gives 297
    // frames and 0.12 s gives 7. The physics step comes first, so the item step works on the
    // position and velocity of the frame just simulated.
    void fly(Weapon* item, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            physics->updateStep(kFrame);
            item->updateItemStep(kFrame);
        }
    }

    SoldierLookup saved;
    FakeSoldier* local = nullptr;
    std::vector<FakeSoldier*> peers;
    std::unique_ptr<Match> match;
    PhysicsManager* physics = nullptr;
    std::vector<eng::RefPtr<Weapon>> flying;
};

TEST_F(Launchers, EachLauncherHasItsValues) {
    // The damage here is the launcher's own and not that of what it launches: the saw gun has 20,
    // while a saw deals 100 in the tests below.
    struct Case {
        ItemType type;
        float fireInterval, reloadTime;
        int ammo, clip, clipCapacity, ammoCapacity, viewOffset, damage, range;
        float weight;
    };
    const Case cases[] = {
        {ItemType::Smaw, 1.25f, 4, 6, 3, 3, 6, 130, 1, 1, 0.9f},
        {ItemType::Rg6, 0.25f, 3.75f, 18, 6, 6, 36, 100, 1, 1, 0.85f},
        {ItemType::SawGun, 1.0f, 2.5f, 6, 1, 1, 12, 90, 20, 150, 0.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toInt(c.type));
        Launcher* launcher = make<Launcher>(c.type);
        ASSERT_NE(launcher, nullptr);
        EXPECT_FLOAT_EQ(launcher->getFireInterval(), c.fireInterval);
        EXPECT_FLOAT_EQ(launcher->getReloadTime(), c.reloadTime);
        EXPECT_EQ(launcher->getAmmo(), c.ammo);
        EXPECT_EQ(launcher->getClip(), c.clip);
        EXPECT_EQ(launcher->getClipCapacity(), c.clipCapacity);
        EXPECT_EQ(launcher->getAmmoCapacity(), c.ammoCapacity);
        EXPECT_EQ(launcher->getViewOffset(), c.viewOffset);
        EXPECT_EQ(launcher->getDamage(), c.damage);
        EXPECT_EQ(launcher->getRange(), c.range);
        EXPECT_FLOAT_EQ(launcher->getWeightFactor(), c.weight);
        EXPECT_EQ(launcher->getZoomLevelCount(), 3u);
        EXPECT_EQ(launcher->getAmmoType(), c.type);
    }
}

TEST_F(Launchers, TheRocketLauncherLaunchesItsClipThenReloads) {
    LaunchLog log;
    RecordingDelegate holder;
    Launcher* smaw = make<Launcher>(ItemType::Smaw);
    // A base weapon fired without a delegate posts nothing, so the holder is set before the
    // trigger is pulled.
    smaw->setFireDelegate(&holder);
    smaw->setPrimaryConfiguration();
    // Throws away the sounds made so far, so that the later call returns those of the firing
    // alone.
    plays();
    for (int frame = 0; frame < 60 * 5; ++frame) {
        smaw->updateItemStep(kFrame);
        smaw->triggerPull(kFrame);
    }
    // Three rockets 1.25 s apart, then an empty pull and a reload of 4 s.
    EXPECT_EQ(log.names, (std::vector<std::string>(3, "RocketLaunched")));
    EXPECT_EQ(smaw->getClip(), 0);
    EXPECT_EQ(smaw->getAmmo(), 6);
    // With 1.25 s between shots the third rocket leaves at 2.5 s at the earliest, so a reload of 4
    // s cannot be over at the 5 s reached here.
    EXPECT_TRUE(smaw->isReloading());
    const std::vector<std::string> sounds = plays();
    EXPECT_EQ(count(sounds, "rocket.wav"), 3);
    EXPECT_EQ(count(sounds, "dryfire.wav"), 0) << "a reload started at once";
    // The reload has begun by now, so 242 frames, two more than its 4 s, are sure to outlast it.
    // It moves three rounds from the reserve to the clip, which leaves 6 - 3 = 3.
    for (int frame = 0; frame < 60 * 4 + 2; ++frame) smaw->updateItemStep(kFrame);
    EXPECT_FALSE(smaw->isReloading());
    EXPECT_EQ(smaw->getClip(), 3);
    EXPECT_EQ(smaw->getAmmo(), 3);
}

TEST_F(Launchers, TheSawGunLaunchesOnlyAfterASecondOfHeldTrigger) {
    LaunchLog log;
    RecordingDelegate holder;
    Launcher* gun = make<Launcher>(ItemType::SawGun);
    gun->setFireDelegate(&holder);
    gun->setPrimaryConfiguration();
    // Let go after 0.9 s: nothing, and the wind-up starts over.
    for (int frame = 0; frame < 54; ++frame) {
        gun->updateItemStep(kFrame);
        gun->triggerPull(kFrame);
    }
    // The first of these steps still follows the last pull of the loop; the second is the first
    // one with no pull before it, which is how the gun can tell that the trigger was let go.
    gun->updateItemStep(kFrame);
    gun->updateItemStep(kFrame);
    EXPECT_TRUE(log.names.empty());
    EXPECT_EQ(gun->getTimeSinceShot(), 0);
    // Every frame of a wind-up counts for the peers' copies.
    EXPECT_EQ(gun->getBulletsFired(), 54);
    // A second is 60 frames, and two more give some slack. The clip holds one saw, so a single
    // launch would be seen even if the earlier 0.9 s had counted; it is the zero time checked
    // above that shows the restart.
    for (int frame = 0; frame < 62; ++frame) {
        gun->updateItemStep(kFrame);
        gun->triggerPull(kFrame);
    }
    EXPECT_EQ(log.names, (std::vector<std::string>{"SawLaunched"}));
    EXPECT_EQ(gun->getClip(), 0);
    EXPECT_TRUE(gun->isReloading());
}

TEST_F(Launchers, ARocketSpeedsUpToItsLimitAndNeverBeyond) {
    ROCKET* rocket = launch<ROCKET>(ItemType::Rocket, cpv(0, 1000), cpv(50, 0));
    fly(rocket, 0.25f);
    const double early = cpvlength(cpBodyGetVelocity(rocket->getBody()));
    EXPECT_GT(early, 50);
    EXPECT_LT(early, ROCKET::kSpeedLimit);
    double fastest = 0;
    for (int i = 0; i < 120; ++i) {
        // One frame at a time, so that the speed is sampled after each step and no peak is missed.
        fly(rocket, kFrame);
        fastest = std::max(fastest, cpvlength(cpBodyGetVelocity(rocket->getBody())));
    }
    EXPECT_NEAR(fastest, ROCKET::kSpeedLimit, 1e-6);
    // The force keeps building: the limit, not the force, holds the speed.
    EXPECT_GT(cpvlength(cpBodyGetForce(rocket->getBody())), 200 * 2.0);
    EXPECT_FALSE(rocket->isFiring());
}

TEST_F(Launchers, ARocketStopsAfterFiveSecondsOrInATileAndIsArmedATenthLater) {
    ROCKET* open = launch<ROCKET>(ItemType::Rocket, cpv(0, 5000), cpv(50, 0));
    // This is 297 frames, three short of five seconds. The next 6 bring it to 303, where the
    // rocket has stopped but, at most a few frames after its impact, is not yet armed. Another 7
    // take it past the tenth of a second.
    fly(open, 4.95f);
    EXPECT_FALSE(open->hasImpact());
    fly(open, 0.1f);
    EXPECT_TRUE(open->hasImpact());
    EXPECT_FALSE(open->isFiring());
    EXPECT_EQ(cpvlength(cpBodyGetVelocity(open->getBody())), 0);
    fly(open, 0.12f);
    EXPECT_TRUE(open->isFiring());

    addWall(cpBBNew(-20, -20, 20, 20));
    ROCKET* inside = launch<ROCKET>(ItemType::Rocket, cpv(0, 0), cpvzero);
    // No physics step is run, so the rocket finds the tile around it in its own item step and not
    // through a collision callback.
    inside->updateItemStep(kFrame);
    EXPECT_TRUE(inside->hasImpact());
}

TEST_F(Launchers, ARocketClanksOffWallsEarlyThenStopsAtAnyContact) {
    ROCKET* rocket = launch<ROCKET>(ItemType::Rocket, cpv(0, 0), cpv(100, 0));
    rocket->updateItemStep(kFrame);
    plays();
    // The result tells whether the contact counts as a collision: true for a wall, false where the
    // munition is to pass. The end of a contact, reported with false as first argument, also gives
    // false.
    EXPECT_TRUE(rocket->setContact(true, "", kCollisionTile));
    EXPECT_FALSE(rocket->hasImpact());
    EXPECT_EQ(count(plays(), "clank.wav"), 1);
    EXPECT_FALSE(rocket->setContact(false, "", kCollisionTile));
    // Together with the step above this makes 32 frames, about 0.53 s, by which time the early
    // phase of clanking is over.
    for (int i = 0; i < 31; ++i) rocket->updateItemStep(kFrame);
    EXPECT_TRUE(rocket->setContact(true, "", kCollisionTile));
    EXPECT_TRUE(rocket->hasImpact());
}

TEST_F(Launchers, ARocketReportsOneDirectHitAsAnOffsetFromTheVictim) {
    DamageLog log;
    addPeer("3", cpv(110, 5));
    ROCKET* rocket = launch<ROCKET>(ItemType::Rocket, cpv(100, 0), cpv(100, 0), "1");
    EXPECT_FALSE(rocket->setContact(true, "1", kCollisionLocalSoldier)) << "its launcher is passed";
    EXPECT_TRUE(rocket->setContact(true, "3", kCollisionRemoteSoldier));
    // The second contact still counts as a collision but must not post a second report.
    EXPECT_TRUE(rocket->setContact(true, "3", kCollisionRemoteSoldier));
    ASSERT_EQ(log.reports.size(), 1u);
    ASSERT_TRUE(log.reports[0]);
    EXPECT_EQ(log.reports[0]->ammoType, 12);
    EXPECT_EQ(log.reports[0]->damage, 100);
    EXPECT_EQ(log.reports[0]->victim, "3");
    EXPECT_EQ(log.reports[0]->shooter, "1");
    // The point is the rocket's position less the victim's: (100, 0) - (110, 5) = (-10, -5).
    EXPECT_NEAR(log.reports[0]->point.x, -10, 1e-3);
    EXPECT_NEAR(log.reports[0]->point.y, -5, 1e-3);
}

TEST_F(Launchers, AShellIsArmedAfterItsTimeWhateverItTouches) {
    MORTAR* shell = launch<MORTAR>(ItemType::Mortar, cpv(0, 1000), cpv(100, 100));
    shell->setContact(true, "", kCollisionTile);
    // The tile contact above must not shorten the timer. After 66 frames the shell is unarmed, and
    // after 68 it is armed.
    fly(shell, 1.1f);
    EXPECT_FALSE(shell->isFiring());
    fly(shell, 2 * kFrame);
    EXPECT_TRUE(shell->isFiring());
    EXPECT_LT(cpBodyGetVelocity(shell->getBody()).y, 100) << "it falls";
}

TEST_F(Launchers, ASawKeepsItsSpeedFreesItselfAndIsArmedAfterFiveSeconds) {
    SAW* saw = launch<SAW>(ItemType::Saw, cpv(0, 0), cpv(100, 0));
    saw->updateItemStep(kFrame);
    // One item step brings the launch speed of 100 to 300 without any physics step, so the saw
    // sets its velocity itself.
    EXPECT_NEAR(cpvlength(cpBodyGetVelocity(saw->getBody())), 300, 1e-6);
    EXPECT_TRUE(saw->setContact(true, "", kCollisionTile));
    // Eleven frames of contact are 0.18 s, just short of the limit; the two steps after them make
    // 0.22 s.
    for (int i = 0; i < 11; ++i) saw->updateItemStep(kFrame);
    EXPECT_TRUE(saw->getContact());
    saw->updateItemStep(kFrame);
    saw->updateItemStep(kFrame);
    EXPECT_FALSE(saw->getContact()) << "stuck for 0.2 s, it frees itself";
    // The steps so far number 14, so these end at 294, or 4.9 s, and the last ten reach 304, just
    // past five seconds.
    for (int i = 0; i < 280; ++i) saw->updateItemStep(kFrame);
    EXPECT_FALSE(saw->isFiring());
    for (int i = 0; i < 10; ++i) saw->updateItemStep(kFrame);
    EXPECT_TRUE(saw->isFiring());
}

TEST_F(Launchers, ASawComingBackHurtsItsThrowerWhoIsCreditedWithIt) {
    SAW* saw = launch<SAW>(ItemType::Saw, cpv(20, 0), cpv(-300, 0), "1");
    EXPECT_FALSE(saw->setContact(true, "1", kCollisionLocalSoldier));
    EXPECT_EQ(local->taken, 0) << "not in its first 0.3 s";
    // Twenty frames are 0.33 s, just past the time in which the thrower is spared. The saw passes
    // through him in both cases; only the damage differs.
    for (int i = 0; i < 20; ++i) saw->updateItemStep(kFrame);
    EXPECT_FALSE(saw->setContact(true, "1", kCollisionLocalSoldier));
    EXPECT_EQ(local->taken, 100);
    EXPECT_EQ(local->by, "1");
    EXPECT_EQ(local->ammoType, 24);

    // A blade of a code-driven soldier coming back to him spares the local player.
    local->taken = 0;
    // The contact is with a local soldier's shape, but its id is "enemy3" and not the local
    // player's "1".
    SAW* other = launch<SAW>(ItemType::Saw, cpv(20, 0), cpv(-300, 0), "enemy3");
    for (int i = 0; i < 20; ++i) other->updateItemStep(kFrame);
    EXPECT_FALSE(other->setContact(true, "enemy3", kCollisionLocalSoldier));
    EXPECT_EQ(local->taken, 0);
}

TEST_F(Launchers, ASawPassesThroughPlayersAndSparesThoseBehindCover) {
    DamageLog log;
    addPeer("3", cpv(40, 0));
    addPeer("4", cpv(-40, 0));
    // The wall stands between the saw at 0 and player 4 at -40, while the way to player 3 at 40 is
    // open. Both contacts let the saw pass, but only player 3 is reported.
    addWall(cpBBNew(-25, -50, -15, 50));
    SAW* saw = launch<SAW>(ItemType::Saw, cpv(0, 0), cpv(300, 0), "1");
    EXPECT_FALSE(saw->setContact(true, "3", kCollisionRemoteSoldier));
    EXPECT_FALSE(saw->setContact(true, "4", kCollisionRemoteSoldier));
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(log.reports[0]->victim, "3");
    EXPECT_EQ(log.reports[0]->ammoType, 24);
    EXPECT_EQ(log.reports[0]->damage, 100);
    EXPECT_NEAR(log.reports[0]->point.x, -40, 1e-3);
    // A drone's contact is an ordinary one.
    EXPECT_TRUE(saw->setContact(true, "enemy7", kCollisionDrone));
}

}  // namespace
}  // namespace weapontest
