#pragma once
// One radar arrow: a sprite whose opacity, colour and scale carry the alert
// state, and the pop-up factor of its size.
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class ArrowAlert : public eng::Node {
  public:
    // The size an alert pops the arrow to, and the size it shrinks back to.
    static constexpr float kPopScale = 1.0f;
    static constexpr float kRestScale = 0.8f;

    static ArrowAlert* create();
    bool init() override;

    eng::Sprite* getSprite() const { return sprite_.get(); }
    void setArrowViewScale(float scale) { arrowViewScale_ = scale; }
    float getArrowViewScale() const { return arrowViewScale_; }

  private:
    eng::RefPtr<eng::Sprite> sprite_;
    float arrowViewScale_ = kPopScale;
};
