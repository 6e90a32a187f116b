#pragma once
// The solo menu: training or single-player survival, straight into the
// match scene. Training is the only way into play that marks the game as
// single-player.
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

class LocalGameLayer : public screenkit::NamedLayer {
  public:
    // A new scene holding a fresh LocalGameLayer.
    static eng::Scene* scene();
    static LocalGameLayer* create();
    bool init() override;

    const char* screenName() const override { return "solo-menu"; }
    void keyBackClicked() override;

    void onTraining(eng::Ref*);
    void onSurvival(eng::Ref*);
    void onBack(eng::Ref*);
    void onPromotion(eng::Ref*);

    bool isLeaving() const { return leaving_; }

  private:
    bool leaving_ = false;
};
