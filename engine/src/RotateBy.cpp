/*
 * Turns a node by a fixed angle, measured from the rotation it has at the start.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    return createObject<RotateBy>(duration, deltaAngle);
}

bool RotateBy::init(float duration, float deltaAngle) {
    ActionInterval::init(duration);
    delta_ = deltaAngle;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from the start value, so frame steps add no rounding drift.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace eng
