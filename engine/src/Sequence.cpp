/*
 * Plays child actions one after another on a single timeline. init lays out the start times,
 * startWithTarget rewinds to the first child, and update turns overall progress into seconds, then
 * starts, advances and stops children as that time passes them. A run number tells update that a
 * child's callback stopped or restarted the sequence.
 */
#include "engine/Sequence.h"

namespace eng {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        starts_.push_back(total);
        total += a->getDuration();
    }
    ActionInterval::init(total);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    ++runId_;
}

void Sequence::stop() {
    ++runId_;
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// One step may finish several children: with durations 2 and 3, t = 0.5 gives now = 2.5, so the
// first gets its final update and the second starts at (2.5 - 2) / 3.
void Sequence::update(float t) {
    if (!target_) return;
    const unsigned run = runId_;
    RefPtr<Sequence> keep(this);  // a callback may drop the last reference
    const float now = t * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float d = a->getDuration();
        // The test on t finishes the last child even if rounding leaves now just short of its end.
        if (t >= 1.0f || now >= starts_[current_] + d) {
            a->update(1.0f);
            if (run != runId_) return;  // stopped or restarted from inside
            a->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        a->update(d > 0 ? (now - starts_[current_]) / d : 1.0f);
        return;
    }
}

}  // namespace eng
