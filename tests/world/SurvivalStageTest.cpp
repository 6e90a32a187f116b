// The survival stage on the survival map under the manual clock: its set-up
// with the sergeant, the introduction, lives and the game-over panel, the
// grenade drop, and the retry that starts again from no drones and no score.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RecordingNetwork.h"
#include "WorldTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/SurvivalStage.h"
#include "modes/WormDrone.h"
#include "modes/screens/HUD.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/Radar.h"
#include "modes/screens/ScoreKeeper.h"
#include "modes/screens/TextEventLayer.h"
#include "modes/screens/TextEventRow.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"
#include "world/CollisionObject.h"
#include "world/DroneGlobals.h"
#include "world/MapManager.h"
#include "world/WorldGlobals.h"
#include "world/match/WeaponManager.h"

namespace {

// run() passes this step to updateStep() and turns seconds into frames at the same rate, so
// run(kFrame) is exactly one step: 1/60 * 60 + 0.5 is 1.5, cut to 1.
constexpr float kFrame = 1.0f / 60;

// Opens the rounds without the introduction.
class RoundsStage : public SurvivalStage {
  public:
    static RoundsStage* create() { return eng::createObject<RoundsStage>(); }
    // Called after makeStage() and before the first run(), while the step is still 0; otherwise
    // the introduction could start whenever the player is near the sergeant.
    void startRounds() { lessonStep_ = kRoundsStep; }
    // Pass null before letting the target go, as the firing test does at the end of each row.
    void aimSargeAt(CollisionObject* target) { sargeTarget_ = target; }
};

// A target standing at a fixed point.
class StillTarget : public CollisionObject {
  public:
    // The caller takes a reference before the next run(), because run() clears the autorelease
    // pool after every step.
    static StillTarget* create(cpVect at) {
        StillTarget* target = eng::createObject<StillTarget>();
        target->at_ = at;
        return target;
    }
    // Answers from the stored point, so the range and line of fire to this target depend on the
    // offset the test chose and on nothing that moves.
    cpVect getBodyPosition() override { return at_; }

