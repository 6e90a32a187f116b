#pragma once
// Turns the target to an angle (degrees, clockwise) the shorter way round;
// at the end the rotation is exactly the given angle.
#include "engine/ActionInterval.h"

namespace eng {

class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

}  // namespace eng
