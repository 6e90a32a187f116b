// The laser's beam, the flamethrower's flames, the EMP gun's charge, the
// machete and the riot shield.
#include <memory>

#include "WeaponTestSupport.h"
#include "weapons/DamageReport.h"
#include "weapons/EMP.h"
#include "weapons/FLAMETHROWER.h"
#include "weapons/MACHETE.h"
#include "weapons/PHASR.h"
#include "weapons/RIOTSHIELD.h"
#include "weapons/SoldierLookup.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/ExplosionRecord.h"
#include "world/PhysicsManager.h"
#include "world/match/FLAME.h"
#include "world/match/Match.h"
#include "world/match/ProjectileManager.h"

namespace weapontest {
namespace {

// A remote soldier in the space: a body circle and a head circle of type 132.
class StandingSoldier : public CollisionObject {
  public:
    // Builds the soldier from two circles attached to the shared static body, so it never moves: a
    // torso of radius 20 at the given point and a head of radius 8 whose centre lies 30 above it.
    // The tests call this through stand(), which keeps the reference.
    static StandingSoldier* create(const std::string& id, cpVect at, int team) {
        auto* soldier = eng::createObject<StandingSoldier>();
        soldier->id_ = id;
        soldier->at_ = at;
        soldier->teamId_ = team;
        soldier->torso_ = cpCircleShapeNew(staticBody, 20, at);
        soldier->head_ = cpCircleShapeNew(staticBody, 8, cpvadd(at, cpv(0, 30)));
        for (cpShape* s : {soldier->torso_, soldier->head_}) {
            setShapeCollision(s, kCollisionRemoteSoldier);
            // User data is a void pointer, so the cast decides which base address is stored. Code
            // that reads it back has to cast to eng::Node as well.
            cpShapeSetUserData(s, static_cast<eng::Node*>(soldier));
            cpSpaceAddShape(space, s);
        }
        return soldier;
    }
    // Needs the space to be alive still, which is why TearDown releases the soldiers before it
    // resets the match.
    ~StandingSoldier() override {
        for (cpShape* s : {torso_, head_}) {
            // A shape freed while still in the space would leave the space with a dangling
            // pointer, so removal comes first.
            if (cpShapeGetSpace(s)) cpSpaceRemoveShape(cpShapeGetSpace(s), s);
            cpShapeFree(s);
        }
    }
    cpVect getBodyPosition() override { return at_; }
    std::string getPeerID() override { return id_; }
    cpShape* getHeadShape() const override { return head_; }
    bool isDucked() override { return ducked; }
    bool ducked = false;

  private:
    std::string id_;
    cpVect at_ = cpvzero;
    cpShape* torso_ = nullptr;
    cpShape* head_ = nullptr;
};

// Logs the chosen notifications in order of arrival. The name at index i in posts belongs to the
// payload at index i in objects.
class Recorder {
  public:
    explicit Recorder(std::vector<std::string> names) {
        for (const std::string& name : names)
            eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, name,
                                                                             [this, name](eng::Ref* o) {
                                                                                 posts.push_back(name);
                                                                                 objects.emplace_back(o);
                                                                             });
    }
    // The observers capture this, so they must be gone before the object is; for the same reason
    // the class can't be copied.
    ~Recorder() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& p : posts) n += p == name;
        return n;
    }
    std::vector<std::string> posts;
    // Holds strong references, so a payload can still be read after the post has returned and its
    // sender has let go of it.
    std::vector<eng::RefPtr<eng::Ref>> objects;
};