  private:
    cpVect at_ = cpvzero;
};

// Holds the stage together with records of what it announced: world items, score and gun-drop
// counts, and feed lines. The records build up over a whole test, so a check on one phase compares
// with a value taken before it.
class SurvivalStageTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        char pattern[] = "/tmp/kv2-survival-XXXXXX";
        // mkdtemp() writes the final name into the array, which is why the pattern is a local
        // buffer and not a literal. On failure it returns null, the folder stays empty and the
        // assertion below stops the test before the storage path is changed.
        folder = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder.empty());
        // Set before a stage exists, so that settings read or written by the stage belong to this
        // test's own folder.
        eng::UserDefault::setStoragePath(folder);
        gameType = kGameTypeSurvival;
        mapType = kMapTypeSurvival;
        PAUSED = false;
        // A fixed seed repeats the same draws on each run, which the tests with spawning rounds
        // rely on for their timings.
        Random::seed(3);
        network.setLocalPeerID("");
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        // Type, position and clip are copied at the moment of the announcement, so a weapon that
        // later moves, is emptied or is released does not change the record. An object that is not
        // a Weapon is passed over by the cast.
        centre->addObserver(this, notification::WeaponCreated, [this](eng::Ref* o) {
            if (auto* weapon = dynamic_cast<Weapon*>(o))
                created.push_back({weapon->getAmmoType(), weapon->getPosition(), weapon->getClip()});
        });
        centre->addObserver(this, notification::PlayerScored, [this](eng::Ref*) { ++scored; });
        centre->addObserver(this, notification::WeaponCreate, [this](eng::Ref*) { ++dropped; });
    }
    void TearDown() override {
        // The observers capture this fixture, so they go first: nothing announced while the stage
        // is torn down can reach the records. The stage is then released before the pool is
        // cleared and before the base class takes down the world.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        created.clear();
        stage.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        ScoreKeeper::sharedScoreKeeper()->clearScores();
        gameType = 0;
        PAUSED = false;
        WorldTest::TearDown();
        eng::UserDefault::setStoragePath("");
        // The error_code overload reports a failed removal instead of throwing, so a leftover
        // folder does not fail the test. The storage path has already been moved off the folder.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void makeStage() {
        stage = RoundsStage::create();
        ASSERT_TRUE(stage);
        // Deaths come from the test alone.
        hostSoldier->setCannotDie(true);
    }
    // A world item as it was announced.
    struct Announced {
        ItemType type;
        eng::Point at;
        int clip;
        // Both type and exact position must match, so a frag grenade announced anywhere else is
        // not counted as a drop.
        bool isDrop() const { return type == ItemType::FragNade && at == eng::Point(1500, 1300); }
    };
    size_t drops() const {
        return static_cast<size_t>(
            std::count_if(created.begin(), created.end(), [](const Announced& a) { return a.isDrop(); }));
    }
    // Frames of the match, keeping every feed line seen on the way.
    void run(float seconds, const std::function<void()>& eachFrame = nullptr) {
        // Adding 0.5 before the cut rounds to the nearest frame: 0.1 s gives 6 frames, 2.8 s gives
        // 168.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // Runs before the step, so a position forced here is the one the step works with.
            if (eachFrame) eachFrame();
            stage->updateStep(kFrame);
            // Read after every step and not once at the end, so a line that has left the feed by
            // then is still kept.
            collectLines();
            eng::AutoreleasePool::sharedPool()->clear();
        }
    }
    void collectLines() {
        HUD* hud = stage->getHud();
        auto note = [this](const std::string& text) {
            // A line stays up for many frames and may be in both places read below, so a text is
            // kept once, in the order first seen. The same text sent twice therefore also counts
            // once.
            if (std::find(lines.begin(), lines.end(), text) == lines.end()) lines.push_back(text);
        };
        for (const auto& message : hud->getMessages()) note(message.text);
        for (const auto& row : hud->getFeed()->getRows()) note(row->getLabel()->getString());
    }
    static void place(cpVect at) {
        cpBody* body = hostSoldier->getBody();
        cpBodySetPosition(body, at);
        // Without this the speed gained before the move would carry the soldier away from the new
        // place in the next step.
        cpBodySetVelocity(body, cpvzero);
        // Setting a position directly leaves the shapes filed under their old place in the space,
        // and queries made before the next step would miss them. A body that is in no space has
        // nothing to refile.
        if (cpSpace* bodySpace = cpBodyGetSpace(body)) cpSpaceReindexShapesForBody(bodySpace, body);
    }
    // The same panel serves the respawn wait and the end of the game; the title, SURVIVAL or GAME
    // OVER, tells them apart.
    MenuScreen* panel() const { return stage->getHud()->getMenuScreen(); }

    std::string folder;
    RecordingNetwork network;
    // This reference keeps the stage alive across the pool clearing in run().
    eng::RefPtr<RoundsStage> stage;
    std::vector<Announced> created;
    std::vector<std::string> lines;
    int scored = 0;
    int dropped = 0;
};

