// The training stage on the training map: its own world (the sergeant, no
// starting weapons, nobody can die), the lesson reset parking every hawk in
// play, pausing, and the course played through with real physics by a
// scripted player who holds the sticks and presses the buttons the lesson
// asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelAtlas.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/TrainingLesson.h"
#include "modes/TrainingStage.h"
#include "modes/screens/HUD.h"
#include "modes/screens/MenuScreen.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "soldier/Joypad.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierView.h"
#include "weapons/DamageReport.h"
#include "weapons/Weapon.h"
#include "world/CollisionType.h"
#include "world/DroneGlobals.h"
#include "world/WorldGlobals.h"
#include "world/match/WeaponManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class TrainingStageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFramesWithFile("menuTexture.plist");
        frames->addSpriteFramesWithFile("partsTexture.plist");
        screenSize = eng::Director::sharedDirector()->getWinSize();
        Random::seed(7);
        gameType = kGameTypeTraining;
        mapType = kMapTypeTraining;
        PAUSED = false;
        stage = TrainingStage::create();
        ASSERT_TRUE(stage);
    }
    void TearDown() override {
        stage = nullptr;
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        PAUSED = false;
        eng::AutoreleasePool::sharedPool()->clear();
        eng::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
    }
    void frame() {
        stage->updateStep(kFrame);
        const auto& queue = stage->getHud()->getMessages();
        if (!queue.empty() && (spoken.empty() || spoken.back() != queue.back().text))
            spoken.push_back(queue.back().text);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    int step() const { return stage->getLesson()->getLessonStep(); }
    Joypad* pad() const { return stage->getHud()->getJoypad(); }

    eng::RefPtr<TrainingStage> stage;
    std::vector<std::string> spoken;
};

TEST_F(TrainingStageTest, TheStageBuildsTheTrainingWorldWithTheSergeant) {
    SoldierAIController* sarge = stage->getSarge();
    ASSERT_NE(sarge, nullptr);
    EXPECT_EQ(sarge->getSoldierView()->getPlayerName(), "SARGE");
    EXPECT_EQ(sarge->getPeerID(), sargePeerId);
    EXPECT_TRUE(sarge->getCannotDie());
    EXPECT_EQ(cpShapeGetCollisionType(sarge->getBoxShape()),
              static_cast<cpCollisionType>(kCollisionLocalSoldier));
    ASSERT_NE(hostSoldier, nullptr);
    EXPECT_TRUE(hostSoldier->getCannotDie());
    EXPECT_EQ(hostSoldier->getPrimaryWeapon(), nullptr);
    EXPECT_EQ(hostSoldier->getSecondaryWeapon(), nullptr);
    EXPECT_FALSE(stage->getWeaponManager()->spawningEnabled);
    EXPECT_FALSE(stage->getWeaponManager()->expiryEnabled);
    EXPECT_EQ(stage->getEnemyManager()->getIdleHawks()->count(), 5u);
    EXPECT_FALSE(stage->getHud()->gameOver);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(stage->getAlertArrow()->getParent(), worldLayer);

    EXPECT_TRUE(stage->getHud()->isButtonShown(HudButton::Melee));
    frame();
    EXPECT_EQ(step(), 1);
    // The melee button waits for its lesson.
    EXPECT_FALSE(stage->getHud()->isButtonShown(HudButton::Melee));
    EXPECT_FALSE(stage->getHud()->pressButton(HudButton::Melee));
    EXPECT_EQ(cpBodyGetPosition(hostSoldier->getBody()).x, 520);
    EXPECT_TRUE(pad()->isMovementDisabled());
    // Damage never takes either of them below 1.
    hostSoldier->addDamage(500, "enemy5", 5, false);
    sarge->addDamage(500, "enemy5", 5, false);
    EXPECT_GE(hostSoldier->getHP(), 1);
    EXPECT_GE(sarge->getHP(), 1);
}

// Every spoken line has its voice: a registered effect whose generated
// file is among the lesson's sounds (the robot's "destroy" in the action group).
TEST_F(TrainingStageTest, EveryLineHasItsGeneratedVoice) {
    Sound sound;
    int lines = 0;
    for (int s = TrainingLesson::kFirstStep; s <= TrainingLesson::kLastStep; ++s) {
        auto line = TrainingLesson::lineForStep(s);
        if (!line) continue;
        ++lines;
        SCOPED_TRACE(line->text);
        const std::string file = sound.fileForEffect(line->voice);
        ASSERT_FALSE(file.empty());
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::string(KV2_TEST_ASSETS) + "/sound/tutorial/" + file));
        EXPECT_EQ(sound.groupForEffect(line->voice), line->voice == 82 ? 1 : 2);
    }
    EXPECT_EQ(lines, 41);
    EXPECT_EQ(sound.fileForEffect(1), "checkpoint.wav");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(KV2_TEST_ASSETS) + "/sound/presMix.mp3"));
}