class SpecialWeapons : public WeaponTest {
  protected:
    void SetUp() override {
        WeaponTest::SetUp();
        match = std::make_unique<Match>();
        physics = &match->createPhysics();
        match->createLayers();
        // Keeps a copy of the shared lookup, because the lambda set below captures this fixture
        // and must not outlive it.
        saved = SoldierLookup::shared();
        local = eng::createObject<CollisionObject>();
        eng::RefCounting::retain(local);
        // The local soldier is on team 1 while stand() defaults to team 0, so a victim is an
        // opponent unless a test passes 1.
        local->setTeamId(1);
        SoldierLookup::shared().localSoldier = [this]() -> CollisionObject* { return local; };
    }
    void TearDown() override {
        // The lookup goes back first, since the replaced lambda returns the local soldier that is
        // released two lines down. Soldiers and weapons are let go next, while the match still
        // exists.
        SoldierLookup::shared() = saved;
        for (StandingSoldier* s : standing) eng::RefCounting::release(s);
        eng::RefCounting::release(local);
        held.clear();
        match.reset();
        WeaponTest::TearDown();
    }
    // Creates a weapon through the factory and keeps a reference in held until TearDown. The
    // result is null if the factory's object is not a T.
    template <class T>
    T* make(ItemType type) {
        T* weapon = dynamic_cast<T*>(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type));
        held.emplace_back(weapon);
        return weapon;
    }
    // A laser in the hand at the world's origin, aiming along +x.
    PHASR* laser(RecordingDelegate& holder) {
        PHASR* phasr = make<PHASR>(ItemType::Phasr);
        worldLayer->addChild(phasr);
        phasr->setPrimaryConfiguration();
        phasr->setFireDelegate(&holder);
        phasr->setFireAngle(0);
        phasr->setPlayerID("1");
        return phasr;
    }
    // Takes a reference that must be given back once: either by TearDown or by a test that
    // releases the soldiers itself and then empties standing.
    StandingSoldier* stand(const std::string& id, cpVect at, int team = 0) {
        StandingSoldier* s = StandingSoldier::create(id, at, team);
        eng::RefCounting::retain(s);
        standing.push_back(s);
        return s;
    }
    // Runs whole frames with the trigger held, the item step before the pull. It therefore ends on
    // a pull, and letting go is simulated by calling updateItemStep alone.
    static void hold(Weapon* weapon, int frames) {
        for (int i = 0; i < frames; ++i) {
            weapon->updateItemStep(kFrame);
            weapon->triggerPull(kFrame);
        }
    }

    std::unique_ptr<Match> match;
    PhysicsManager* physics = nullptr;
    SoldierLookup saved;
    CollisionObject* local = nullptr;
    std::vector<StandingSoldier*> standing;
    std::vector<eng::RefPtr<Weapon>> held;
};

TEST_F(SpecialWeapons, TheBeamStopsAtTheFirstTileAndReachesItsRangeOtherwise) {
    RecordingDelegate holder;
    PHASR* phasr = laser(holder);
    // Eleven frames of 1/60 s are about 0.18 s, enough for the beam to be lit.
    hold(phasr, 11);
    EXPECT_TRUE(phasr->isBeamLit());
    EXPECT_FLOAT_EQ(phasr->getBeamSprite()->getScaleX(), 1303);
    // The near face of the wall is at x = 200, and its height from -100 to 100 covers the beam's
    // path.
    cpShape* wall = cpBoxShapeNew2(staticBody, cpBBNew(200, -100, 220, 100), 0);
    setShapeCollision(wall, kCollisionTile);
    cpSpaceAddShape(space, wall);
    // One further frame is enough, because the length is worked out anew while the beam is held.
    // The expected 203 is 3 more than the distance to the near face.
    hold(phasr, 1);
    EXPECT_NEAR(phasr->getBeamSprite()->getScaleX(), 203, 0.01);
    // Chipmunk does not free a shape when it leaves the space, so the test does both, in this
    // order.
    cpSpaceRemoveShape(space, wall);
    cpShapeFree(wall);
}

