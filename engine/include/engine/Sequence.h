#pragma once
// Runs actions one after the other; its duration is the sum of theirs. Each
// part starts when the one before it has reached its end (instant parts run
// exactly once, in order). Null entries are skipped. Do not put the same
// action object into a sequence twice.
#include <cstddef>
#include <vector>

#include "engine/ActionInterval.h"

namespace eng {

class Sequence : public ActionInterval {
  public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    size_t actionCount() const { return actions_.size(); }

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    unsigned runId_ = 0;
};

}  // namespace eng
