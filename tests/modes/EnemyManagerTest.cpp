// The enemy manager's pools, ids, spawning, destruction and scoring, its
// damage and explosion rules, and a co-op follower's copies fed by the
// leader's notifications, in a match's physics space.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/HumanoidDrone.h"
#include "modes/WormDrone.h"
#include "shell/NotificationPayloads.h"
#include "shell/Random.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierView.h"
#include "weapons/DamageReport.h"
#include "weapons/Weapon.h"
#include "world/CollisionType.h"
#include "world/DroneGlobals.h"
#include "world/ExplosionRecord.h"
#include "world/WorldGlobals.h"
#include "world/match/Match.h"

namespace {

// Drives an enemy manager through direct calls and through posted notifications, then checks what
// it posts back and what its pools hold. The fixture builds the match, a host soldier and the
// manager, and its observers turn the manager's posts into vectors that the tests read. Damage,
// explosions, remote spawns and remote positions enter as notifications, and their effects are
// read as soon as the post returns. The leader's side advances with updateStep, where drones at 0
// HP die; a follower's side advances with updateRemoteStep, where they do not. The tables
// activeEnemies and allEnemies are globals shared with the manager, so the manager must be gone
// before the match is.
constexpr float kFrame = 1.0f / 60;

// Shared setting for the tests. The vectors grow from SetUp onwards, so a test that counts posts
// after some action clears posts first; otherwise the thirteen EnemyAdded entries from
// initEnemies, and its own spawns, are still in there.
class EnemyManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        // A fixed seed makes the draws repeat from run to run, among them the robots' random guns.
        Random::seed(11);
        // The match comes before the manager because initEnemies already puts the robots' views
        // into worldLayer and parks bodies that belong in the match's physics space.
        match = std::make_unique<Match>();
        match->createLayers();
        match->createPhysics();
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        // These observers must be in place before initEnemies runs, since the EnemyAdded posts are
        // sent during that call and the numbering test reads them.
        for (const char* name :
             {"EnemyAdded", "SpawnEnemy", "ExplosionND", "SendEnemyDestroy", "WeaponCreate"})
            centre->addObserver(this, name, [this, name](eng::Ref* o) {
                // The payload's text is either the string itself or the first entry of an array.
                // With neither, the text stays empty and the entry ends at the colon. A spawn of
                // the ninth drone is kept as "SpawnEnemy:enemy9".
                std::string text;
                if (auto* s = dynamic_cast<eng::String*>(o)) text = s->getCString();
                if (auto* a = dynamic_cast<eng::Array*>(o); a && a->count() > 0)
                    if (auto* s = a->objectAt<eng::String>(0)) text = s->getCString();
                posts.push_back(std::string(name) + ":" + text);
                // A two-entry array with an integer in second place is taken as id and gun type,
                // whichever of the five names it came under. Shorter or longer arrays add nothing
                // to spawnTypes.
                if (auto* a = dynamic_cast<eng::Array*>(o); a && a->count() == 2)
                    if (auto* type = a->objectAt<eng::Integer>(1)) spawnTypes.push_back(type->getValue());
            });
        // The reference keeps the reported object alive after the post, so a test can still
        // compare it with the robot's soldier.
        centre->addObserver(this, "PeerPlayerDead", [this](eng::Ref* o) { dead.emplace_back(o); });
        // Payloads that do not parse as a kill are dropped here, so a malformed score shows up as
        // a missing entry in kills.
        centre->addObserver(this, "PlayerScored", [this](eng::Ref* o) {
            if (auto kill = ScoredKill::fromArray(o)) kills.push_back(*kill);
        });
        // The host soldier's id decides whose kills earn points on this device: shots by "p1"
        // count as local, those by "p7" as somebody else's. The fixture's reference owns the
        // soldier and hostSoldier is just set to its address.
        local = SoldierHostController::create();
        local->setPeerID("p1");
        hostSoldier = local.get();
        manager = std::make_unique<EnemyManager>();
        manager->initEnemies();
    }
    // Takes things down in the reverse of their dependence. Observers go first, as their callbacks
    // capture this fixture; then the manager, whose drones live in the match; then the global
    // pointer before the soldier it points to. The pool is cleared again after the director is
    // purged to release whatever the purge itself left in it.
    void TearDown() override {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        dead.clear();
        manager.reset();
        hostSoldier = nullptr;
        local = nullptr;
        match.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
    }
    // Delivery is synchronous: the observers have run by the time this returns, which is why the
    // tests can check HP or pools on the very next line.
    static void post(const char* name, eng::Ref* payload) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
    }
    // Reports a hit the way the manager hears of it, without touching the drone. The ammo type 5
    // is arbitrary but fixed, and the scoring test expects to find it again in the kill.
    static void damage(const std::string& victim, int amount, const std::string& shooter) {
        DamageReport report;
        report.damage = amount;
        report.victim = victim;
        report.shooter = shooter;
        report.ammoType = 5;
        post("PlayerDamaged", report.toArray());
    }
    // Builds the eleven-entry position payload: id, x, y, two more floats, the number of bullets
    // to fire, then velocity x and y, stick x and y, and thrust. The order and the split between
    // Float and Integer entries matter, because the receiver reads them by place. Here the
    // velocity is (1, 2) and three bullets are due.
    static eng::Array* positionUpdate(const std::string& id, cpVect at) {
        auto* a = eng::Array::create();
        a->addObject(eng::String::create(id));
        for (float v : {static_cast<float>(at.x), static_cast<float>(at.y), 0.0f, 45.0f})
            a->addObject(eng::Float::create(v));
        a->addObject(eng::Integer::create(3));
        for (float v : {1.0f, 2.0f, 0.0f, 0.0f, 0.0f}) a->addObject(eng::Float::create(v));
        return a;
    }
    // Counts the posts that begin with the prefix; rfind from position 0 can match nowhere but at
    // the start. A bare name counts a notification for all drones, while
    // "SendEnemyDestroy:enemy14" narrows it to one. An id cut short, such as "enemy1", would also
    // match enemy10 to enemy14.
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& p : posts) n += p.rfind(prefix, 0) == 0;
        return n;
    }

    std::unique_ptr<Match> match;
    eng::RefPtr<SoldierHostController> local;
    std::unique_ptr<EnemyManager> manager;
    // Entries stand in order of arrival, so comparing the whole vector also checks the order of
    // the posts.
    std::vector<std::string> posts;
    std::vector<ScoredKill> kills;
    std::vector<int> spawnTypes;
    std::vector<eng::RefPtr<eng::Ref>> dead;
};

