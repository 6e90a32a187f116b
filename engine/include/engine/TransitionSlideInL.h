#pragma once
// The new scene slides in from the left edge, pushing the old one out to the right.
#include "engine/TransitionSlideInR.h"

namespace eng {

class TransitionSlideInL : public TransitionSlideInR {
  public:
    static TransitionSlideInL* create(float duration, Scene* scene);

  protected:
    float direction() const override { return -1.0f; }
};

}  // namespace eng
