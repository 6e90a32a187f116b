/*
 * Turns a node to a given angle along the shorter way round.
 */
#include "engine/RotateTo.h"

#include <cmath>

#include "engine/Node.h"

namespace eng {

RotateTo* RotateTo::create(float duration, float angle) {
    return createObject<RotateTo>(duration, angle);
}

bool RotateTo::init(float duration, float angle) {
    ActionInterval::init(duration);
    end_ = angle;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // From 350 to 10 the delta is 20, so the node passes 360 and the last update sets exactly 10.
    delta_ = std::remainder(end_ - start_, 360.0f);  // in [-180, 180]
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(t >= 1.0f ? end_ : start_ + delta_ * t);
}

}  // namespace eng
