// The world weapon manager in a match space: world ids, the registry and the
// broadcast, expiry and crowding, pick-up offers and the transfer of rounds,
// map spawns and their periods.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Random.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponGlobals.h"
#include "world/match/WeaponManager.h"

namespace {

// Simulated frame time, so 60 * n frames stand for n seconds. Adding up this rounded float is not
// exact, which is why timing checks stay a few frames clear of the limit.
constexpr float kFrame = 1.0f / 60;

// Puts a manager and one host soldier with peer id "7" into a real match space. Tests create items
// through the factory, hand them to the manager, place the soldier and run frames; they then read
// the registry, the broadcast list, the pick-up candidate and the number of notifications posted
// under each name.
class WorldWeapons : public PhysicsWorldTest {
  protected:
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        // A fixed seed makes the random weapon choices repeat from run to run.
        Random::seed(11);
        match->createLayers();
        soldier = SoldierHostController::create();
        soldier->setPeerID("7");
        soldier->addBodyShape();
        hostSoldier = soldier.get();
        manager = std::make_unique<WeaponManager>();
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        // The lambda copies the name pointer, since the loop variable changes with each pass and
        // is gone when a notification arrives.
        for (const char* name : {"WeaponCreated", "WeaponRemoved", "WeaponUpdate", "ReliableWeaponUpdate",
                                 "WeaponCollisionBegan", "WeaponCollisionEnded", "WeaponRemove"})
            centre->addObserver(this, name, [this, name](eng::Ref*) { ++posts[name]; });
    }
    // Observers go first, so the clean-up is not counted. Items and the soldier's shape then leave
    // the space while the match still owns it, and hostSoldier is cleared before the reference
    // behind it is dropped. The base class destroys the match last.
    void TearDown() override {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        manager->removeAllWeaponsFromSpace();
        manager.reset();
        soldier->removeAllWeapons();
        soldier->removeBodyShape();
        hostSoldier = nullptr;
        soldier = nullptr;
        PhysicsWorldTest::TearDown();
    }
    Weapon* make(ItemType type, const std::string& host = "7", cpVect at = cpv(500, 500)) {
        Weapon* w = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type);
        w->setHostID(host);
        w->setPosition(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
        return w;
    }
    // The velocity is zeroed as well as the position set, because a fast soldier is offered
    // nothing.
    void standAt(cpVect at) {
        cpBodySetPosition(soldier->getBody(), at);
        cpBodySetVelocity(soldier->getBody(), cpvzero);
    }
    // Only the manager is stepped here, not the physics manager, so a velocity given to the
    // soldier does not carry him away from where standAt put him.
    void frames(int n) {
        for (int i = 0; i < n; ++i) manager->updateStep(kFrame);
    }
    // Numbers are stored as strings, like the other values of the map object. An empty list or
    // period leaves its key out altogether, so the manager meets a missing entry and not an empty
    // one.
    static eng::Dictionary* spawnObject(const std::string& weaponsList, const std::string& period = "") {
        eng::Dictionary* d = eng::Dictionary::create();
        d->setObject(eng::String::create("wp_1"), "name");
        d->setObject(eng::String::create("300"), "x");
        d->setObject(eng::String::create("400"), "y");
        if (!weaponsList.empty()) d->setObject(eng::String::create(weaponsList), "weapons");
        if (!period.empty()) d->setObject(eng::String::create(period), "period");
        return d;
    }

    eng::RefPtr<SoldierHostController> soldier;
    std::unique_ptr<WeaponManager> manager;
    // Reading a name that was never posted gives 0, so tests can check for silence without
    // preparing the entry.
    std::map<std::string, int> posts;
};

}  // namespace

