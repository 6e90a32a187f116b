/*
 * Steps an inner action and restarts it whenever it finishes, until stopped.
 */
#include "engine/RepeatForever.h"

#include <algorithm>

namespace eng {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_.reset(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    // Holds a reference because the inner step may drop the last other one, and members are read
    // afterwards.
    RefPtr<RepeatForever> keep(this);
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // One new round per frame at most; a long frame's extra time carries over.
    const float duration = inner_->getDuration();
    // With duration 1, an elapsed 1.3 carries 0.3 into the next round, while 5 carries just 1.
    const float over = std::min(inner_->getElapsed() - duration, duration);
    inner_->stop();
    inner_->startWithTarget(target_);
    if (over > 0) inner_->step(over);
}

}  // namespace eng
