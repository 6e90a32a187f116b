/*
 * Turns elapsed time into a progress value from 0 to 1 and passes it to update() on every step.
 */
#include "engine/ActionInterval.h"

#include <algorithm>

namespace eng {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    // A duration of zero or less counts as complete at the first step, which also avoids the
    // division.
    const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    update(t);
}

}  // namespace eng