// The running number is shared by all hosts: the third item belongs to host "0" and becomes "0:3",
// not "0:1". The host must be set before addItem, which forms the id.
TEST_F(WorldWeapons, RegisteredItemsGetWorldIdsOfTheirHostAndARunningNumber) {
    // The global is the manager's own registry and not a copy, so the tests may read either one.
    EXPECT_EQ(weapons, manager->getWeapons());
    Weapon* a = make(ItemType::Ak47);
    Weapon* b = make(ItemType::M16);
    Weapon* c = make(ItemType::Uzi);
    c->setHostID("0");
    manager->addItem(a);
    manager->addItem(b);
    manager->addItem(c);
    EXPECT_EQ(a->getUUID(), "7:1");
    EXPECT_EQ(b->getUUID(), "7:2");
    EXPECT_EQ(c->getUUID(), "0:3");
    EXPECT_EQ(posts["WeaponCreated"], 3);
    EXPECT_EQ(weapons->count(), 3u);
    EXPECT_EQ(manager->getBroadcastItems()->count(), 3u);
    EXPECT_TRUE(a->isInSpace());
    EXPECT_EQ(a->getParent(), worldLayer);
    EXPECT_FALSE(a->isNew());
    EXPECT_DOUBLE_EQ(cpBodyGetPosition(a->getBody()).x, 500);
}

TEST_F(WorldWeapons, AManagedItemIsBroadcastButNeverRegistered) {
    Weapon* rocket = make(ItemType::Ak47);
    rocket->setIsManaged(true);
    manager->addItem(rocket);
    EXPECT_EQ(weapons->count(), 0u);
    EXPECT_EQ(manager->getBroadcastItems()->count(), 1u);
}

// Posting the same item twice leaves one entry, and removing the unknown id "9:99" changes
// nothing; only "9:4" takes the item out of the registry and off its parent node.
TEST_F(WorldWeapons, PeerItemsEnterOnceWithoutABodyAndLeaveByTheirId) {
    Weapon* peer = make(ItemType::Ak47, "9");
    peer->setUUID("9:4");
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->postNotification("PeerWeaponCreated", peer);
    centre->postNotification("PeerWeaponCreated", peer);
    EXPECT_EQ(weapons->count(), 1u);
    EXPECT_FALSE(peer->isInSpace());
    centre->postNotification("PeerWeaponRemoved", eng::String::create("9:99"));
    EXPECT_EQ(weapons->count(), 1u);
    centre->postNotification("PeerWeaponRemoved", eng::String::create("9:4"));
    EXPECT_EQ(weapons->count(), 0u);
    EXPECT_EQ(peer->getParent(), nullptr);
    // Nothing of the peer's is announced again.
    EXPECT_EQ(posts["WeaponRemoved"], 0);
}

// A lifetime of 30 s takes 1800 visits of 1/60 s. With two items sharing the visits that is 3600
// frames, or 60 s: after 55 s each has aged only about 27.5 s, and by 62 s both are gone.
TEST_F(WorldWeapons, ALooseWeaponAgesOnlyWhenVisitedAndExpires) {
    manager->addItem(make(ItemType::Ak47));
    manager->addItem(make(ItemType::M16));
    ASSERT_FLOAT_EQ(dynamic_cast<Weapon*>(weapons->objectAtIndex(0))->getLifetime(), 30);
    // Two items: each is visited every other frame, so each lasts about 60 s.
    frames(60 * 55);
    EXPECT_EQ(weapons->count(), 2u);
    frames(60 * 7);
    EXPECT_EQ(weapons->count(), 0u);
    EXPECT_EQ(posts["WeaponRemoved"], 2);
}

// While expiry is off, the request to remove everything takes nothing away even after ten frames.
// Once it is on and the request is repeated, one frame leaves two items and two more frames clear
// the rest.
TEST_F(WorldWeapons, RemoveAllWeaponsExpiresOnePerFrameAndTrainingKeepsThem) {
    for (int i = 0; i < 3; ++i) manager->addItem(make(ItemType::Ak47));
    manager->expiryEnabled = false;
    manager->removeAllWeapons();
    frames(10);
    EXPECT_EQ(weapons->count(), 3u);
    manager->expiryEnabled = true;
    manager->removeAllWeapons();
    frames(1);
    EXPECT_EQ(weapons->count(), 2u);
    frames(2);
    EXPECT_EQ(weapons->count(), 0u);
}

TEST_F(WorldWeapons, OverFiftyItemsTheFirstKeysAgeTenSecondsMorePerVisit) {
    std::vector<Weapon*> items;
    for (int i = 0; i < 52; ++i) {
        items.push_back(make(ItemType::Ak47));
        manager->addItem(items.back());
    }
    frames(5);
    // Visited keys 1 to 5; keys 1 to 3 took the crowd's extra ageing.
    EXPECT_GT(items[1]->getAge(), 10);
    EXPECT_GT(items[3]->getAge(), 10);
    EXPECT_LT(items[4]->getAge(), 1);
    // These frames give about three more rounds over the items. A key in the crowd's share gains
    // over 10 s per visit, so its third visit passes the 30 s lifetime, while ordinary ageing
    // would remove nothing this early.
    frames(52 * 3);
    EXPECT_LT(weapons->count(), 52u);
}