// Ids must come out the same on every device, since notifications name a drone by its id alone.
// Three worms take 2 to 4, five hawks 5 to 9 and five robots 10 to 14, thirteen in all.
TEST_F(EnemyManagerTest, DronesAreNumberedInAFixedOrderFromTwo) {
    std::vector<std::string> expected;
    for (int n = 2; n <= 14; ++n) expected.push_back("EnemyAdded:enemy" + std::to_string(n));
    EXPECT_EQ(posts, expected);
    EXPECT_EQ(allEnemies->count(), 13u);
    EXPECT_EQ(activeEnemies->count(), 0u);
    // Worms first, then hawks, then robots.
    for (int n = 2; n <= 14; ++n) {
        const std::string id = "enemy" + std::to_string(n);
        // The typed lookup gives null for a drone of another kind, so each id is checked both for
        // being the right kind and for not being the other two.
        EXPECT_EQ(allEnemies->objectAs<WormDrone>(id) != nullptr, n <= 4) << id;
        EXPECT_EQ(allEnemies->objectAs<HawkDrone>(id) != nullptr, n >= 5 && n <= 9) << id;
        EXPECT_EQ(allEnemies->objectAs<HumanoidDrone>(id) != nullptr, n >= 10) << id;
    }
    // A parked robot: its view in the world layer, hidden; its soldier untouchable and far away.
    auto* robot = allEnemies->objectAs<HumanoidDrone>("enemy12");
    EXPECT_EQ(robot->getView()->getParent(), worldLayer);
    EXPECT_FALSE(robot->getView()->getIsVisible());
    EXPECT_EQ(robot->getSoldier()->getCollision(), 0);
    EXPECT_EQ(robot->getBodyPosition().y, 100000);
    EXPECT_EQ(robot->getSoldier()->getPeerID(), "enemy12");
    // Parked: hidden, untouchable, far above the map.
    auto* hawk = allEnemies->objectAs<HawkDrone>("enemy5");
    EXPECT_FALSE(hawk->isVisible());
    EXPECT_EQ(cpShapeGetCollisionType(hawk->getShape()), 0u);
    EXPECT_EQ(hawk->getBodyPosition().y, 100000);
    // The next match's manager starts again at 2.
    manager.reset();
    EXPECT_EQ(allEnemies, nullptr);
    // Without this clear, the front entry would still be the first manager's enemy2 and the check
    // below would pass whatever the second manager did.
    posts.clear();
    manager = std::make_unique<EnemyManager>();
    manager->initEnemies();
    EXPECT_EQ(posts.front(), "EnemyAdded:enemy2");
}

