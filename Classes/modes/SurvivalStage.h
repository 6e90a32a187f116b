#pragma once
// The stage of single-device survival: three lives against endless drone
// waves whose spawn interval shortens as the rounds go on, a grenade drop
// every minute, and the drill sergeant "SARGE" at the player's side, who
// follows him, turns his guns to the nearest drone and fires when the line
// is clear. A short spoken introduction comes first. At 0 lives the
// game-over panel offers a retry, which starts again from no drones and no
// score with the introduction skipped.
#include <chipmunk/chipmunk.h>

#include <memory>

#include "modes/DroneWaves.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierView.h"
#include "world/match/Stage.h"

class CollisionObject;
class EnemyManager;

class SurvivalStage : public Stage {
  public:
    static constexpr int kLives = 3;
    static constexpr float kFieldLeft = 100;
    static constexpr float kFieldRight = 3090;
    static constexpr cpVect kSargeStart{1500, 1200};
    static constexpr int kSargeSkin = 7;
    static constexpr int kSargeCollision = 21;
    static constexpr float kSargePrimaryInterval = 0.24f;
    static constexpr float kSargeDualInterval = 0.25f;
    static constexpr int kSargeAmmo = 200;
    static constexpr float kSargePower = 100;
    static constexpr float kSargeMeetDistance = 150;
    static constexpr float kSargeFollowDistance = 100;
    static constexpr float kSargeFireRange = 500;
    // Lesson step of the rounds.
    static constexpr int kRoundsStep = 3;
    static constexpr int kDropClip = 10;

    static SurvivalStage* create();
    // The stage of survival; null for the other modes.
    static Stage* createForMode(int gameType);
    ~SurvivalStage() override;

    bool setupStage() override;
    void updateStep(float dt) override;
    void onPlayerDead(eng::Ref* payload) override;

    void playerScored(eng::Ref* payload);
    void onRetryGame(eng::Ref* payload);
    // A radar arrow for each drone the manager makes.
    void onEnemyAdded(eng::Ref* payload);
    void resetSpawnTime() { waves_.resetSpawnTime(); }

    // Keeps the local soldier inside the playing field (x only).
    static void holdInField();
    // The sergeant's aim turned one step towards a direction (degrees).
    static float sargeAimStep(float angle, cpVect toTarget);

    EnemyManager* getEnemyManager() const { return enemies_.get(); }
    SoldierAIController* getSarge() const { return sarge_.get(); }
    CollisionObject* getSargeTarget() const { return sargeTarget_; }
    const DroneWaves& getWaves() const { return waves_; }
    int getLessonStep() const { return lessonStep_; }
    float getLessonTimer() const { return lessonTimer_; }
    float getSargeFireAngle() const { return sargeFireAngle_; }
    bool hasEnded() const { return ended_; }

  protected:
    void buildSarge();
    void updateSarge(float dt);
    void doLesson(float dt);
    void playRound(float dt);
    void dropGrenade();

    std::unique_ptr<EnemyManager> enemies_;
    eng::RefPtr<SoldierAIController> sarge_;
    eng::RefPtr<SoldierView> sargeView_;
    CollisionObject* sargeTarget_ = nullptr;
    DroneWaves waves_;
    int lessonStep_ = 0;
    float lessonTimer_ = 0;
    float sargeFireAngle_ = 0;
    bool ended_ = false;
};