TEST_F(SurvivalStageTest, SetUpGivesThreeLivesTheSergeantAndTheParkedDrones) {
    makeStage();
    EXPECT_EQ(soldierManager->lives, 3);
    EXPECT_FALSE(soldierManager->unlimitedLives);
    EXPECT_EQ(stage->getHud()->getLivesLabel()->getString(), "X3");
    EXPECT_FALSE(stage->getHud()->timedMatch);
    EXPECT_FALSE(stage->getWeaponManager()->spawningEnabled);
    // The full pools are made at set-up, and the count of active drones below shows that none is
    // in play yet.
    EXPECT_EQ(allEnemies->count(),
              static_cast<size_t>(EnemyManager::kWorms + EnemyManager::kHawks + EnemyManager::kHumanoids));
    EXPECT_EQ(activeEnemies->count(), 0u);
    // Every pooled drone has its radar arrow.
    for (size_t i = 0; i < allEnemies->count(); ++i)
        EXPECT_NE(stage->getHud()->getRadar()->getAlert(allEnemies->textKeyAt(i)), nullptr);

    SoldierAIController* sarge = stage->getSarge();
    ASSERT_TRUE(sarge);
    EXPECT_EQ(sarge->getPeerID(), "S");
    EXPECT_EQ(sarge->getCollision(), SurvivalStage::kSargeCollision);
    EXPECT_TRUE(sarge->getCannotDie());
    EXPECT_EQ(sarge->getBodyPosition(), cpv(1500, 1200));
    ASSERT_TRUE(sarge->getPrimaryWeapon());
    ASSERT_TRUE(sarge->getDualWeapon());
    EXPECT_EQ(sarge->getPrimaryWeapon()->getAmmoType(), ItemType::Uzi);
    // The two guns differ slightly in interval, so they drift apart instead of firing together: by
    // these numbers 25 shots of one and 24 of the other both take 6 s.
    EXPECT_FLOAT_EQ(sarge->getPrimaryWeapon()->getFireInterval(), 0.24f);
    EXPECT_FLOAT_EQ(sarge->getDualWeapon()->getFireInterval(), 0.25f);
    EXPECT_EQ(stage->getSargeTarget(), hostSoldier);
    EXPECT_EQ(stage->getLessonStep(), 0);
}

TEST_F(SurvivalStageTest, TheIntroductionWaitsForTheSergeantThenSpeaksAndSendsThreeHawks) {
    makeStage();
    // Far from the sergeant the introduction waits.
    run(2, [] { place(cpv(300, 1300)); });
    EXPECT_EQ(stage->getLessonStep(), 0);
    EXPECT_TRUE(lines.empty());
    // Beside him it runs: one line, 3 s, the next, 4 s, the last and the hawks.
    const struct {
        // Seconds run by this row alone. The rows end at 0.1, 2.9, 3.2, 7.0 and 7.3 s, so the
        // second line is pinned between 2.9 and 3.2 s and the third, with the hawks, between 7.0
        // and 7.3 s.
        float seconds;
        int step;
        size_t lines;
        size_t hawks;
    } table[] = {{0.1f, 1, 1, 0}, {2.8f, 1, 1, 0}, {0.3f, 2, 2, 0}, {3.8f, 2, 2, 0}, {0.3f, 3, 3, 3}};
    for (const auto& row : table) {
        // The sergeant's position is read anew each frame, so the player stays 40 units beside him
        // even if he moves.
        run(row.seconds, [this] { place(cpvadd(stage->getSarge()->getBodyPosition(), cpv(40, 0))); });
        EXPECT_EQ(stage->getLessonStep(), row.step);
        EXPECT_EQ(lines.size(), row.lines);
        EXPECT_EQ(stage->getEnemyManager()->getActiveHawks()->count(), row.hawks);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"SARGE: LOCK N' LOAD,CADET!",
                                               "SARGE: MECHA-GRIMBLE HAS CONTROL OF ALL ROBOT UNITS!",
                                               "SARGE: STICK WITH ME, THIS COULD GET UGLY!"}));
    // The hawks sit in a line over the player; the sergeant then picks his own target.
    EXPECT_NE(stage->getSargeTarget(), hostSoldier);
}