TEST_F(WorldWeapons, AnItemThatFellOutOfTheMapIsRemoved) {
    Weapon* w = make(ItemType::Ak47, "7", cpv(0, -600));
    manager->addItem(w);
    frames(2);
    EXPECT_EQ(weapons->count(), 0u);
}

// The reach is a strict limit: 35 points away gives no offer, 20 points does. An offer already
// made is withdrawn as soon as the soldier is too fast, dead or too far away.
TEST_F(WorldWeapons, AWeaponWithinReachIsOfferedExceptToAFastOrDeadSoldier) {
    Weapon* w = make(ItemType::Ak47, "7", cpv(535, 500));
    manager->addItem(w);
    standAt(cpv(500, 500));
    frames(1);
    // Exactly 35 away: no offer.
    EXPECT_EQ(manager->getPickupCandidate(), nullptr);

    w->setPosition(eng::Point(520, 500));
    frames(1);
    EXPECT_EQ(manager->getPickupCandidate(), w);
    EXPECT_EQ(posts["WeaponCollisionBegan"], 1);

    // The space is not stepped, so the soldier stays 20 points from the weapon and only his speed
    // can withdraw the offer.
    cpBodySetVelocity(soldier->getBody(), cpv(250, 0));
    frames(1);
    EXPECT_EQ(manager->getPickupCandidate(), nullptr);
    cpBodySetVelocity(soldier->getBody(), cpvzero);
    soldier->setIsDead(true);
    frames(1);
    EXPECT_EQ(manager->getPickupCandidate(), nullptr);
    // He is revived before being moved 80 points from the weapon, so that distance alone explains
    // the missing offer.
    soldier->setIsDead(false);
    standAt(cpv(600, 500));
    frames(1);
    EXPECT_EQ(manager->getPickupCandidate(), nullptr);
}

TEST_F(WorldWeapons, TakingTheOfferedWeaponPutsItInTheHandAndOutOfTheWorld) {
    Weapon* w = make(ItemType::Ak47, "7", cpv(510, 500));
    manager->addItem(w);
    standAt(cpv(500, 500));
    frames(1);
    ASSERT_EQ(manager->getPickupCandidate(), w);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("WeaponPickUp",
                                                                          eng::String::create(""));
    // The hand receives the very object that lay in the world. Its removal is still announced
    // once, although the weapon lives on with the soldier.
    EXPECT_EQ(soldier->getPrimaryWeapon(), w);
    EXPECT_EQ(w->getPlayerID(), "7");
    EXPECT_FALSE(w->isInSpace());
    EXPECT_EQ(weapons->count(), 0u);
    EXPECT_EQ(manager->getPickupCandidate(), nullptr);
    EXPECT_EQ(posts["WeaponRemoved"], 1);
}

TEST_F(WorldWeapons, ASecondRifleOfTheHeldKindGivesItsSpareRoundsAndGoes) {
    Weapon* held = make(ItemType::Ak47);
    soldier->addWeapon(held);
    held->setAmmo(10);
    Weapon* loose = make(ItemType::Ak47, "7", cpv(510, 500));
    loose->setAmmo(30);
    manager->addItem(loose);
    standAt(cpv(500, 500));
    frames(1);
    // The 30 spare rounds join the 10 already held, and the emptied rifle leaves the world in the
    // same frame, without any pick-up request.
    EXPECT_EQ(held->getAmmo(), 40);
    EXPECT_EQ(weapons->count(), 0u);
    EXPECT_EQ(manager->getPickupCandidate(), nullptr);
}

