/*
 * Plays an inner action a set number of times by mapping its own 0 to 1 progress onto rounds,
 * restarting the inner action for each.
 */
#include "engine/Repeat.h"

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    inner_.reset(action);
    times_ = times;
    ActionInterval::init(action->getDuration() * static_cast<float>(times));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A new run id tells an update still on the stack that its run is over.
    ++runId_;
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    ++runId_;
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_) return;
    const unsigned run = runId_;
    RefPtr<Repeat> keep(this);
    const float progress = t >= 1.0f ? static_cast<float>(times_) : t * static_cast<float>(times_);
    // With 3 times and t at 0.5, progress is 1.5: round one finishes, round two starts and is
    // updated to 0.5.
    while (completed_ < times_ && progress >= static_cast<float>(completed_ + 1)) {
        inner_->update(1.0f);
        if (run != runId_) return;
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) inner_->update(progress - static_cast<float>(completed_));
}

}  // namespace eng
