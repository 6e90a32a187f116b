/*
 * Moves a node's two scales in a straight line from their values at the start to fixed ends.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createObject<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    ActionInterval::init(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Sets the end values directly, so the final scale is exact and free of float rounding, and a
    // t above 1 does not overshoot.
    if (t >= 1.0f) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

}  // namespace eng
