// The drones' shared rules and each kind's state machine, stepped frame by
// frame with a fixed dt in a match's physics space (and, for the worm's
// burrowing, the fixture map small_world.tmx, whose tile (3,3) is solid).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "modes/Enemy.h"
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
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/WorldGlobals.h"
#include "world/match/Match.h"

namespace {

// One frame at 60 frames a second. Frame counts in the tests divide by 60 to give seconds, so
// frames(30, ...) is half a second.
constexpr float kFrame = 1.0f / 60;

// Runs drones in a real match's physics space without a game loop. Tests add drones and tiles, set
// a target or state, and step time with frames(); what the drones send out is collected from
// notifications into the vectors below. Nothing moves between two calls, so a test can place
// bodies and query them at once.
class Drones : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({std::string(KV2_TEST_FIXTURES) + "/world"});
        // A fixed seed makes the random search points and limits repeat on every run, so a failure
        // can be reproduced.
        Random::seed(7);
        match = std::make_unique<Match>();
        match->createLayers();
        physics = &match->createPhysics();
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        // Only payloads that decode are stored; one of the wrong shape is skipped, and a test then
        // sees it as a missing shot.
        centre->addObserver(this, "WeaponFired", [this](eng::Ref* o) {
            if (auto fired = FirePayload::fromArray(o)) shots.push_back(*fired);
        });
        centre->addObserver(this, "RadarAlert", [this](eng::Ref* o) {
            if (auto* s = dynamic_cast<eng::String*>(o)) alerts.push_back(s->getCString());
        });
        centre->addObserver(this, "GroundHit", [this](eng::Ref*) { ++groundHits; });
        // Holds a reference to each created object, so it outlives the notification and can still
        // be counted at the end of the test.
        centre->addObserver(this, "WeaponCreate", [this](eng::Ref* o) { created.emplace_back(o); });
        centre->addObserver(this, "PlayerDamaged", [this](eng::Ref* o) {
            if (auto report = DamageReport::fromArray(dynamic_cast<eng::Array*>(o)))
                reports.push_back(*report);
        });
    }
    void TearDown() override {
        // The observers go first, because their callbacks write into members that are emptied
        // below, and the teardown itself may still post.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        // The global is a plain pointer to a soldier owned by the vector below, so it is cleared
        // before that soldier is released.
        hostSoldier = nullptr;
        // Soldiers and drones leave the physics space while it still exists; the match that owns
        // it is reset only after them.
        for (auto& soldier : soldiers) soldier->removeBodyShape();
        soldiers.clear();
        created.clear();
        drones.clear();
        match.reset();
        // The pool is emptied before the director is purged, to release what the test left in it,
        // and again afterwards for anything the purge adds.
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
    }

    // Creates a drone of the given kind, keeps it alive in the fixture and returns a borrowed
    // pointer. The body has to exist before it can be positioned, so addBodyShape() comes before
    // the position and the collision type.
    template <class Kind>
    Kind* addDrone(cpVect at, const std::string& id = "enemy5") {
        Kind* drone = Kind::create();
        EXPECT_NE(drone, nullptr);
        drones.emplace_back(drone);
        drone->setPeerID(id);
        drone->addBodyShape();
        cpBodySetPosition(drone->getBody(), at);
        drone->setCollisionType(kCollisionDrone);
        // Chipmunk does not refresh a shape's place in its spatial index when the body is moved by
        // hand. Without this, sight and reach queries made before the next physics step would find
        // the drone at its old place.
        cpSpaceReindexShapesForBody(space, drone->getBody());
        return drone;
    }
    // Separate from addDrone() because a humanoid's body belongs to the soldier it steers, and
    // because it needs a gun in hand before it can fire, or drop one when it dies.
    HumanoidDrone* addHumanoid(cpVect at, const std::string& id = "enemy10") {
        HumanoidDrone* drone = HumanoidDrone::create();
        EXPECT_NE(drone, nullptr);
        drones.emplace_back(drone);
        drone->setPeerID(id);
        drone->addBodyShape();
        cpBody* body = drone->getSoldier()->getBody();
        cpBodySetPosition(body, at);
        drone->setCollisionType(kCollisionDrone);
        cpSpaceReindexShapesForBody(space, body);
        drone->getSoldier()->addPrimaryWeapon(
            WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Uzi));
        return drone;
    }
    void addTile(cpBB box) {
        // The box is left, bottom, right, top and hangs on the static body, so a tile never moves.
        // The collision type is what makes a sight test treat it as a wall.
        cpShape* tile = cpSpaceAddShape(space, cpBoxShapeNew2(staticBody, box, 0));
        setShapeCollision(tile, kCollisionTile);
    }
    // One frame: the drones' steps, then the physics.
    void frames(int n, std::initializer_list<Enemy*> stepped) {
        // The drones act first and the physics then moves their bodies, as one whole frame each
        // time. Drones that are not listed make no decisions, but their bodies still move.
        for (int i = 0; i < n; ++i) {
            for (Enemy* drone : stepped) drone->updateStep(kFrame);
            physics->updateStep(kFrame);
        }
    }

    // Declared first and so destroyed last, after the drones and soldiers whose bodies live in its
    // space.
    std::unique_ptr<Match> match;
    // Borrowed from the match; valid only until the match is reset.
    PhysicsManager* physics = nullptr;
    std::vector<eng::RefPtr<Enemy>> drones;
    std::vector<eng::RefPtr<eng::Ref>> created;
    std::vector<eng::RefPtr<SoldierHostController>> soldiers;
    std::vector<FirePayload> shots;
    std::vector<std::string> alerts;
    std::vector<DamageReport> reports;
    int groundHits = 0;
};

