#pragma once
// Turns the target by an angle (degrees, clockwise) over the duration.
#include "engine/ActionInterval.h"

namespace eng {

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaAngle);
    bool init(float duration, float deltaAngle);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float delta_ = 0;
    float start_ = 0;
};

}  // namespace eng