TEST_F(SpecialWeapons, TheBeamDealsSixATenthOfASecondCreditedToItsHolder) {
    Recorder log({"PlayerDamaged", "Spark"});
    RecordingDelegate holder;
    PHASR* phasr = laser(holder);
    // Differs from the player ID "1" set in laser(), so the shooter check below can tell the two
    // apart.
    phasr->setHostID("leader");  // registered by another device
    // Puts the torso's centre level with the beam, which runs at a height of about 15. The beam
    // meets the circle at x = 300 - 20 = 280, hence the offset of -20 expected below; the head,
    // from 37 to 53, is well clear.
    stand("3", cpv(300, 15));
    hold(phasr, 60);
    const int hits = log.count("PlayerDamaged");
    // Sixty frames are one second, so at most ten hits a tenth apart fit in. The lower bound
    // leaves room for the time before the first hit.
    EXPECT_GE(hits, 8);
    EXPECT_LE(hits, 10);
    EXPECT_EQ(log.count("Spark"), hits);
    for (size_t i = 0; i < log.posts.size(); ++i) {
        // The log mixes both names, and only the payload of PlayerDamaged is read as a damage
        // report.
        if (log.posts[i] != "PlayerDamaged") continue;
        const auto report = DamageReport::fromArray(dynamic_cast<eng::Array*>(log.objects[i].get()));
        ASSERT_TRUE(report);
        EXPECT_EQ(report->damage, 6);
        EXPECT_EQ(report->ammoType, 17);
        EXPECT_EQ(report->victim, "3");
        EXPECT_EQ(report->shooter, "1") << "the holder, not who registered it";
        EXPECT_FALSE(report->headShot);
        EXPECT_NEAR(report->point.x, -20, 0.5) << "an offset from the victim";
    }
}