// A step closes only part of the error and uses whole-number division. With divisor 20, a target
// directly behind turns the aim by 19 degrees and one straight below by 10. With divisor 25 the
// opposite turn is 360 / 25 = 14, plus 1, so 15.
TEST(DroneRules, AimStepTurnsByTheIntegerErrorOverTheDivisor) {
    const struct {
        float aim;
        cpVect toTarget;
        int divisor;
        float expected;
    } cases[] = {
        {0, cpv(1, 0), 20, 0},                                           // aligned
        {2, cpv(1, 0), 20, 2},                                           // error below 3 degrees: no turn
        {1, cpv(1, 0), 25, 1},          {180, cpv(1, 0), 20, 180 + 19},  // opposite: 360 / 20 + 1
        {180, cpv(1, 0), 25, 180 + 15},                                  // 360 / 25 + 1
        {0, cpv(0, -1), 20, 10},                                         // clockwise convention: down is +90
        {370, cpv(1, 0), 20, 10},  // one wrap first, then within 3 degrees
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Enemy::aimStep(c.aim, c.toTarget, c.divisor), c.expected) << c.aim;
}

TEST(DroneRules, ThrustPushesAlongTheDirectionOnly) {
    // At rest straight up: 1.5 x 60 x 0.5 x dt.
    const cpVect up = Enemy::thrustImpulse(cpv(0, 0.5), cpvzero, 0.5f, 0.1f);
    // 1.5 x 60 x 0.5 x 0.1 = 4.5, all of it upwards. The tolerance on y is wider because the time
    // step is a float.
    EXPECT_NEAR(up.x, 0, 1e-9);
    EXPECT_NEAR(up.y, 4.5, 1e-5);
    // Without a direction there is no push at all, even for a moving body, so the least push
    // checked below needs a direction to act along.
    EXPECT_EQ(cpvlength(Enemy::thrustImpulse(cpvzero, cpv(3, 3), 0.5f, 0.1f)), 0);
    // Already faster than the thrust: the least push, never against it.
    const cpVect least = Enemy::thrustImpulse(cpv(0, 0.5), cpv(0, 1e6), 0.5f, 1.0f);
    EXPECT_NEAR(least.y, 0.0001 * 1.5 * 0.5, 1e-9);
}

TEST_F(Drones, SightReachesExactlyTheRangeAndOnlyTilesBlockIt) {
    HawkDrone* hawk = addDrone<HawkDrone>(cpv(0, 0));
    // The eye is 20 above the body. A target at y 520 is exactly 500 away and still seen, while
    // 520.5 is half a unit too far.
    hawk->setTargetPos(cpv(0, 520));  // 500 from the eye at (0, 20)
    EXPECT_TRUE(hawk->canSeeTarget());
    hawk->setTargetPos(cpv(0, 520.5));
    EXPECT_FALSE(hawk->canSeeTarget());
    // Another drone on the segment does not hide the target; a tile does.
    addDrone<HawkDrone>(cpv(200, 0), "enemy6");
    hawk->setTargetPos(cpv(400, 0));
    hawk->lookForTarget();
    EXPECT_EQ(hawk->getState(), Enemy::State::Attack);
    // The line of sight drops from (0, 20) to (400, 0) and is about 5 above zero at x = 300, so it
    // runs through this tile. The other drone, at x = 200, was on the same line and did not block
    // it.
    addTile(cpBBNew(300, -50, 320, 50));
    hawk->lookForTarget();
    EXPECT_EQ(hawk->getState(), Enemy::State::Search);
}