// The reset walks the manager's active hawks while parking each of them:
// every one goes back to the idle pool, none is skipped.
TEST_F(TrainingStageTest, TheLessonResetParksEveryHawkInPlay) {
    EnemyManager* drones = stage->getEnemyManager();
    for (int i = 0; i < 3; ++i) ASSERT_NE(drones->addHawkDrone(cpv(400 + 100 * i, 800)), nullptr);
    ASSERT_EQ(drones->getActiveHawks()->count(), 3u);
    frame();
    EXPECT_EQ(drones->getActiveHawks()->count(), 0u);
    EXPECT_EQ(drones->getIdleHawks()->count(), 5u);
    EXPECT_EQ(activeEnemies->count(), 0u);
    for (size_t i = 0; i < drones->getIdleHawks()->count(); ++i) {
        auto* hawk = drones->getIdleHawks()->objectAs<HawkDrone>(drones->getIdleHawks()->textKeyAt(i));
        EXPECT_EQ(hawk->getBodyPosition().y, drones->getParkingPosition().y);
    }
}

TEST_F(TrainingStageTest, TheMenuButtonPausesTheCourseAndItsPanelQuits) {
    for (int i = 0; i < 30; ++i) frame();
    const float timer = stage->getLesson()->getLessonTimer();
    const cpVect sarge = cpBodyGetPosition(stage->getSarge()->getBody());
    HUD* hud = stage->getHud();
    ASSERT_TRUE(hud->pressButton(HudButton::Menu));
    EXPECT_TRUE(PAUSED);
    for (int i = 0; i < 60; ++i) frame();
    // The lesson, its clock and the sergeant stand still behind the "PAUSED" panel.
    EXPECT_EQ(stage->getLesson()->getLessonTimer(), timer);
    EXPECT_EQ(cpBodyGetPosition(stage->getSarge()->getBody()).x, sarge.x);
    MenuScreen* panel = hud->getMenuScreen();
    EXPECT_TRUE(panel->showing);
    EXPECT_EQ(panel->getTitleLabel()->getString(), "PAUSED");
    ASSERT_TRUE(hud->pressButton(HudButton::Menu));
    EXPECT_FALSE(PAUSED);
    frame();
    EXPECT_GT(stage->getLesson()->getLessonTimer(), timer);
    EXPECT_FALSE(panel->showing);
    // Its QUIT leaves the mode.
    ASSERT_TRUE(hud->pressButton(HudButton::Menu));
    for (int i = 0; i < 30; ++i) frame();
    bool completed = false;
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, notification::CompleteGame,
                                                                     [&](eng::Ref*) { completed = true; });
    panel->getQuitButton()->activate();
    EXPECT_TRUE(completed);
}

// The scripted player: what a player does for each step that waits for him.
class CoursePlayer {
  public:
    explicit CoursePlayer(TrainingStage& stage) : stage_(stage) {}

    void act(int step) {
        Joypad* pad = stage_.getHud()->getJoypad();
        const eng::Point aim = pad->getAimCentre();
        switch (step) {
            case 7:
                if (!pad->isAimActive()) pad->touchBeganHandler(eng::Point(aim.x + 5, aim.y), kAimTouch);
                break;
            case 8:
                if (pad->isAimActive()) pad->touchEndHandler(aim, kAimTouch);
                break;
            case 11:
                // The pick-up button while a gun is offered.
                if (stage_.getWeaponManager()->getPickupCandidate())
                    post(notification::WeaponPickUp, eng::String::create(""));
                break;
            case 13:
                // A tap on the ammo meter.
                if (!switched_) hostSoldier->switchWeapons();
                switched_ = true;
                break;
            case 15:
                if (Weapon* gun = hostSoldier->getPrimaryWeapon(); gun && gun->getZoomScale() == 1.0f)
                    gun->changeZoomLevel();
                break;
            case 20:
                // One short burst past the stick's edge.
                if (!fired_) {
                    pad->touchBeganHandler(eng::Point(aim.x + 60, aim.y), kAimTouch);
                    fired_ = true;
                } else if (pad->isAimActive()) {
                    pad->touchEndHandler(aim, kAimTouch);
                }
                break;
            case 21:
                // Each target as the player's bullets hit it.
                for (const std::string& id : activeHawkIds()) damage(id, 100);
                break;
            case 24:
                if (++grenadeTimer_ % 40 == 0) hostSoldier->throwDual();
                break;
            case 37: {
                // Walks up beside the kneeling sergeant, on the robot's side.
                const cpVect me = hostSoldier->getBodyPosition();
                const cpVect sarge = stage_.getSarge()->getBodyPosition();
                const bool far = me.x < sarge.x - 40;
                holdMove(pad, far ? cpv(30, 0) : cpvzero);
                break;
            }
            case 38:
                holdMove(pad, cpvzero);
                if (++meleeTimer_ % 40 == 0) stage_.getHud()->pressButton(HudButton::Melee);
                break;
            case 47:
                // Up on the jet pack until it runs low.
                holdMove(pad, cpv(0, 35));
                break;
            case 48:
                holdMove(pad, cpvzero);
                break;
            default:
                break;
        }
    }

