#pragma once
// The new scene slides in from the right edge, pushing the old one out to the left.
#include "engine/TransitionScene.h"

namespace eng {

class TransitionSlideInR : public TransitionScene {
  public:
    static TransitionSlideInR* create(float duration, Scene* scene);

  protected:
    void applyProgress(float p) override;
    // +1 enters from the right, -1 from the left.
    virtual float direction() const { return 1.0f; }
};

}  // namespace eng
