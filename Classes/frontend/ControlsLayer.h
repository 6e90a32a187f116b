#pragma once
// The controls screen: which side the movement stick lies on (SWAP), the axis
// inversion of each stick, and the way to the placement editor. Every change
// is stored at once; the match controls read the keys when a match starts.
#include <string>

#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

class ControlsLayer : public screenkit::NamedLayer {
  public:
    const char* screenName() const override { return "controls"; }
    static eng::Scene* scene();
    static ControlsLayer* create();
    bool init() override;

    void onSwap(eng::Ref*);
    void onNextLeftInv(eng::Ref*);
    void onPrevLeftInv(eng::Ref*);
    void onNextRightInv(eng::Ref*);
    void onPrevRightInv(eng::Ref*);
    void onPlacement(eng::Ref*);
    void onDone(eng::Ref*);
    void updateLabels();

    // "NONE", "X", "Y", "X, Y"; any other value reads "NONE".
    static std::string inversionText(int value);
    // The key each half of the screen edits under the current "InputSwap".
    static const char* leftKey();
    static const char* rightKey();

    bool isLeaving() const { return leaving_; }
    eng::LabelAtlas* getLeftStickCaption() const { return leftStick_; }
    eng::LabelAtlas* getRightStickCaption() const { return rightStick_; }
    eng::LabelAtlas* getLeftValueCaption() const { return leftValue_; }
    eng::LabelAtlas* getRightValueCaption() const { return rightValue_; }

  private:
    void step(const char* key, int delta);

    bool leaving_ = false;
    eng::Point centre_;
    eng::LabelAtlas* leftStick_ = nullptr;
    eng::LabelAtlas* rightStick_ = nullptr;
    eng::LabelAtlas* leftValue_ = nullptr;
    eng::LabelAtlas* rightValue_ = nullptr;
};
