#pragma once
// Runs actions side by side, all started together; its duration is the
// longest of theirs. Each part gets exactly one final update. Null entries
// are skipped.
#include <vector>

#include "engine/ActionInterval.h"

namespace eng {

class Spawn : public ActionInterval {
  public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> done_;
    unsigned runId_ = 0;
};

}  // namespace eng