TEST_F(SurvivalStageTest, LivesRunOutIntoTheGameOverPanelAndAGrenadeDropsEachMinute) {
    makeStage();
    stage->startRounds();
    // A table over simulated time: deaths at given seconds, what follows.
    const struct {
        // Seconds since the start, not since the row before. The death at 1 s brings up the panel
        // by 4 s, it is gone by 8 s, and the player is back by 11 s, in time for the death at 12
        // s.
        float at;
        bool kill;
        int lives;
        bool respawning;
        bool ended;
        const char* title;
        bool showing;
    } table[] = {
        {1, true, 2, true, false, "SURVIVAL", false},  {4, false, 2, true, false, "SURVIVAL", true},
        {8, false, 2, true, false, "SURVIVAL", false}, {11, false, 2, false, false, "SURVIVAL", false},
        {12, true, 1, true, false, "SURVIVAL", false}, {23, true, 0, false, true, "GAME OVER", true},
    };
    float clock = 0;
    for (const auto& row : table) {
        run(row.at - clock);
        clock = row.at;
        if (row.kill) {
            hostSoldier->killPlayer();
            // One step lets the stage act on the death before the row is checked. It is not added
            // to the clock, so the match runs one frame ahead for each death, far less than the
            // margins used here.
            run(kFrame);
        }
        SCOPED_TRACE(row.at);
        EXPECT_EQ(soldierManager->lives, row.lives);
        // The counter follows each death through the respawn wait and onto the game-over panel.
        EXPECT_EQ(stage->getHud()->getLivesLabel()->getString(), "X" + std::to_string(row.lives));
        EXPECT_EQ(soldierManager->isRespawning(), row.respawning);
        EXPECT_EQ(stage->hasEnded(), row.ended);
        EXPECT_EQ(stage->getHud()->gameOver, row.ended);
        EXPECT_EQ(panel()->getTitleLabel()->getString(), row.title);
        EXPECT_EQ(panel()->showing, row.showing);
    }
    EXPECT_TRUE(panel()->getRetryButton()->isVisible());

    // The rounds go on behind the panel: a frag grenade of ten at the drop point each minute.
    EXPECT_EQ(drops(), 0u);
    // Brings the match to about 60.5 s, half a second past the first minute. The next two runs end
    // near 119.5 and 120.5 s, on either side of the second drop.
    run(60.5f - clock);

    ASSERT_EQ(drops(), 1u);
    for (const auto& item : created) {
        if (item.isDrop()) {
            EXPECT_EQ(item.clip, SurvivalStage::kDropClip);
        }
    }
    run(59);
    EXPECT_EQ(drops(), 1u);
    run(1);
    EXPECT_EQ(drops(), 2u);
}