TEST_F(SpecialWeapons, HeadShotsTeamMatesAndDuckedHeads) {
    struct Case {
        const char* what;
        int team;
        bool ducked;
        // Whether PlayerDamaged is expected at all; head is compared only when it is.
        bool reported;
        bool head;
    };
    // In all three cases the soldier stands at y = -15, so the head's centre is at 15 and the
    // torso reaches up to 5. The beam passes over the torso, and a ducked head therefore leaves
    // nothing else to be hurt.
    const Case cases[] = {
        {"a head", 0, false, true, true},
        {"a ducked head", 0, true, false, false},
        {"a team mate's head", 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder log({"PlayerDamaged", "Spark"});
        RecordingDelegate holder;
        PHASR* phasr = laser(holder);
        // The head is level with the beam.
        StandingSoldier* victim = stand("3", cpv(300, -15), c.team);
        victim->ducked = c.ducked;
        hold(phasr, 20);
        EXPECT_EQ(log.count("PlayerDamaged") > 0, c.reported);
        EXPECT_GT(log.count("Spark"), 0) << "the spark shows all the same";
        if (c.reported && !log.objects.empty()) {
            // Takes the newest post as the report, which relies on PlayerDamaged coming after
            // Spark within one hit.
            const auto report = DamageReport::fromArray(dynamic_cast<eng::Array*>(log.objects.back().get()));
            EXPECT_EQ(report->headShot, c.head);
        }
        // The next case puts its soldier at the same spot, so this one's shapes must leave the
        // space now. Emptying the list keeps TearDown from releasing twice, and clearing the pool
        // drops the references still waiting there.
        for (StandingSoldier* s : standing) eng::RefCounting::release(s);
        standing.clear();
        eng::AutoreleasePool::sharedPool()->clear();
    }
}

TEST_F(SpecialWeapons, TheBeamGoesOutAfterTheLastShotAndReloadsInOneStep) {
    RecordingDelegate holder;
    PHASR* phasr = laser(holder);
    phasr->setClip(1);
    phasr->setAmmo(10);
    // The frame count is exact: the hold has to end with the reload just begun, as one more item
    // step would already finish it and the check on isReloading would fail.
    hold(phasr, 10);
    EXPECT_EQ(phasr->getClip(), 0);
    EXPECT_TRUE(phasr->isReloading());
    phasr->updateItemStep(kFrame);
    EXPECT_FALSE(phasr->isReloading()) << "a reload time of 0 ends in the next step";
    EXPECT_EQ(phasr->getClip(), 10);
    // Together with the step above this makes ten frames without a pull, about 0.17 s, after which
    // the beam must be dark even though the clip is full again.
    for (int i = 0; i < 9; ++i) phasr->updateItemStep(kFrame);
    EXPECT_FALSE(phasr->isBeamLit());
}

TEST_F(SpecialWeapons, TheFlamethrowerThrowsPooledFlamesAndOnlyItsReplayEjectsCasings) {
    ProjectileManager& projectiles = match->createProjectiles();
    // Fills the pool of ten flames that the shots below draw from.
    projectiles.addBodyShapeSprite();
    ASSERT_EQ(projectiles.getFlames().size(), 10u);
    Recorder log({"FlameThrown", "ProduceShell", "FlameCheck"});
    RecordingDelegate holder;
    FLAMETHROWER* thrower = make<FLAMETHROWER>(ItemType::Flame);
    thrower->setFireDelegate(&holder);
    thrower->setPrimaryConfiguration();
    hold(thrower, 10);  // one shot at 0.15 s
    EXPECT_EQ(log.count("FlameThrown"), 1);
    EXPECT_EQ(log.count("ProduceShell"), 0);
    int active = 0;
    // A bool adds 0 or 1, so this counts the flames in use.
    for (const auto& flame : projectiles.getFlames()) active += flame->isActive();
    EXPECT_EQ(active, 1);
    for (int i = 0; i < 10; ++i) projectiles.updateStep(kFrame);
    EXPECT_EQ(log.count("FlameCheck"), 1) << "one active flame reports once in ten frames";

    FLAMETHROWER* copy = make<FLAMETHROWER>(ItemType::Flame);
    copy->setFireDelegate(&holder);
    // A copy is not triggered. It is told a shot count and fires until it has caught up, here two
    // shots within 30 frames, or 0.5 s.
    copy->setBulletsToFire(2);
    for (int i = 0; i < 30; ++i) copy->updateRemoteItemStep(kFrame);
    EXPECT_EQ(log.count("ProduceShell"), 2);
    // One shot from the held weapon and two from the copy.
    EXPECT_EQ(log.count("FlameThrown"), 3);
}

TEST_F(SpecialWeapons, TheEmpChargesForOneAndAHalfSecondsOrDischarges) {
    Recorder log({"Explosive"});
    RecordingDelegate holder;
    EMP* emp = make<EMP>(ItemType::Emp);
    emp->setFireDelegate(&holder);
    emp->setPrimaryConfiguration();
    // Eighty frames are 1.33 s, short of the full charge, so nothing may be posted yet.
    hold(emp, 80);
    EXPECT_TRUE(log.posts.empty());
    EXPECT_FLOAT_EQ(emp->getBubbleSprite()->getScaleX(), 0.35f) << "the bubble grows to 0.35 at most";
    emp->updateItemStep(kFrame);
    // The first step still follows the last pull of hold(); this is the first one with no pull
    // before it.
    emp->updateItemStep(kFrame);
    EXPECT_EQ(emp->getTimeSinceShot(), 0) << "letting go discharges";
    EXPECT_FALSE(emp->getBubbleSprite()->isVisible());
    // From zero again, 92 frames are 1.53 s, just past the charge time.
    hold(emp, 92);
    EXPECT_EQ(log.count("Explosive"), 1);
    EXPECT_EQ(emp->getClip(), 0);
}

TEST_F(SpecialWeapons, TheEmpBubbleCarriesOnlyTheForwardPartOfTheRun) {
    struct Case {
        cpVect run;
        double speed;
    };
    // The bubble's own speed is 225 along the aim. Running forward at 100 gives 325, while running
    // backward or sideways adds and subtracts nothing.
    const Case cases[] = {{cpv(100, 0), 325}, {cpv(-100, 0), 225}, {cpv(0, 80), 225}};
    for (const Case& c : cases) {
        Recorder log({"ExplosiveCreate", "Explosive"});
        EMP* emp = make<EMP>(ItemType::Emp);
        emp->doFire(0, cpvzero, c.run, 1024, "1");
        ASSERT_EQ(log.posts, (std::vector<std::string>{"ExplosiveCreate", "Explosive"}));
        // Index 1 is the payload of Explosive, as the order was asserted just above.
        const auto record = ExplosionRecord::read(log.objects[1].get());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->type, 21);
        EXPECT_EQ(record->owner, "1");
        EXPECT_NEAR(record->velocity.x, c.speed, 1e-3);
        EXPECT_NEAR(record->velocity.y, 0, 1e-3);
    }
}

