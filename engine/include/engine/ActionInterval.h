#pragma once
// An action that runs over its duration. Time counts from the first step after
// it starts; the last step applies progress 1 exactly, so end values are exact
// however the frames fall.
#include "engine/FiniteTimeAction.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
  public:
    bool init(float duration) {
        setDuration(duration);
        return true;
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float getElapsed() const { return elapsed_; }

  protected:
    float elapsed_ = 0;
};

}  // namespace eng