  private:
    static constexpr long kAimTouch = 7;
    static constexpr long kMoveTouch = 8;
    // The move stick held at an offset from its centre; zero lets it go.
    void holdMove(Joypad* pad, cpVect offset) {
        const eng::Point centre = pad->getMoveCentre();
        const eng::Point at(centre.x + static_cast<float>(offset.x), centre.y + static_cast<float>(offset.y));
        const bool hold = offset.x != 0 || offset.y != 0;
        if (hold && !pad->isMoveActive())
            pad->touchBeganHandler(at, kMoveTouch);
        else if (hold)
            pad->touchMoveHandler(at, kMoveTouch);
        else if (pad->isMoveActive())
            pad->touchEndHandler(at, kMoveTouch);
    }
    static void post(const char* name, eng::Ref* payload) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
    }
    std::vector<std::string> activeHawkIds() const {
        std::vector<std::string> ids;
        const eng::Dictionary* pool = stage_.getEnemyManager()->getActiveHawks();
        for (size_t i = 0; i < pool->count(); ++i) ids.push_back(pool->textKeyAt(i));
        return ids;
    }
    static void damage(const std::string& victim, int amount) {
        DamageReport report;
        report.damage = amount;
        report.victim = victim;
        report.shooter = hostSoldier->getPeerID();
        report.ammoType = 8;
        post(notification::PlayerDamaged, report.toArray());
    }

    TrainingStage& stage_;
    bool switched_ = false;
    bool fired_ = false;
    int grenadeTimer_ = 0;
    int meleeTimer_ = 0;
};

TEST_F(TrainingStageTest, AScriptedPlayerRunsTheWholeCourseWithRealPhysics) {
    CoursePlayer player(*stage);
    int last = step();
    float inStep = 0;
    bool robotSeen = false;
    for (int i = 0; i < 60 * 60 * 6 && step() < TrainingLesson::kLastStep; ++i) {
        player.act(step());
        frame();
        if (step() != last) {
            last = step();
            inStep = 0;
        }
        inStep += kFrame;
        // No step of a prompt player takes longer than half a minute.
        ASSERT_LT(inStep, 30) << "stuck at step " << step();
        EXPECT_GE(cpBodyGetPosition(hostSoldier->getBody()).x, TrainingLesson::kMinPlayerX);
        EXPECT_LE(cpBodyGetPosition(hostSoldier->getBody()).x, TrainingLesson::kMaxPlayerX);
        if (step() == 21) {
            // Both guns were picked up, swapped, zoomed and fired.
            EXPECT_NE(hostSoldier->getPrimaryWeapon(), nullptr);
            EXPECT_NE(hostSoldier->getSecondaryWeapon(), nullptr);
        }
        // Shown from the first frame of the melee lesson on.
        if (step() != 38 || inStep > kFrame) {
            EXPECT_EQ(stage->getHud()->isButtonShown(HudButton::Melee), step() >= 38) << step();
        }
        const size_t robots = stage->getEnemyManager()->getActiveHumanoids()->count();
        if (step() > 26 && step() <= 41) {
            EXPECT_EQ(robots, 1u) << step();
            robotSeen = true;
        } else {
            EXPECT_EQ(robots, 0u) << step();
        }
    }
    EXPECT_EQ(step(), TrainingLesson::kLastStep);
    EXPECT_TRUE(robotSeen);
    // Every line in order, as the HUD was given them.
    std::vector<std::string> expected;
    for (int s = TrainingLesson::kFirstStep; s <= TrainingLesson::kLastStep; ++s)
        if (auto line = TrainingLesson::lineForStep(s)) expected.push_back(line->text);
    EXPECT_EQ(spoken, expected);
    EXPECT_EQ(stage->getEnemyManager()->getActiveHawks()->count(), 0u);
    EXPECT_EQ(hostSoldier->getGrenadeCount(), 0);
    // The end panel with its DONE button, which leaves the mode.
    HUD* hud = stage->getHud();
    EXPECT_TRUE(hud->gameOver);
    MenuScreen* panel = hud->getMenuScreen();
    EXPECT_TRUE(panel->showing);
    EXPECT_EQ(panel->getTitleLabel()->getString(), "TRAINING COMPLETE");
    // The game is over: the menu button no longer pauses.
    hud->pressButton(HudButton::Menu);
    EXPECT_FALSE(PAUSED);
    bool completed = false;
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, notification::CompleteGame,
                                                                     [&](eng::Ref*) { completed = true; });
    panel->getQuitButton()->activate();
    EXPECT_TRUE(completed);
}

}  // namespace
