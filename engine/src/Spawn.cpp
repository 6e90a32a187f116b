/*
 * Runs several finite actions side by side as one interval that lasts as long as the longest of
 * them. Each update turns the shared progress into a progress of the child's own, and a child that
 * reaches 1 is stopped once and then skipped. startWithTarget and stop both bump runId_, by which
 * update notices that a child has restarted or stopped the whole group, and leaves its loop.
 */
#include "engine/Spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    done_.assign(actions_.size(), true);
    ActionInterval::init(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++runId_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        done_[i] = false;
    }
}

void Spawn::stop() {
    ++runId_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!done_[i]) actions_[i]->stop();
        done_[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_) return;
    const unsigned run = runId_;
    // A child may drop the last reference to this object while it runs; keep holds it until update
    // returns.
    RefPtr<Spawn> keep(this);
    const float now = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (done_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const float d = a->getDuration();
        // With durations 2 and 4, t = 0.75 gives now = 3: the first child gets 1, the second 0.75.
        const float local = (t >= 1.0f || d <= 0 || now >= d) ? 1.0f : now / d;
        a->update(local);
        if (run != runId_) return;
        if (local >= 1.0f) {
            a->stop();
            done_[i] = true;
        }
    }
}

}  // namespace eng