TEST_F(SurvivalStageTest, ARetryStartsFromNoDronesAndNoScoreWithoutTheIntroduction) {
    makeStage();
    stage->startRounds();
    run(45);
    EnemyManager* enemies = stage->getEnemyManager();
    ASSERT_GT(activeEnemies->count(), 0u);
    // The check that no gun is dropped needs a robot in play when the retry clears the field, so
    // one is added if the rounds have sent none.
    if (enemies->getActiveHumanoids()->count() == 0) {
        ASSERT_TRUE(enemies->addHumanoidDrone(cpv(1500, 1500)));
    }
    // The player has hit every drone in play and scored before.
    const std::string me = hostSoldier->getPeerID();
    for (size_t i = 0; i < activeEnemies->count(); ++i)
        static_cast<Enemy*>(activeEnemies->objectAtIndex(i))->setDamagePeerId(me);
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    // Score and kills must be above zero here, or finding them at zero after the retry would prove
    // nothing. Likewise, the damage marks above would credit the player if a cleared drone were
    // taken for a kill.
    keeper->addScore(125);
    keeper->addKill(me, "enemy", true);
    while (!stage->hasEnded()) {
        // A new death waits until the respawn is over, so each one takes a life from a player who
        // is back in play.
        if (!soldierManager->isRespawning()) hostSoldier->killPlayer();
        run(1);
    }
    ASSERT_TRUE(stage->hasEnded());
    const float shortening = stage->getWaves().getShorteningTimer();
    // The interval must already have shrunk, or the check for the start value after the retry
    // would pass without any reset.
    ASSERT_LT(stage->getWaves().getSpawnInterval(), DroneWaves::kStartInterval);

    const int scoredBefore = scored;
    const int droppedBefore = dropped;
    // Lives, panel, title and spawn interval are checked straight after this call, with no step
    // between, so the retry must set them at once. The shortening timer is expected not to go
    // back, unlike the interval.
    panel()->getRetryButton()->activate();
    EXPECT_FALSE(panel()->showing);
    EXPECT_EQ(soldierManager->lives, 3);
    EXPECT_TRUE(soldierManager->isRespawning());
    EXPECT_FALSE(stage->hasEnded());
    EXPECT_FALSE(stage->getHud()->gameOver);
    EXPECT_FLOAT_EQ(stage->getWaves().getSpawnInterval(), DroneWaves::kStartInterval);
    EXPECT_GE(stage->getWaves().getShorteningTimer(), shortening);
    EXPECT_EQ(panel()->getTitleLabel()->getString(), "SURVIVAL");

    // The drones go on the next step; nothing the retry cleared away counts: no kill, no points.
    run(kFrame);
    EXPECT_EQ(activeEnemies->count(), 0u);
    // A further second gives a late score or gun drop time to show up in the counters.
    run(1);
    EXPECT_EQ(scored, scoredBefore);
    // The robots cleared away drop no gun.
    EXPECT_EQ(dropped, droppedBefore);
    EXPECT_EQ(keeper->getScore(), 0);
    EXPECT_EQ(keeper->getKills(me), 0);
    // The idle pools add up to their full size, so each cleared drone went back to its pool and no
    // new one has been sent out yet.
    EXPECT_EQ(enemies->getIdleHawks()->count() + enemies->getIdleWorms()->count() +
                  enemies->getIdleHumanoids()->count(),
              static_cast<size_t>(EnemyManager::kHawks + EnemyManager::kWorms + EnemyManager::kHumanoids));
    EXPECT_EQ(stage->getLessonStep(), SurvivalStage::kRoundsStep);
    // The respawn follows after its wait and the rounds spawn again.
    run(24);
    EXPECT_FALSE(soldierManager->isRespawning());
    EXPECT_FALSE(hostSoldier->isDead());
    EXPECT_GT(activeEnemies->count(), 0u);
}

TEST_F(SurvivalStageTest, APausedGameHoldsTheRoundsButNotTheLivesTest) {
    makeStage();
    stage->startRounds();
    run(1);
    PAUSED = true;
    const float spawnTimer = stage->getWaves().getSpawnTimer();
    place(cpv(20, 1300));
    // Set directly, with no death, so the end of the game can come only from the stage's own look
    // at the lives while paused.
    soldierManager->lives = 0;
    run(5);
    EXPECT_FLOAT_EQ(stage->getWaves().getSpawnTimer(), spawnTimer);
    EXPECT_TRUE(stage->hasEnded());
    // The player was put at x = 20 and is brought back to the field's edge, so the bounds too are
    // kept during a pause. The same is tried below from 4000 on the right, where one step is
    // enough.
    EXPECT_DOUBLE_EQ(hostSoldier->getBodyPosition().x, SurvivalStage::kFieldLeft);
    place(cpv(4000, 1300));
    run(kFrame);
    EXPECT_DOUBLE_EQ(hostSoldier->getBodyPosition().x, SurvivalStage::kFieldRight);
}