TEST_F(Drones, HawkSearchesThenAttacksInBurstsWithDroneBullets) {
    HawkDrone* hawk = addDrone<HawkDrone>(cpv(500, 500));
    hawk->setState(Enemy::State::Search);
    frames(1, {hawk});
    // The first search step picks a point in the wander box.
    const cpVect point = hawk->getStoredSearchPoint();
    // The point is random, so only the limits of the wander box can be checked. The search limit
    // below is drawn in the same way, from 15 to 30.
    EXPECT_GE(point.x, 250);
    EXPECT_LE(point.x, 2750);
    EXPECT_GE(point.y, 800);
    EXPECT_LE(point.y, 900);
    EXPECT_GE(hawk->getSearchLimit(), 15);
    EXPECT_LE(hawk->getSearchLimit(), 30);
    frames(60, {hawk});
    // Compares distances instead of expecting arrival: one second may not be enough to get there,
    // but the drone must have come closer.
    EXPECT_LT(cpvdist(hawk->getBodyPosition(), point), cpvdist(cpv(500, 500), point)) << "flies to the point";

    // Target in sight: attack. The burst timer (at 1 s from the search) runs at
    // twice real time in attack, so the 3 s wait is over after another second.
    hawk->setTargetPos(cpvadd(hawk->getBodyPosition(), cpv(100, 0)));
    hawk->lookForTarget();
    ASSERT_EQ(hawk->getState(), Enemy::State::Attack);
    // Drops whatever was recorded during the search, so the checks below see only shots fired in
    // attack.
    shots.clear();
    // The timer stands at about 1 s and 30 frames at double speed add 1 s, which makes 2 s of the
    // 3 s wait. The 150 frames that follow pass the end of the wait after about 30 of them.
    frames(30, {hawk});
    EXPECT_TRUE(shots.empty()) << "quiet during the wait";
    frames(150, {hawk});
    // Must stop the test when no shot was fired, because the loop below would pass without
    // checking anything.
    ASSERT_FALSE(shots.empty());
    for (const auto& shot : shots) {
        EXPECT_EQ(shot.bulletClass, kBulletDrone);
        EXPECT_EQ(shot.shooter, "enemy5");
    }
    EXPECT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.front(), "enemy5");
    // The gun fires at most every 0.25 s.
    EXPECT_LE(shots.size(), 150u / 15u + 1u);
}

TEST_F(Drones, HeldHawkHangsStillWithItsGunHidden) {
    HawkDrone* hawk = addDrone<HawkDrone>(cpv(300, 300));
    hawk->setState(Enemy::State::Held);
    // Two seconds of physics. A held drone that still had gravity or steering would drift far
    // beyond the tiny tolerance.
    frames(120, {hawk});
    EXPECT_LT(cpvdist(hawk->getBodyPosition(), cpv(300, 300)), 1e-6);
    EXPECT_FALSE(hawk->getWeaponMount()->isVisible());
}

TEST_F(Drones, HawkGunNeverPointsThroughTheBody) {
    HawkDrone* hawk = addDrone<HawkDrone>(cpv(0, 0));
    // Angles between 210 and 330 would point the gun through the drone's own body, so the fire
    // angle goes to the nearer edge. 271 is closer to 330; 270 lies exactly in the middle and goes
    // to 210. The edges themselves and angles outside the range stay as they are.
    const struct {
        float aim, fire;
    } cases[] = {{270, 210}, {271, 330}, {210, 210}, {330, 330}, {90, 90}, {0, 0}};
    for (const auto& c : cases) {
        hawk->setAimAngle(c.aim);
        hawk->rotateWeapon();
        EXPECT_FLOAT_EQ(hawk->getFireAngle(), c.fire) << c.aim;
    }
}

