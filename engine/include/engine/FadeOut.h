#pragma once
// Fades the target out from opaque to fully transparent over the duration.
#include "engine/FadeTo.h"

namespace eng {

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
};

}  // namespace eng
