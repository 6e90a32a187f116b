#pragma once
// Runs an action a number of times in a row; each round restarts it from the
// target's state at that moment (so RotateBy adds up).
#include "engine/ActionInterval.h"

namespace eng {

class Repeat : public ActionInterval {
  public:
    // Null when the action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_ = 0;
    unsigned int completed_ = 0;
    unsigned runId_ = 0;
};

}  // namespace eng