TEST_F(SpecialWeapons, TheMacheteAndTheShieldDoNothingOnTheTrigger) {
    Recorder log({"WeaponFired", "ProduceShell"});
    RecordingDelegate holder;
    for (ItemType type : {ItemType::Machete, ItemType::RiotShield}) {
        Weapon* weapon = make<Weapon>(type);
        ASSERT_NE(weapon, nullptr);
        weapon->setFireDelegate(&holder);
        hold(weapon, 120);
        // The holder is shared by both weapons, so a shot from either would show here.
        EXPECT_TRUE(holder.shots.empty());
        EXPECT_TRUE(weapon->isMeleeWeapon());
        EXPECT_EQ(weapon->getMeleeDamage(), 100);
        EXPECT_EQ(weapon->getMeleeLength(), 40);
    }
    EXPECT_TRUE(log.posts.empty());
    EXPECT_TRUE(make<Weapon>(ItemType::Machete)->isDualWieldPrimaryOnly());
    Weapon* shield = make<Weapon>(ItemType::RiotShield);
    EXPECT_TRUE(shield->isDualWieldOnly());
    EXPECT_TRUE(shield->isShieldMount());
}

TEST_F(SpecialWeapons, TheShieldBodyIsInTheSpaceOnlyInTheOffHand) {
    auto bodies = [] {
        int n = 0;
        // Chipmunk takes a plain function pointer, so the lambda can't capture n and gets its
        // address through the void pointer.
        cpSpaceEachBody(
            space, [](cpBody*, void* count) { ++*static_cast<int*>(count); }, &n);
        return n;
    };
    RIOTSHIELD* shield = make<RIOTSHIELD>(ItemType::RiotShield);
    const int before = bodies();
    EXPECT_FALSE(shield->isShieldInSpace());
    shield->setDualConfiguration();
    // The repeated call must find the body already in place: a second one would raise the count to
    // before + 2. The map placement below is repeated for the same reason.
    shield->setDualConfiguration();
    EXPECT_EQ(bodies(), before + 1);
    EXPECT_TRUE(cpSpaceContainsShape(space, shield->getShieldShape()));
    shield->setMapConfiguration();
    shield->setMapConfiguration();
    EXPECT_EQ(bodies(), before);
    EXPECT_FALSE(shield->isShieldInSpace());
}

TEST_F(SpecialWeapons, TheShieldFollowsItsHolderAndTheAimAndStaysPut) {
    RIOTSHIELD* shield = make<RIOTSHIELD>(ItemType::RiotShield);
    // The soldier drawing's holder, where the held shield sits at its origin.
    eng::Node* holder = eng::Node::create();
    holder->setPosition(eng::Point(100, 200));
    worldLayer->addChild(holder);
    holder->addChild(shield);
    shield->setDualConfiguration();
    shield->setFireAngle(30);
    // The item step carries the body to the node's place: the holder's (100, 200) plus an offset
    // of (47, 5) gives (147, 205).
    shield->updateItemStep(kFrame);
    const cpVect at = cpBodyGetPosition(shield->getShieldBody());
    EXPECT_NEAR(at.x, 147, 1e-3);
    EXPECT_NEAR(at.y, 205, 1e-3);
    // The aim is in degrees and the body's angle in radians with the opposite sign, so 30 becomes
    // about -0.524.
    EXPECT_NEAR(cpBodyGetAngle(shield->getShieldBody()), -30 * M_PI / 180, 1e-5);
    // No item step runs in this half second, so any movement would come from the physics alone.
    for (int i = 0; i < 30; ++i) physics->updateStep(kFrame);
    EXPECT_NEAR(cpBodyGetPosition(shield->getShieldBody()).y, 205, 1e-9) << "no gravity, no drift";
    shield->removeBodyShape();
    EXPECT_FALSE(shield->isShieldInSpace());
}

}  // namespace
}  // namespace weapontest