TEST_F(Drones, DamageFloorsAtZeroAndRecordsTheShooter) {
    HawkDrone* hawk = addDrone<HawkDrone>(cpv(0, 0));
    // A hit of 0 takes no health but still records who fired and with what. The next hit replaces
    // both, so the last shooter is the one credited.
    hawk->addDamage(0, "p3", 7);
    EXPECT_EQ(hawk->getHP(), HawkDrone::kHP);
    EXPECT_EQ(hawk->getDamagePeerId(), "p3");
    EXPECT_EQ(hawk->getDamageAmmoType(), 7);
    hawk->addDamage(80, "p4", 5);
    EXPECT_EQ(hawk->getHP(), 0);
    EXPECT_EQ(hawk->getDamagePeerId(), "p4");
}

TEST_F(Drones, HawkBelowTheMapDiesThatFrame) {
    HawkDrone* hawk = addDrone<HawkDrone>(cpv(0, -501));
    // One step is enough: falling out of the map sets the health to 0 directly, without any damage
    // call.
    frames(1, {hawk});
    EXPECT_EQ(hawk->getHP(), 0);
}

TEST_F(Drones, CopyFollowsTheLeaderThenSimulatesAgain) {
    HawkDrone* hawk = addDrone<HawkDrone>(cpv(0, 0));
    // Gives the drone a clear downward pull, so the test can tell a copy that ignores gravity from
    // a drone that simply has none.
    hawk->setBodyGravity(cpv(0, -200));
    hawk->setRemotePosition(cpv(100, 0));
    hawk->setRemoteVelocity(cpv(5, 0));
    hawk->updateRemoteStep(kFrame);
    EXPECT_FALSE(hawk->isLocallySimulated());
    // The share of the gap closed in one frame: 0.3745 - 15 / 60 = 0.1245, so the copy moves 12.45
    // of the 100 units. The velocity is not blended but taken over as received.
    const double k = 0.3745 - 15 * kFrame;
    EXPECT_NEAR(hawk->getBodyPosition().x, 100 * k, 1e-3);
    EXPECT_EQ(hawk->getBodyVelocity().x, 5);
    // The copy's body ignores its gravity.
    const double y = hawk->getBodyPosition().y;
    physics->updateStep(kFrame);
    EXPECT_NEAR(hawk->getBodyPosition().y, y, 1e-9);
    // Simulated again: the velocity rules are back.
    hawk->updateStep(kFrame);
    // One ordinary step is all it takes to stop being a copy. The next physics step then applies
    // the gravity of -200 set above, and the drone sinks.
    EXPECT_TRUE(hawk->isLocallySimulated());
    physics->updateStep(kFrame);
    EXPECT_LT(hawk->getBodyPosition().y, y);
}

TEST_F(Drones, WormSeesByDistanceOnlyAndKeepsItsHeadingWhenClose) {
    WormDrone* worm = addDrone<WormDrone>(cpv(0, 0), "enemy2");
    addTile(cpBBNew(100, -50, 120, 50));
    // 699 is seen and 700 is not, so the worm's range leaves out its end, unlike the hawk's, which
    // includes its own. The tile at x = 100 lies between the two and makes no difference.
    worm->setTargetPos(cpv(699, 0));
    worm->lookForTarget();
    EXPECT_EQ(worm->getState(), Enemy::State::Attack) << "walls do not hide";
    worm->setTargetPos(cpv(700, 0));
    worm->lookForTarget();
    EXPECT_EQ(worm->getState(), Enemy::State::Search);

    worm->updateMoveTo(cpv(600, 0));
    EXPECT_NEAR(cpvlength(worm->getDirection()), 0.75, 1e-6);
    const cpVect before = worm->getDirection();
    // Turns the body so that a heading recomputed from its angle would differ from the stored one.
    // The target 5 units away is too close to steer by, so the old heading must survive unchanged.
    cpBodySetAngle(worm->getBody(), 1.0);
    worm->updateMoveTo(cpv(5, 0));
    EXPECT_EQ(worm->getDirection().x, before.x);
    EXPECT_EQ(worm->getDirection().y, before.y);
}