// The idle pool works as a stack. The hawks are parked in the order enemy5 to enemy9, so enemy9
// leaves first, then enemy8 and enemy7.
TEST_F(EnemyManagerTest, TheDroneParkedLastIsHandedOutFirstUpToThePoolSize) {
    posts.clear();
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(manager->addHawkDrone(cpv(100.0 * i, 500))->getPeerID());
    EXPECT_EQ(ids, (std::vector<std::string>{"enemy9", "enemy8", "enemy7"}));
    EXPECT_EQ(posts,
              (std::vector<std::string>{"SpawnEnemy:enemy9", "SpawnEnemy:enemy8", "SpawnEnemy:enemy7"}));
    auto* hawk = manager->getActiveHawks()->objectAs<HawkDrone>("enemy8");
    EXPECT_EQ(hawk->getHP(), HawkDrone::kHP);
    EXPECT_EQ(cpShapeGetCollisionType(hawk->getShape()), static_cast<cpCollisionType>(577));
    EXPECT_EQ(hawk->getBodyPosition().x, 100);
    // Destroying enemy8 puts it on top of the idle enemy5 and enemy6, so it comes back at once.
    // The two spawns after it use up the rest, and the sixth request for a hawk gets null and
    // posts nothing.
    manager->destroyHawk(hawk);
    EXPECT_EQ(manager->addHawkDrone(cpvzero)->getPeerID(), "enemy8");
    manager->addHawkDrone(cpvzero);
    manager->addHawkDrone(cpvzero);
    posts.clear();
    EXPECT_EQ(manager->addHawkDrone(cpvzero), nullptr);
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(activeEnemies->count(), 5u);
    // A worm spawns with its gravity and HP.
    WormDrone* worm = manager->addWormDrone(cpv(0, 800));
    EXPECT_EQ(worm->getPeerID(), "enemy4");
    EXPECT_EQ(worm->getBodyGravityVector().y, -200);
    EXPECT_EQ(worm->getHP(), WormDrone::kHP);
}

TEST_F(EnemyManagerTest, ParkingEveryHawkLeavesThePoolsAsParkingThemOneByOne) {
    // The idle pool's order decides which hawk is handed out next.
    std::vector<std::string> idle[2];
    for (int way = 0; way < 2; ++way) {
        // Both passes start from a new manager with three hawks in play and two idle, so any
        // difference in the final order comes from the way of parking.
        manager = std::make_unique<EnemyManager>();
        manager->initEnemies();
        for (int i = 0; i < 3; ++i) manager->addHawkDrone(cpv(100.0 * i, 500));
        eng::Dictionary* active = manager->getActiveHawks();
        if (way == 0) {
            manager->removeAllHawkDrones();
        } else {
            std::vector<std::string> ids;
            // The ids are copied out first because removeHawkDrone takes entries out of the very
            // dictionary being indexed, which would shift the ones still to come.
            for (std::size_t i = 0; i < active->count(); ++i) ids.push_back(active->textKeyAt(i));
            for (const std::string& id : ids) manager->removeHawkDrone(id);
        }
        EXPECT_EQ(active->count(), 0u);
        EXPECT_EQ(activeEnemies->count(), 0u);
        for (std::size_t i = 0; i < manager->getIdleHawks()->count(); ++i)
            idle[way].push_back(manager->getIdleHawks()->textKeyAt(i));
    }
    EXPECT_EQ(idle[0], idle[1]);
    // Equal lists alone could both be short; the size shows that all five hawks came back.
    EXPECT_EQ(idle[0].size(), static_cast<std::size_t>(EnemyManager::kHawks));
}

