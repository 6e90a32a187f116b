#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Point& position) {
    ActionInterval::init(duration);
    end_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace eng
