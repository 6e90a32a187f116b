#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Point& delta) {
    ActionInterval::init(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

}  // namespace eng