// A drone parked while its pool is walked leaves every lookup at once: the
// walk skips it, the round robins and counts leave it out, and it waits in
// the idle pool, the next to be handed out.
TEST_F(EnemyManagerTest, DronesParkedDuringAWalkLeaveEveryLookupAtOnceAndTheWalkSkipsThem) {
    HawkDrone* first = manager->addHawkDrone(cpv(0, 500));
    HawkDrone* second = manager->addHawkDrone(cpv(100, 500));
    HawkDrone* third = manager->addHawkDrone(cpv(200, 500));
    std::vector<HawkDrone*> visited;
    manager->eachActiveHawk([&](HawkDrone* hawk) {
        visited.push_back(hawk);
        // The parking happens during the first visit alone. Later visits are just recorded, which
        // shows where the walk goes afterwards.
        if (hawk != first) return;
        // One ahead of the walk and the one under it.
        manager->removeHawkDrone(second->getPeerID());
        // The order of the two removals matters: the first hawk is parked last, so it is the one
        // that addHawkDrone hands back further down.
        manager->removeHawkDrone(first->getPeerID());
        for (HawkDrone* parked : {first, second}) {
            SCOPED_TRACE(parked->getPeerID());
            const std::string id = parked->getPeerID();
            EXPECT_EQ(manager->getActiveHawks()->objectForKey(id), nullptr);
            EXPECT_EQ(activeEnemies->objectForKey(id), nullptr);
            EXPECT_EQ(manager->getIdleHawks()->objectForKey(id), parked);
            EXPECT_EQ(allEnemies->objectForKey(id), parked);
            EXPECT_FALSE(parked->isActive());
            EXPECT_EQ(parked->getBodyPosition().y, 100000);
        }
        EXPECT_EQ(manager->getActiveHawks()->count(), 1u);
        EXPECT_EQ(activeEnemies->count(), 1u);
        // The third hawk is the one drone left in play, so both round robins must land on it
        // wherever their position stood before.
        EXPECT_EQ(manager->getNextHawk(), third);
        EXPECT_EQ(manager->getNextEnemy(), third);
        // Back into play during the walk: the one parked last, active again at once.
        EXPECT_EQ(manager->addHawkDrone(cpv(300, 500)), first);
        EXPECT_EQ(manager->getActiveHawks()->objectForKey(first->getPeerID()), first);
        EXPECT_EQ(manager->getIdleHawks()->objectForKey(first->getPeerID()), nullptr);
    });
    // The second hawk was parked before its turn and is skipped. The first is back in play by now,
    // yet the walk that was already running does not visit it again.
    EXPECT_EQ(visited, (std::vector<HawkDrone*>{first, third}));
    EXPECT_EQ(manager->getActiveHawks()->count(), 2u);
    EXPECT_EQ(manager->getIdleHawks()->count(), 3u);

    // A death in the step whose score parks the other hawks and a worm: the
    // step goes on over what is left, and everything is where it should be after.
    WormDrone* worm = manager->addWormDrone(cpv(0, 800));
    // Setting HP directly is enough for a scored death on the next step, even with no damage
    // report. That differs from killAllEnemies, whose victims score nothing.
    first->setHP(0);
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // The address of this local serves as the observer's key, so removing it later leaves the
    // fixture's own PlayerScored observer, which fills kills, in place.
    int parker = 0;
    centre->addObserver(&parker, "PlayerScored", [&](eng::Ref*) {
        manager->removeAllHawkDrones();
        manager->removeWormDrone(worm->getPeerID());
    });
    posts.clear();
    manager->updateStep(kFrame);
    centre->removeAllObservers(&parker);
    // One destroy and one kill, though three drones leave play: the third hawk and the worm are
    // parked by the observer, and parking is neither announced nor scored as a death.
    EXPECT_EQ(count("SendEnemyDestroy"), 1u);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(activeEnemies->count(), 0u);
    EXPECT_EQ(manager->getIdleHawks()->count(), static_cast<std::size_t>(EnemyManager::kHawks));
    EXPECT_EQ(manager->getIdleWorms()->count(), static_cast<std::size_t>(EnemyManager::kWorms));
    EXPECT_EQ(allEnemies->count(), 13u);
    EXPECT_EQ(manager->getNextEnemy(), nullptr);
}

