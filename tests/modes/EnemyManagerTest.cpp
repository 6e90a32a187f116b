// The enemy manager's pools, ids, spawning, destruction and scoring, its
// damage and explosion rules, and a co-op follower's copies fed by the
// leader's notifications, in a match's physics space.
#include <gtest/gtest.h>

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
#include "modes/WormDrone.h"
#include "shell/NotificationPayloads.h"
#include "shell/Random.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/DamageReport.h"
#include "weapons/Weapon.h"
#include "world/DroneGlobals.h"
#include "world/ExplosionRecord.h"
#include "world/WorldGlobals.h"
#include "world/match/Match.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class EnemyManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        Random::seed(11);
        match = std::make_unique<Match>();
        match->createLayers();
        match->createPhysics();
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        for (const char* name : {"EnemyAdded", "SpawnEnemy", "ExplosionND", "SendEnemyDestroy"})
            centre->addObserver(this, name, [this, name](eng::Ref* o) {
                std::string text;
                if (auto* s = dynamic_cast<eng::String*>(o)) text = s->getCString();
                if (auto* a = dynamic_cast<eng::Array*>(o); a && a->count() > 0)
                    if (auto* s = a->objectAt<eng::String>(0)) text = s->getCString();
                posts.push_back(std::string(name) + ":" + text);
            });
        centre->addObserver(this, "PlayerScored", [this](eng::Ref* o) {
            if (auto kill = ScoredKill::fromArray(o)) kills.push_back(*kill);
        });
        local = SoldierHostController::create();
        local->setPeerID("p1");
        hostSoldier = local.get();
        manager = std::make_unique<EnemyManager>();
        manager->initEnemies();
    }
    void TearDown() override {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        manager.reset();
        hostSoldier = nullptr;
        local = nullptr;
        match.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
    }
    static void post(const char* name, eng::Ref* payload) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
    }
    static void damage(const std::string& victim, int amount, const std::string& shooter) {
        DamageReport report;
        report.damage = amount;
        report.victim = victim;
        report.shooter = shooter;
        report.ammoType = 5;
        post("PlayerDamaged", report.toArray());
    }
    static eng::Array* positionUpdate(const std::string& id, cpVect at) {
        auto* a = eng::Array::create();
        a->addObject(eng::String::create(id));
        for (float v : {static_cast<float>(at.x), static_cast<float>(at.y), 0.0f, 45.0f})
            a->addObject(eng::Float::create(v));
        a->addObject(eng::Integer::create(3));
        for (float v : {1.0f, 2.0f, 0.0f, 0.0f, 0.0f}) a->addObject(eng::Float::create(v));
        return a;
    }
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& p : posts) n += p.rfind(prefix, 0) == 0;
        return n;
    }

    std::unique_ptr<Match> match;
    eng::RefPtr<SoldierHostController> local;
    std::unique_ptr<EnemyManager> manager;
    std::vector<std::string> posts;
    std::vector<ScoredKill> kills;
};

TEST_F(EnemyManagerTest, DronesAreNumberedInAFixedOrderFromTwo) {
    EXPECT_EQ(posts, (std::vector<std::string>{"EnemyAdded:enemy2", "EnemyAdded:enemy3", "EnemyAdded:enemy4",
                                               "EnemyAdded:enemy5", "EnemyAdded:enemy6", "EnemyAdded:enemy7",
                                               "EnemyAdded:enemy8", "EnemyAdded:enemy9"}));
    EXPECT_EQ(allEnemies->count(), 8u);
    EXPECT_EQ(activeEnemies->count(), 0u);
    EXPECT_NE(allEnemies->objectAs<WormDrone>("enemy2"), nullptr);
    EXPECT_NE(allEnemies->objectAs<HawkDrone>("enemy5"), nullptr);
    // Parked: hidden, untouchable, far above the map.
    auto* hawk = allEnemies->objectAs<HawkDrone>("enemy5");
    EXPECT_FALSE(hawk->isVisible());
    EXPECT_EQ(cpShapeGetCollisionType(hawk->getShape()), 0u);
    EXPECT_EQ(hawk->getBodyPosition().y, 100000);
    // The next match's manager starts again at 2.
    manager.reset();
    EXPECT_EQ(allEnemies, nullptr);
    posts.clear();
    manager = std::make_unique<EnemyManager>();
    manager->initEnemies();
    EXPECT_EQ(posts.front(), "EnemyAdded:enemy2");
}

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
    centre->setHP(500);
    near->setHP(500);
    edge->setHP(500);
    auto* parked = manager->getIdleHawks()->objectAs<HawkDrone>("enemy5");
    const int parkedHP = parked->getHP();
    ExplosionRecord record;
    record.centre = cpv(0, 1000);
    record.type = 17;
    record.owner = "p1";
    post("Explosive", record.toArray());
    EXPECT_EQ(centre->getHP(), 500 - 125);
    EXPECT_EQ(near->getHP(), 500 - 25);
    EXPECT_EQ(edge->getHP(), 500);
    EXPECT_EQ(parked->getHP(), parkedHP);
    EXPECT_EQ(centre->getDamagePeerId(), "p1");
    EXPECT_EQ(centre->getDamageAmmoType(), 17);
}

TEST_F(EnemyManagerTest, BadDamageAndUnknownDronesChangeNothing) {
    HawkDrone* hawk = manager->addHawkDrone(cpv(0, 500));
    damage(hawk->getPeerID(), -40, "p7");
    EXPECT_EQ(hawk->getHP(), HawkDrone::kHP) << "damage never heals";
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
    post("EnemyPositionUpdated", eng::Array::create());
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(activeEnemies->count(), 1u);
}

TEST_F(EnemyManagerTest, AFollowersCopiesMoveAndDieByTheLeadersNotifications) {
    // Updates before the spawn are kept and take effect once it is in play.
    post("EnemyPositionUpdated", positionUpdate("enemy6", cpv(400, 700)));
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
    EXPECT_EQ(count("SendEnemyDestroy"), 0u);
}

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

}  // namespace