TEST_F(WorldWeapons, ARifleOfTheHeldKindWithNoSpareRoundsKeepsItsClipInTheWorld) {
    Weapon* held = make(ItemType::Ak47);
    soldier->addWeapon(held);
    held->setAmmo(10);
    Weapon* loose = make(ItemType::Ak47, "7", cpv(510, 500));
    loose->setAmmo(0);
    // The count so far is the baseline, so the later check covers only what the frame itself
    // posts.
    const int removesBefore = posts["WeaponRemove"];
    const int clip = loose->getClip();
    // Without rounds in the clip, the later check that the clip is kept would prove nothing.
    ASSERT_GT(clip, 0);
    manager->addItem(loose);
    standAt(cpv(500, 500));
    frames(1);
    EXPECT_EQ(held->getAmmo(), 10);
    EXPECT_EQ(weapons->count(), 1u);
    EXPECT_EQ(loose->getClip(), clip);
    EXPECT_EQ(posts["WeaponRemove"], removesBefore);
    // Nor is it offered: the hand already holds its kind.
    EXPECT_EQ(manager->getPickupCandidate(), nullptr);
}

// The spare rounds move over as they do for a rifle, 20 + 30 = 50, but the pistol stays in the
// registry and is offered. Taking it with "YES" fills the second hand and leaves the first as it
// was.
TEST_F(WorldWeapons, ADualPistolOfTheHeldKindGivesRoundsButStaysForTheSecondHand) {
    Weapon* held = make(ItemType::Deagle);
    soldier->addWeapon(held);
    held->setAmmo(20);
    Weapon* loose = make(ItemType::Deagle, "7", cpv(510, 500));
    loose->setAmmo(30);
    manager->addItem(loose);
    standAt(cpv(500, 500));
    frames(1);
    EXPECT_EQ(held->getAmmo(), 50);
    EXPECT_EQ(weapons->count(), 1u);
    EXPECT_EQ(manager->getPickupCandidate(), loose);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("WeaponPickUp",
                                                                          eng::String::create("YES"));
    EXPECT_EQ(soldier->getDualWeapon(), loose);
    EXPECT_EQ(soldier->getPrimaryWeapon(), held);
}

// Ten ticks at rest still send ordinary updates. The eleventh sends one reliable update and takes
// the item out of the space and the broadcast list, while the registry keeps it, so it can still
// be found in the world.
TEST_F(WorldWeapons, ARestingItemStopsBeingSimulatedWithAReliableUpdate) {
    Weapon* w = make(ItemType::Ak47);
    manager->addItem(w);
    cpBodySetVelocity(w->getBody(), cpvzero);
    for (int tick = 0; tick < 10; ++tick) manager->updateWeaponsStep(kFrame);
    EXPECT_EQ(posts["WeaponUpdate"], 10);
    EXPECT_TRUE(w->isInSpace());
    manager->updateWeaponsStep(kFrame);
    EXPECT_EQ(posts["ReliableWeaponUpdate"], 1);
    EXPECT_FALSE(w->isInSpace());
    EXPECT_EQ(manager->getBroadcastItems()->count(), 0u);
    EXPECT_EQ(weapons->count(), 1u);
}

// With 598 frames run, about 9.97 s, nothing has appeared; at 602 frames, about 10.03 s, the
// weapon is there. It then blocks its point for five seconds. After its removal the period of 20 s
// applies: nothing at 19 s, a new weapon by 21 s.
TEST_F(WorldWeapons, ASpawnPointWaitsTenSecondsThenKeepsItsWeaponsPlace) {
    manager->addSpawnPoint(spawnObject("ak47,m16", "20"));
    frames(60 * 10 - 2);
    EXPECT_EQ(weapons->count(), 0u);
    frames(4);
    ASSERT_EQ(weapons->count(), 1u);
    auto* spawned = dynamic_cast<Weapon*>(weapons->objectAtIndex(0));
    EXPECT_TRUE(spawned->getType() == ItemType::Ak47 || spawned->getType() == ItemType::M16);
    EXPECT_FLOAT_EQ(spawned->getPositionX(), 300);
    frames(60 * 5);
    EXPECT_EQ(weapons->count(), 1u);
    // Taken away: the next one comes a period after the last visit that still found it.
    manager->removeItem(spawned);
    EXPECT_EQ(weapons->count(), 0u);
    frames(60 * 19);
    EXPECT_EQ(weapons->count(), 0u);
    frames(60 * 2);
    EXPECT_EQ(weapons->count(), 1u);
}