TEST_F(EnemyManagerTest, ADroneAtZeroHPDiesOnTheNextStepAndScoresOnlyForTheLocalPlayer) {
    HawkDrone* mine = manager->addHawkDrone(cpv(0, 500));
    HawkDrone* theirs = manager->addHawkDrone(cpv(300, 500));
    damage(mine->getPeerID(), 50, "p1");
    damage(theirs->getPeerID(), 60, "p7");
    EXPECT_EQ(mine->getHP(), 0);
    posts.clear();
    manager->updateStep(kFrame);
    ASSERT_EQ(kills.size(), 2u);
    // Pool order: enemy9 entered play before enemy8.
    EXPECT_EQ(kills[0].killerId, "p1");
    EXPECT_EQ(kills[0].points, EnemyManager::kHawkPoints);
    // The victim is the bare word "enemy", not the drone's numbered id, so a kill entry cannot
    // tell which drone died.
    EXPECT_EQ(kills[0].victimId, "enemy");
    EXPECT_EQ(kills[0].ammoType, 5);
    EXPECT_EQ(kills[1].killerId, "p7");
    EXPECT_EQ(kills[1].points, 0) << "the kill counts for p7, the points stay with their device";
    EXPECT_EQ(count("ExplosionND"), 2u);
    EXPECT_EQ(count("SendEnemyDestroy"), 2u);
    EXPECT_EQ(manager->getActiveHawks()->count(), 0u);
    EXPECT_EQ(manager->getIdleHawks()->count(), 5u);
    // killAllEnemies only sets HP: the next step destroys.
    manager->addWormDrone(cpv(0, 800));
    manager->killAllEnemies();
    EXPECT_EQ(manager->getActiveWorms()->count(), 1u);
    manager->updateStep(kFrame);
    EXPECT_EQ(manager->getActiveWorms()->count(), 0u);
}

TEST_F(EnemyManagerTest, ExplosionsHurtActiveDronesByDistance) {
    HawkDrone* centre = manager->addHawkDrone(cpv(0, 1000));
    HawkDrone* near = manager->addHawkDrone(cpv(124, 1000));
    HawkDrone* edge = manager->addHawkDrone(cpv(125, 1000));
    // Raised HP lets the loss show in full. A hit of 50 already brings a hawk to 0, so with normal
    // HP a blast of 125 and a smaller one could look alike.
    centre->setHP(500);
    near->setHP(500);
    edge->setHP(500);
    // The three spawns took enemy9, enemy8 and enemy7, so enemy5 is still idle and stands for the
    // parked drones that a blast must leave alone.
    auto* parked = manager->getIdleHawks()->objectAs<HawkDrone>("enemy5");
    const int parkedHP = parked->getHP();
    ExplosionRecord record;
    record.centre = cpv(0, 1000);
    record.type = 17;
    record.owner = "p1";
    post("Explosive", record.toArray());
    EXPECT_EQ(centre->getHP(), 500 - 125);
    // The damage does not fade to zero at the rim: it is 125 at the centre, still 25 at a distance
    // of 124, and nothing at 125. The outer limit itself is therefore out of reach.
    EXPECT_EQ(near->getHP(), 500 - 25);
    EXPECT_EQ(edge->getHP(), 500);
    EXPECT_EQ(parked->getHP(), parkedHP);
    // The blast's owner and type are stored on the drone, just as a shot's are, so a later death
    // can be credited to them.
    EXPECT_EQ(centre->getDamagePeerId(), "p1");
    EXPECT_EQ(centre->getDamageAmmoType(), 17);
}

TEST_F(EnemyManagerTest, BadDamageAndUnknownDronesChangeNothing) {
    HawkDrone* hawk = manager->addHawkDrone(cpv(0, 500));
    damage(hawk->getPeerID(), -40, "p7");
    EXPECT_EQ(hawk->getHP(), HawkDrone::kHP) << "damage never heals";
    // A refused report leaves no trace of its shooter either; "0" is what the drone holds while
    // nobody has hurt it.
    EXPECT_EQ(hawk->getDamagePeerId(), "0");
    // Ids out of range or not drones.
    posts.clear();
    damage("enemy99", 10, "p7");
    post("EnemySpawned", [] {
        auto* a = eng::Array::create();
        a->addObject(eng::String::create("enemy99"));
        a->addObject(eng::Integer::create(0));
        return a;
    }());
    post("EnemyDestroyed", eng::String::create("enemy99"));
    post("EnemyDestroyed", eng::String::create("enemy5"));  // parked, not active
    post("EnemyPositionUpdated", positionUpdate("enemy99", cpv(5, 5)));
    // An empty payload has no id to read, so the handler has to check the size before it takes an
    // entry.
    post("EnemyPositionUpdated", eng::Array::create());
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(activeEnemies->count(), 1u);
}