TEST_F(Drones, WormBurrowsInsideSolidTilesAndSurfacesInTheOpen) {
    MapManager& map = match->createMap("small_world.tmx");
    // Tile centres and solid tiles come from the map, so nothing below means anything if it failed
    // to load.
    ASSERT_TRUE(map.isLoaded());
    WormDrone* worm = addDrone<WormDrone>(map.tileCentre(3, 3), "enemy2");
    worm->setState(Enemy::State::Idle);
    frames(30, {worm});
    EXPECT_TRUE(worm->isUnderground());
    EXPECT_EQ(cpShapeGetCollisionType(worm->getShape()), 0u) << "bullets pass a burrowing worm";
    // Burrowing announces itself with GroundHit notifications, which the fixture counts.
    EXPECT_GT(groundHits, 0);
    // Gravity is off while underground, so the worm does not sink through the map under its own
    // weight. It returns as -200 once the worm surfaces.
    EXPECT_EQ(worm->getBodyGravityVector().y, 0);

    cpBodySetPosition(worm->getBody(), map.tileCentre(5, 1));
    frames(1, {worm});
    EXPECT_FALSE(worm->isUnderground());
    EXPECT_EQ(cpShapeGetCollisionType(worm->getShape()), static_cast<cpCollisionType>(kCollisionDrone));
    EXPECT_EQ(worm->getBodyGravityVector().y, -200);
}

TEST_F(Drones, WormStuckAgainstTheMapDigsIn) {
    // Starts the worm 20 above the top of a wide floor tile, so it drops onto the floor and then
    // gets no further.
    WormDrone* worm = addDrone<WormDrone>(cpv(0, 20), "enemy2");
    addTile(cpBBNew(-400, -40, 400, 0));
    worm->setState(Enemy::State::Idle);
    // Waits up to four seconds and stops at the first frame in which the worm digs. Running a
    // fixed number of frames could miss the digging if it had already ended.
    for (int i = 0; i < 60 * 4 && !worm->isDigging(); ++i) frames(1, {worm});
    EXPECT_TRUE(worm->isDigging());
    EXPECT_TRUE(worm->isUnderground());
}

TEST_F(Drones, WormSawsTheLocalSoldierWithinReach) {
    SoldierHostController* local = SoldierHostController::create();
    soldiers.emplace_back(local);
    local->setPeerID("p1");
    local->addBodyShape();
    // The saw looks for the local player through this global, so it has to point at the soldier
    // before sawDamage() is called.
    hostSoldier = local;
    WormDrone* worm = addDrone<WormDrone>(cpv(0, 0), "enemy3");
    // The saw tip (25, 0) of the node in the world layer's frame.
    const eng::Point tip = worm->convertToWorldSpace(eng::Point(25, 0));
    cpBodySetPosition(local->getBody(), cpv(tip.x, tip.y));
    // No physics step runs in this test, so the reach query would otherwise still see the soldier
    // where he was created. The same is needed after the second move below.
    cpSpaceReindexShapesForBody(space, local->getBody());
    worm->sawDamage();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].damage, 3);
    EXPECT_EQ(reports[0].victim, "p1");
    EXPECT_EQ(reports[0].shooter, "enemy3");
    // The hit goes out as a report and is also recorded on the soldier, so both places name the
    // same drone as the shooter.
    EXPECT_EQ(local->getDamagePeerId(), "enemy3");
    cpBodySetPosition(local->getBody(), cpv(tip.x + 500, tip.y));
    cpSpaceReindexShapesForBody(space, local->getBody());
    worm->sawDamage();
    EXPECT_EQ(reports.size(), 1u) << "out of reach";
}

