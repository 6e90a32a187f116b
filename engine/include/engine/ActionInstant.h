#pragma once
// An action that happens at once: its whole effect is applied by update().
#include "engine/FiniteTimeAction.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
  public:
    void step(float) override { update(1.0f); }
    bool isDone() const override { return true; }
};

}  // namespace eng