TEST_F(EnemyManagerTest, AFollowersCopiesMoveAndDieByTheLeadersNotifications) {
    // Updates before the spawn are kept and take effect once it is in play.
    post("EnemyPositionUpdated", positionUpdate("enemy6", cpv(400, 700)));
    // The notice picks the drone by id. enemy6 is not the top of the idle pool, where enemy9
    // waits, so a follower must take the named drone to stay in step with the leader.
    auto* spawn = eng::Array::create();
    spawn->addObject(eng::String::create("enemy6"));
    spawn->addObject(eng::Integer::create(0));
    posts.clear();
    post("EnemySpawned", spawn);
    EXPECT_TRUE(posts.empty()) << "a follower's spawn is silent";
    auto* hawk = manager->getActiveHawks()->objectAs<HawkDrone>("enemy6");
    ASSERT_NE(hawk, nullptr);
    // From the parking position, about 12 % of the way each frame.
    for (int i = 0; i < 120; ++i) manager->updateRemoteStep(kFrame);
    // At 12 % a frame, 0.88 to the power of 120 leaves about 0.0000002 of the way. From a height
    // of 100000 down to 700 that is roughly 0.02, well inside the limit of 1.
    EXPECT_LT(cpvdist(hawk->getBodyPosition(), cpv(400, 700)), 1.0);
    EXPECT_EQ(hawk->getBodyVelocity().x, 1);
    EXPECT_EQ(hawk->getWeapon()->getBulletsToFire(), 3);
    // A copy at 0 HP does not die by itself.
    hawk->setHP(0);
    manager->updateRemoteStep(kFrame);
    EXPECT_EQ(manager->getActiveHawks()->count(), 1u);
    post("EnemyDestroyed", eng::String::create("enemy6"));
    EXPECT_EQ(manager->getActiveHawks()->count(), 0u);
    EXPECT_EQ(count("ExplosionND"), 1u);
    // The follower shows the blast but sends no destroy notice of its own, as it is acting on one
    // that it received.
    EXPECT_EQ(count("SendEnemyDestroy"), 0u);
}

// The position moves on before it is read. With one hawk it wraps back to that hawk each time;
// once there are three, the next calls give the second, the third and then the first. An empty
// pool gives null.
TEST_F(EnemyManagerTest, RoundRobinStartsAtTheSecondEntry) {
    EXPECT_EQ(manager->getNextHawk(), nullptr);
    HawkDrone* first = manager->addHawkDrone(cpvzero);
    EXPECT_EQ(manager->getNextHawk(), first);
    EXPECT_EQ(manager->getNextHawk(), first);
    HawkDrone* second = manager->addHawkDrone(cpvzero);
    HawkDrone* third = manager->addHawkDrone(cpvzero);
    EXPECT_EQ(manager->getNextHawk(), second);
    EXPECT_EQ(manager->getNextHawk(), third);
    EXPECT_EQ(manager->getNextHawk(), first);
}

namespace {
// Payload of a leader's spawn notice: the drone's id, then the type of its gun.
eng::Array* spawnNotice(const std::string& id, int type) {
    auto* a = eng::Array::create();
    a->addObject(eng::String::create(id));
    a->addObject(eng::Integer::create(type));
    return a;
}
}  // namespace

TEST_F(EnemyManagerTest, RobotsSpawnWithARandomPrimaryWhoseKindTheSpawnCarries) {
    posts.clear();
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        HumanoidDrone* robot = manager->addHumanoidDrone(cpv(100.0 * i, 900));
        ASSERT_NE(robot, nullptr);
        ids.push_back(robot->getPeerID());
        Weapon* gun = robot->getWeapon();
        ASSERT_NE(gun, nullptr);
        EXPECT_GE(toInt(gun->getAmmoType()), toInt(ItemType::Deagle));
        EXPECT_LE(toInt(gun->getAmmoType()), toInt(ItemType::Smaw));
        // The type sent with the spawn must match the gun really drawn, because it is all a
        // follower has to arm its copy with.
        EXPECT_EQ(spawnTypes.back(), toInt(gun->getAmmoType()));
        EXPECT_EQ(gun->getPlayerID(), robot->getPeerID());
        EXPECT_TRUE(robot->getView()->getIsVisible());
        EXPECT_EQ(robot->getSoldier()->getCollision(), kCollisionDrone);
        EXPECT_EQ(robot->getHP(), HumanoidDrone::kHP);
        EXPECT_EQ(robot->getBodyPosition().x, 100.0 * i);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"enemy14", "enemy13", "enemy12"}));
    // The robots entered play as 14, 13, 12, and the first call of the round robin gives the
    // second of them.
    EXPECT_EQ(manager->getNextHumanoid()->getPeerID(), "enemy13");
}

