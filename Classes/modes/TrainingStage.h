#pragma once
// The stage of the training course: its own world on the training map (no
// weapons at the player's spawn, no map weapons, nothing expires), the
// drill sergeant "SARGE" beside the player, an enemy manager for the hawk
// targets and the robot, and the lesson script that runs one frame per
// unpaused frame. Neither the player nor the sergeant can die.
#include <memory>

#include "engine/LabelAtlas.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "world/match/Stage.h"

class EnemyManager;
class SoldierAIController;
class SoldierView;
class TrainingLesson;
class TrainingWorld;

class TrainingStage : public Stage {
  public:
    static TrainingStage* create();
    // The stage for training, null for the other modes.
    static Stage* createForMode(int gameType);
    TrainingStage();
    ~TrainingStage() override;

    bool setupStage() override;
    void updateStep(float dt) override;

    // One frame of the lesson.
    void doLesson(float dt);

    TrainingLesson* getLesson() const { return lesson_.get(); }
    TrainingWorld* getLessonWorld() const { return world_.get(); }
    SoldierAIController* getSarge() const { return sarge_.get(); }
    EnemyManager* getEnemyManager() const { return enemyManager_.get(); }
    eng::Node* getPointerNode() const { return pointerNode_.get(); }
    eng::Sprite* getPointerSprite() const { return pointerSprite_.get(); }
    eng::LabelAtlas* getHintLabel() const { return hintLabel_.get(); }
    eng::Sprite* getAlertArrow() const { return alertArrow_.get(); }

  private:
    bool createSarge();
    void createOverlay();
    // The lesson's pointer, caption and arrow onto their nodes.
    void drawOverlay();

    eng::RefPtr<SoldierAIController> sarge_;
    eng::RefPtr<SoldierView> sargeView_;
    eng::RefPtr<eng::Node> pointerNode_;
    eng::RefPtr<eng::Sprite> pointerSprite_;
    eng::RefPtr<eng::LabelAtlas> hintLabel_;
    eng::RefPtr<eng::Sprite> alertArrow_;
    // The drones go before the match's physics space (a base member).
    std::unique_ptr<EnemyManager> enemyManager_;
    std::unique_ptr<TrainingWorld> world_;
    std::unique_ptr<TrainingLesson> lesson_;
};
