#pragma once
// Multiplies the target's x and y scales by the given factors over the duration.
#include "engine/ScaleTo.h"

namespace eng {

class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

  private:
    float factorX_ = 1, factorY_ = 1;
};

}  // namespace eng