TEST_F(SurvivalStageTest, TheSergeantFiresOnlyWithinRangeAndAClearLine) {
    makeStage();
    stage->startRounds();
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    int shots = 0;
    centre->addObserver(&shots, notification::WeaponFired, [&shots](eng::Ref*) { ++shots; });
    const cpVect sarge = stage->getSarge()->getBodyPosition();
    const auto clear = [](cpVect from, cpVect to) {
        // The filter lets only map tiles block the line, so soldiers and drones in between make no
        // difference.
        return cpSpaceSegmentQueryFirst(space, from, to, 0, queryFilter(kMaskTiles), nullptr) == nullptr;
    };
    // A direction with open air out past his range.
    cpVect open = cpvzero;
    // The zero vector stands for nothing found yet, which works because cpvforangle() gives
    // vectors of length 1. The first clear direction ends the search.
    for (int degrees = 0; degrees < 360 && cpveql(open, cpvzero); degrees += 10) {
        const cpVect d = cpvforangle(degrees * CP_PI / 180);
        // Probed to 600, beyond the farthest target at 520, so both rows in the open lie on a line
        // known to be clear and differ only in distance.
        if (clear(sarge, cpvadd(sarge, cpvmult(d, 600)))) open = d;
    }
    ASSERT_FALSE(cpveql(open, cpvzero)) << "no open air around the sergeant";
    // The ground under the sergeant: a target below it is behind map tiles.
    double ground = sarge.y;
    while (ground > sarge.y - 400 && !mapManager->mapCollision(cpv(sarge.x, ground))) ground -= 5;
    // The loop stops at the first solid point in steps of 5, at most 400 down. The hidden target
    // lies 60 below it: with the sergeant at 1200 and ground found at 1170, the offset is 1110 -
    // 1200 = -90.
    ASSERT_TRUE(mapManager->mapCollision(cpv(sarge.x, ground))) << "no ground under the sergeant";
    const struct {
        const char* what;
        cpVect offset;
        bool clearLine;
        bool fires;
    } table[] = {
        {"in the open, in range", cpvmult(open, 200), true, true},
        {"in the open, out of range", cpvmult(open, 520), true, false},
        {"behind the ground", cpv(0, ground - 60 - sarge.y), false, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        eng::RefPtr<StillTarget> target(
            StillTarget::create(cpvadd(stage->getSarge()->getBodyPosition(), row.offset)));
        stage->aimSargeAt(target.get());
        // The count covers shots by anyone, so it starts again for each row, and a row that
        // expects none fails on any shot at all.
        shots = 0;
        // The sergeant is held where the line was tried, the player beside him.
        run(1.5f, [this, sarge] {
            cpBody* body = stage->getSarge()->getBody();
            cpBodySetPosition(body, sarge);
            cpBodySetVelocity(body, cpvzero);
            place(cpvadd(sarge, cpv(60, 0)));
        });
        EXPECT_EQ(shots > 0, row.fires) << shots;
        stage->aimSargeAt(nullptr);
    }
    centre->removeAllObservers(&shots);
}

// The aim is a static function of angle and direction, so it is tested without a stage or a world.
TEST(SergeantAim, TurnsInWholeStepsTowardsTheTarget) {
    const struct {
        float angle;
        cpVect toTarget;
        // The new angle, not the size of the step. For the last row q is three quarters of 360,
        // 270: 270 / 20 is 13.5, cut to 13, plus 1 is 14, and 330 + 14 is 344. Close to the target
        // the division gives 0 and the step is 1, so 10 becomes 9. Only the incoming angle is
        // brought into the turn: 0 turned the other way stays -10 and does not become 350.
        float turned;
    } table[] = {
        {0, cpv(1, 0), 0},       // aligned
        {0, cpv(0, -1), 10},     // a quarter turn: q = 180, step 180 / 20 + 1
        {0, cpv(0, 1), -10},     // the other way
        {0, cpv(-1, 0), 19},     // opposite: q = 360
        {370, cpv(1, 0), 9},     // brought back into the turn first: 10, one short of aligned
        {-30, cpv(0, -1), 344},  // 330, three quarters off
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.angle);
        EXPECT_NEAR(SurvivalStage::sargeAimStep(row.angle, row.toTarget), row.turned, 1e-3);
    }
}

}  // namespace
