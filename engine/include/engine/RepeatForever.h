#pragma once
// Runs an interval action over and over until stopped; time left over at the
// end of a round goes into the next one.
#include "engine/ActionInterval.h"

namespace eng {

class RepeatForever : public Action {
  public:
    // Null when the action is null.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace eng
