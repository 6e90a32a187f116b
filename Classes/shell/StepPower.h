#pragma once
// A per-second factor raised to the power of the step (a body's damping over
// dt), worked out again only when the factor or the step changes: the
// physics asks for it for every body on every sub-step, and within a frame
// neither changes.
#include <cmath>

class StepPower {
  public:
    double over(double perSecond, double dt) {
        if (perSecond != perSecond_ || dt != dt_) {
            perSecond_ = perSecond;
            dt_ = dt;
            value_ = std::pow(perSecond, dt);
        }
        return value_;
    }

  private:
    double perSecond_ = NAN;
    double dt_ = NAN;
    double value_ = 1;
};