TEST_F(EnemyManagerTest, PoolsOfAllThreeKindsStopAtTheirSizeAndReuseTheDroneParkedLast) {
    // Lets one loop body run over the three pools. The casts inside destroy hold because each
    // entry is handed only drones that its own add returned.
    struct Kind {
        const char* name;
        std::function<Enemy*()> add;
        std::function<void(Enemy*)> destroy;
        size_t size;
    };
    const Kind kinds[] = {
        {"hawk", [&] { return manager->addHawkDrone(cpv(0, 900)); },
         [&](Enemy* d) { manager->destroyHawk(static_cast<HawkDrone*>(d)); }, 5},
        {"worm", [&] { return manager->addWormDrone(cpv(0, 900)); },
         [&](Enemy* d) { manager->destroyWorm(static_cast<WormDrone*>(d)); }, 3},
        {"robot", [&] { return manager->addHumanoidDrone(cpv(0, 900)); },
         [&](Enemy* d) { manager->destroyHumanoid(static_cast<HumanoidDrone*>(d)); }, 5},
    };
    // Each kind is left with its pool fully in play, so the shared table grows from 5 to 8 to 13
    // over the three rounds.
    size_t inPlay = 0;
    for (const Kind& kind : kinds) {
        std::vector<Enemy*> spawned;
        for (size_t i = 0; i < kind.size; ++i) spawned.push_back(kind.add());
        for (Enemy* d : spawned) EXPECT_NE(d, nullptr) << kind.name;
        inPlay += kind.size;
        const size_t before = posts.size();
        EXPECT_EQ(kind.add(), nullptr) << kind.name;
        EXPECT_EQ(posts.size(), before) << kind.name << ": an empty pool posts nothing";
        // The one destroyed is the next one handed out.
        Enemy* second = spawned[1];
        // The id is copied before the drone is destroyed, to be compared with the one handed out
        // next.
        const std::string id = second->getPeerID();
        kind.destroy(second);
        EXPECT_EQ(activeEnemies->count(), inPlay - 1) << kind.name;
        Enemy* again = kind.add();
        ASSERT_NE(again, nullptr) << kind.name;
        EXPECT_EQ(again->getPeerID(), id) << kind.name;
        EXPECT_EQ(activeEnemies->count(), inPlay) << kind.name;
    }
    EXPECT_EQ(activeEnemies->count(), 13u);
    EXPECT_EQ(allEnemies->count(), 13u);
}

TEST_F(EnemyManagerTest, ADeadRobotBlastsScoresAndLeavesItsGunForThePlayers) {
    HumanoidDrone* robot = manager->addHumanoidDrone(cpv(200, 900));
    // This extra reference keeps the gun alive once the robot lets go of it, so its cleared fire
    // delegate can be checked after the death.
    eng::RefPtr<Weapon> gun(robot->getWeapon());
    damage(robot->getPeerID(), 150, "p1");
    posts.clear();
    manager->updateStep(kFrame);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].killerId, "p1");
    EXPECT_EQ(kills[0].points, EnemyManager::kHumanoidPoints);
    EXPECT_EQ(count("ExplosionND"), 1u);
    EXPECT_EQ(count("SendEnemyDestroy:enemy14"), 1u);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0].get(), robot->getSoldier());
    EXPECT_EQ(count("WeaponCreate"), 1u);
    EXPECT_EQ(robot->getWeapon(), nullptr);
    EXPECT_EQ(gun->getFireDelegate(), nullptr);
    EXPECT_FALSE(robot->getView()->getIsVisible());
    EXPECT_EQ(robot->getBodyPosition().y, 100000);
    EXPECT_EQ(manager->getIdleHumanoids()->count(), 5u);
    // Back in play: alive, shown, with a new gun.
    HumanoidDrone* again = manager->addHumanoidDrone(cpv(0, 900));
    EXPECT_EQ(again, robot);
    EXPECT_FALSE(again->getSoldier()->isDead());
    EXPECT_NE(again->getWeapon(), nullptr);
}

