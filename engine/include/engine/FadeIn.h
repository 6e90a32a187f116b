#pragma once
// Fades the target in from fully transparent to opaque over the duration.
#include "engine/FadeTo.h"

namespace eng {

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
};

}  // namespace eng