TEST_F(Drones, HumanoidSearchesThenAttacksInBurstsAndSearchesAgainWhenSightIsLost) {
    HumanoidDrone* robot = addHumanoid(cpv(500, 500));
    SoldierAIController* soldier = robot->getSoldier();
    // The robot is driven by an ordinary AI soldier with its own health, mass and mass factor;
    // these checks show that the humanoid's values replaced the soldier's own.
    EXPECT_EQ(soldier->getHP(), HumanoidDrone::kHP);
    EXPECT_DOUBLE_EQ(cpBodyGetMass(soldier->getBody()), HumanoidDrone::kBodyMass);
    EXPECT_FLOAT_EQ(soldier->getMassFactor(), HumanoidDrone::kMassFactor);
    EXPECT_FALSE(robot->getView()->getBlood());
    robot->setState(Enemy::State::Search);
    frames(1, {robot});
    const cpVect point = robot->getStoredSearchPoint();
    EXPECT_GE(point.x, 250);
    EXPECT_LE(point.x, 2750);
    EXPECT_GE(point.y, 800);
    EXPECT_LE(point.y, 900);
    // Steering for the next frame: towards the point, jetting, at the air stick.
    EXPECT_TRUE(soldier->getMove());
    EXPECT_TRUE(soldier->getThrust());
    // Only the length of the stick offset is fixed. Its direction depends on the random search
    // point.
    EXPECT_NEAR(cpvlength(soldier->getJoyPadOffset()), HumanoidDrone::kAirStick, 1e-6);
    frames(90, {robot});
    EXPECT_LT(cpvdist(robot->getBodyPosition(), point), cpvdist(cpv(500, 500), point))
        << "flies to the point";

    // In sight: attack; quiet for the 3 s wait, then bursts of drone bullets.
    robot->setTargetPos(cpvadd(robot->getBodyPosition(), cpv(300, 0)));
    robot->lookForTarget();
    ASSERT_EQ(robot->getState(), Enemy::State::Attack);
    shots.clear();
    // 170 frames are 2.83 s, just short of the 3 s wait, so the time spent searching does not
    // shorten it here. Another 200 frames go well past its end.
    frames(170, {robot});
    EXPECT_TRUE(shots.empty()) << "quiet during the wait";
    frames(200, {robot});
    ASSERT_FALSE(shots.empty());
    for (const auto& shot : shots) {
        EXPECT_EQ(shot.bulletClass, kBulletDrone);
        EXPECT_EQ(shot.shooter, "enemy10");
    }
    EXPECT_EQ(alerts.front(), "enemy10");

    // A wall between: back to searching.
    const cpVect at = robot->getBodyPosition();
    // The robot has moved while it was firing, so target and wall are placed again from where it
    // is now. The wall is 600 high, far taller than the line of sight needs.
    robot->setTargetPos(cpvadd(at, cpv(300, 0)));
    addTile(cpBBNew(at.x + 100, at.y - 300, at.x + 120, at.y + 300));
    robot->lookForTarget();
    EXPECT_EQ(robot->getState(), Enemy::State::Search);
}

TEST_F(Drones, HumanoidAimsAtItsTargetAndHoversWhenClose) {
    HumanoidDrone* robot = addHumanoid(cpv(0, 0));
    robot->setAimAngle(180);
    robot->updateAim(cpv(1, 0));
    // 360 / 25 + 1 degrees a step for the opposite direction.
    EXPECT_FLOAT_EQ(robot->getAimAngle(), 195);
    // Turning the aim has to reach the soldier too: its fire angle must match the one its view
    // shows, or shots would leave in another direction than the gun points.
    EXPECT_FLOAT_EQ(robot->getSoldier()->getFireAngle(),
                    robot->getSoldier()->getSoldierView()->getFiringAngle());
    // At 100 units the robot counts as close and hovers: no sideways stick, only an upward part
    // that holds it in the air.
    robot->updateMoveTo(cpv(100, 0));
    EXPECT_TRUE(robot->getSoldier()->getThrust()) << "hovering thrusts";
    EXPECT_NEAR(robot->getSoldier()->getJoyPadOffset().x, 0, 1e-9);
    EXPECT_NEAR(robot->getSoldier()->getJoyPadOffset().y, 0.1 + HumanoidDrone::kHoverLift, 1e-6);
}

TEST_F(Drones, HumanoidWithoutPowerWalksToAFarPointButHoversRegardless) {
    HumanoidDrone* robot = addHumanoid(cpv(0, 0));
    // An empty power supply takes away flight only for travelling. The far point is reached on
    // foot with the same stick strength, while the hover at 10 units still sets thrust.
    robot->getSoldier()->setPower(0);
    robot->updateMoveTo(cpv(1000, 0));
    EXPECT_TRUE(robot->getSoldier()->getMove());
    EXPECT_FALSE(robot->getSoldier()->getThrust());
    EXPECT_NEAR(robot->getSoldier()->getJoyPadOffset().x, HumanoidDrone::kAirStick, 1e-6);
    robot->updateMoveTo(cpv(10, 0));
    EXPECT_TRUE(robot->getSoldier()->getThrust());
}

TEST_F(Drones, HumanoidBelowTheMapDiesWithFullHealth) {
    HumanoidDrone* robot = addHumanoid(cpv(0, -501));
    ASSERT_EQ(robot->getHP(), HumanoidDrone::kHP);
    // Calls the drone's step alone, since the check on its height needs no physics. The health
    // drops from full to 0 without a hit.
    robot->updateStep(kFrame);
    EXPECT_EQ(robot->getHP(), 0);
}

