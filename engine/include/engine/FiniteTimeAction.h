#pragma once
// An action with a known duration. update(t) applies the state at progress t
// in [0, 1]; composite actions drive their parts through it.
#include "engine/Action.h"

namespace eng {

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration > 0 ? duration : 0; }
    virtual void update(float) {}

  protected:
    float duration_ = 0;
};

}  // namespace eng