TEST_F(EnemyManagerTest, DronesClearedByARetryBlastButScoreAndDropNothing) {
    HumanoidDrone* robot = manager->addHumanoidDrone(cpv(200, 900));
    manager->addHawkDrone(cpv(0, 900));
    manager->addWormDrone(cpv(400, 900));
    // A real shooter is on record before the clearing, so the empty kills below show that
    // killAllEnemies overrides even credit that was already earned.
    damage(robot->getPeerID(), 20, "p1");
    posts.clear();
    manager->killAllEnemies();
    manager->updateStep(kFrame);
    EXPECT_EQ(activeEnemies->count(), 0u);
    EXPECT_EQ(count("ExplosionND"), 3u);
    EXPECT_EQ(count("SendEnemyDestroy"), 3u);
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(count("WeaponCreate"), 0u);
    // The next round's kills count again.
    HumanoidDrone* next = manager->addHumanoidDrone(cpv(200, 900));
    // This is the same robot again, since it was parked last in its pool. Whatever kept its
    // cleared death from scoring must not survive the respawn.
    damage(next->getPeerID(), 150, "p1");
    manager->updateStep(kFrame);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].points, EnemyManager::kHumanoidPoints);
    EXPECT_EQ(count("WeaponCreate"), 1u);
}

TEST_F(EnemyManagerTest, AFollowersRobotHoldsOnlyAGunTheLeaderCouldHaveDrawn) {
    struct Case {
        int type;
        bool armed;
    };
    // Deagle and Smaw are the two ends of the range the leader draws from. The refused values are
    // items that are not drawn as primaries, and numbers that must not be turned into a gun: 0, 99
    // and a negative one.
    const Case cases[] = {{toInt(ItemType::Ak47), true},
                          {toInt(ItemType::Deagle), true},
                          {toInt(ItemType::Smaw), true},
                          {0, false},
                          {toInt(ItemType::FragNade), false},
                          {toInt(ItemType::RiotShield), false},
                          {toInt(ItemType::BoostTank), false},
                          {99, false},
                          {-4, false}};
    for (const Case& c : cases) {
        post("EnemySpawned", spawnNotice("enemy11", c.type));
        auto* robot = manager->getActiveHumanoids()->objectAs<HumanoidDrone>("enemy11");
        // A refused gun type does not refuse the spawn: the robot still enters play, unarmed.
        ASSERT_NE(robot, nullptr) << c.type;
        Weapon* gun = robot->getWeapon();
        EXPECT_EQ(gun != nullptr, c.armed) << c.type;
        if (gun) {
            EXPECT_EQ(toInt(gun->getAmmoType()), c.type);
        }
        // Parking the copy is also what lets the next case spawn enemy11 afresh.
        post("EnemyDestroyed", eng::String::create("enemy11"));
        EXPECT_EQ(robot->getWeapon(), nullptr) << "a copy's gun is discarded";
    }
    EXPECT_EQ(count("WeaponCreate"), 0u) << "the leader's dropped gun arrives as a world item";
    EXPECT_EQ(count("SpawnEnemy"), 0u);
}

TEST_F(EnemyManagerTest, AFollowersRobotTakesTheLeadersAimStickThrustAndShots) {
    post("EnemySpawned", spawnNotice("enemy10", toInt(ItemType::Uzi)));
    auto* robot = manager->getActiveHumanoids()->objectAs<HumanoidDrone>("enemy10");
    ASSERT_NE(robot, nullptr);
    auto* update = eng::Array::create();
    update->addObject(eng::String::create("enemy10"));
    for (float v : {300.0f, 900.0f, 0.1f, 45.0f}) update->addObject(eng::Float::create(v));
    update->addObject(eng::Integer::create(4));
    for (float v : {2.0f, 3.0f, 0.5f, -0.25f, 0.75f}) update->addObject(eng::Float::create(v));
    post("EnemyPositionUpdated", update);
    SoldierAIController* soldier = robot->getSoldier();
    // Thrust, stick and bullets are in force as soon as the update is posted, before any step; the
    // position is what needs the frames below to catch up.
    EXPECT_FLOAT_EQ(soldier->getThrustFactor(), 0.75f);
    EXPECT_EQ(soldier->getJoyPadOffset().x, 0.5);
    EXPECT_EQ(soldier->getJoyPadOffset().y, -0.25);
    EXPECT_EQ(robot->getWeapon()->getBulletsToFire(), 4);
    for (int i = 0; i < 120; ++i) manager->updateRemoteStep(kFrame);
    EXPECT_LT(cpvdist(robot->getBodyPosition(), cpv(300, 900)), 1.0);
    EXPECT_EQ(robot->getBodyVelocity().x, 2);
    // A copy at 0 HP does not die by itself.
    robot->setHP(0);
    manager->updateRemoteStep(kFrame);
    EXPECT_EQ(manager->getActiveHumanoids()->count(), 1u);
}

}  // namespace