TEST_F(Drones, HumanoidDamageGoesToItsSoldierWithTheShooter) {
    HumanoidDrone* robot = addHumanoid(cpv(0, 0));
    robot->addDamage(30, "p3", 7);
    EXPECT_EQ(robot->getHP(), 70);
    EXPECT_EQ(robot->getDamagePeerId(), "p3");
    EXPECT_EQ(robot->getDamageAmmoType(), 7);
    // 500 is far more than the 70 left, and the health stops at 0 instead of going negative.
    robot->addDamage(500, "p4", 5);
    EXPECT_EQ(robot->getHP(), 0);
    // Its dying step drops the gun into the world.
    robot->updateStep(kFrame);
    EXPECT_TRUE(robot->getSoldier()->isDead());
    EXPECT_EQ(robot->getWeapon(), nullptr);
    // Exactly one object was created: the single gun that addHumanoid() put in its hands.
    EXPECT_EQ(created.size(), 1u);
}

TEST_F(Drones, HumanoidCopyFollowsTheLeaderAndMovesAgainWhenItSimulates) {
    HumanoidDrone* robot = addHumanoid(cpv(0, 500));
    SoldierAIController* soldier = robot->getSoldier();
    // The leader's values are only stored by these calls; updateRemoteStep() applies them all in
    // one go to the soldier behind the robot.
    robot->setRemotePosition(cpv(100, 500));
    robot->setRemoteVelocity(cpv(5, 0));
    robot->setRemoteFireAngle(45);
    robot->setRemoteThrust(0.5f);
    robot->setRemoteMovement(cpv(0.25, 0.5));
    robot->updateRemoteStep(kFrame);
    EXPECT_FALSE(robot->isLocallySimulated());
    // The copy state has to reach the soldier as well, because its body is the one the physics
    // would otherwise move.
    EXPECT_TRUE(soldier->isRemoteCopy());
    EXPECT_GT(robot->getBodyPosition().x, 1);
    EXPECT_EQ(robot->getBodyVelocity().x, 5);
    EXPECT_FLOAT_EQ(soldier->getThrustFactor(), 0.5f);
    EXPECT_EQ(soldier->getJoyPadOffset().x, 0.25);
    // The copy's body keeps still between updates.
    const cpVect held = robot->getBodyPosition();
    // Half a second of physics without any update from the leader. A body with working gravity
    // would have fallen clearly in that time.
    for (int i = 0; i < 30; ++i) physics->updateStep(kFrame);
    EXPECT_EQ(robot->getBodyPosition().y, held.y);

    // The leader left: this device simulates the robot, which falls and flies again.
    robot->setState(Enemy::State::Idle);
    frames(30, {robot});
    EXPECT_TRUE(robot->isLocallySimulated());
    EXPECT_FALSE(soldier->isRemoteCopy());
    EXPECT_LT(robot->getBodyPosition().y, held.y - 5);
    const double fallen = robot->getBodyPosition().y;
    robot->setState(Enemy::State::Search);
    frames(60, {robot});
    // The search point is random, so the distance is measured in any direction; more than 5 units
    // shows that the robot steers itself again.
    EXPECT_GT(cpvdist(robot->getBodyPosition(), cpv(held.x, fallen)), 5);
}

TEST_F(Drones, EveryKindSearchesAgainWhenTheTargetLeavesItsSight) {
    // All three stand on the same spot, which does no harm because no physics step runs and sight
    // is judged from the positions alone.
    std::vector<Enemy*> kinds = {addDrone<HawkDrone>(cpv(0, 0), "enemy5"), addHumanoid(cpv(0, 0), "enemy10"),
                                 addDrone<WormDrone>(cpv(0, 0), "enemy2")};
    for (Enemy* drone : kinds) {
        drone->setTargetPos(cpv(300, 0));
        drone->lookForTarget();
        EXPECT_EQ(drone->getState(), Enemy::State::Attack) << drone->getPeerID();
        // 900 lies beyond the reach of every kind, the hawk's 500 and the worm's 700 included,
        // while the 300 used above lies within all of them.
        drone->setTargetPos(cpv(900, 0));
        drone->lookForTarget();
        EXPECT_EQ(drone->getState(), Enemy::State::Search) << drone->getPeerID();
    }
}

}  // namespace