TEST_F(WorldWeapons, MapSpawnsNeverMakeALaunchersRound) {
    manager->addSpawnPoint(spawnObject("rocket,saw,mortar,nonsense"));
    // Thirty seconds is three times the first wait, so an empty registry means that none of the
    // four listed names produced an item, not that the point was still waiting.
    frames(60 * 30);
    EXPECT_EQ(weapons->count(), 0u);
    for (int i = 0; i < 400; ++i) {
        eng::RefPtr<Weapon> w(manager->getRandomWeapon());
        // A draw may yield nothing, so null is accepted; the reference releases each drawn weapon
        // before the next draw.
        if (w) {
            EXPECT_FALSE(WeaponFactory::isLauncherMunition(w->getType())) << toInt(w->getType());
        }
    }
}

TEST_F(WorldWeapons, InAFlagMatchAFlagIsOfferedOnlyToTheTeamThatScoresWithIt) {
    // This mode switch is global and is turned off again after the loop. The loop uses only
    // expectations that do not leave the test, so that line is reached even when a case fails.
    CTF_MODE = true;
    struct Case {
        int team;
        bool offered;
    };
    const Case cases[] = {{3, true}, {1, false}, {0, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        Weapon* flag = make(ItemType::FlagBlue, "7", cpv(520, 500));
        manager->addItem(flag);
        soldier->setTeamId(c.team);
        standAt(cpv(500, 500));
        frames(1);
        EXPECT_EQ(manager->getPickupCandidate() == flag, c.offered);
        // The flag is removed and one frame run before the next team's turn, so that neither the
        // old flag nor its offer carries over.
        manager->removeItem(flag);
        frames(1);
    }
    CTF_MODE = false;
}

TEST_F(WorldWeapons, AnItemRemovedDuringTheStepIsHiddenSkippedAndLetGoOnceTheStepIsOver) {
    eng::RefPtr<Weapon> a(make(ItemType::Ak47));
    eng::RefPtr<Weapon> b(make(ItemType::M16));
    eng::RefPtr<Weapon> c(make(ItemType::Uzi));
    for (Weapon* w : {a.get(), b.get(), c.get()}) manager->addItem(w);
    // Counted after the items were added, so the references of the registry and the broadcast list
    // are already included.
    const unsigned int aBefore = a->getReferenceCount();
    std::vector<std::string> updated;
    unsigned int aDuring = 0;
    unsigned int cHeld = 0;
    // The broadcast of "b" takes "c" (not yet broadcast) out of the world.
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(
        &updated, "WeaponUpdate", [&](eng::Ref* o) {
            auto* item = dynamic_cast<Weapon*>(o);
            updated.push_back(item->getUUID());
            // Only the broadcast of "b" triggers the removal, so "a" has had its turn and "c" has
            // not.
            if (item != b.get()) return;
            eng::NotificationCenter::sharedNotificationCenter()->postNotification(
                "PeerWeaponRemoved", eng::String::create(c->getUUID()));
            EXPECT_EQ(weapons->objectForKey(c->getUUID()), nullptr) << "a lookup no longer finds it";
            EXPECT_EQ(weapons->count(), 2u);
            aDuring = a->getReferenceCount();
        });
    {
        // The holds live in this vector, and the end of the block releases them. Until then a
        // removed item is hidden from lookup and count, but its references stay, which keeps the
        // lists steady while they are being walked.
        std::vector<RemovalMarks::Hold> step;
        manager->holdRemovals(step);
        manager->updateWeaponsStep(kFrame);
        EXPECT_EQ(aDuring, aBefore) << "the walk holds no copy of the items";
        // Read while the holds still exist: "c" is already hidden, yet the registry and the
        // broadcast list have not released it. Once the block ends the count must be exactly two
        // lower.
        cHeld = c->getReferenceCount();
    }
    // The observer refers to local variables of this test, so it is removed before they go out of
    // scope. It is registered under its own key, which leaves the fixture's counters in place.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&updated);
    EXPECT_EQ(updated, (std::vector<std::string>{a->getUUID(), b->getUUID()}))
        << "c, removed before its turn, is not broadcast";
    EXPECT_EQ(c->getReferenceCount(), cHeld - 2)
        << "the registry and the broadcast let go once the step is over";
    EXPECT_EQ(manager->getBroadcastItems()->count(), 2u);
    EXPECT_EQ(weapons->count(), 2u);
}
