#pragma once
// Root layer of the match scene: picks the stage of the current mode, drives
// it once per frame (frame time clamped to 0.25 s), stays hidden for the
// first second and leaves the scene exactly once when the match ends.
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

class Stage;

class StageLayer : public eng::Layer {
  public:
    static constexpr float kMaxFrameTime = 0.25f;
    static constexpr float kReadyDelay = 0.25f;
    static constexpr float kHiddenTime = 1.0f;
    static constexpr float kFadeTime = 0.2f;

    // A new scene holding one new StageLayer (none when it cannot be made).
    static eng::Scene* scene();
    static StageLayer* create();
    StageLayer() = default;
    ~StageLayer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void onReady(float);
    void updateStep(float dt);

    void onQuitGame(eng::Ref* object);
    void onEndedGame(eng::Ref* object);
    void onCompleteGame(eng::Ref* object);
    void onServerDisconnected(eng::Ref* object);

    void ccTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void ccTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void ccTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void ccTouchesCancelled(const std::vector<eng::Touch*>& touches) override;
    void didAccelerate(const eng::Acceleration& acceleration) override;

    Stage* getStage() const { return stage_.get(); }
    float getClock() const { return clock_; }
    bool isLeaving() const { return leaving_; }

    // The stage of a game type, made and initialised.
    static Stage* createStageFor(int gameType);

  private:
    // Clears PAUSED and resumes the director.
    static void resume();
    void leaveTo(eng::Scene* destination);

    eng::RefPtr<Stage> stage_;
    float clock_ = 0;
    bool leaving_ = false;
};
