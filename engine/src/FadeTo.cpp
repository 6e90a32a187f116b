#include "engine/FadeTo.h"

#include <cmath>

#include "engine/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    ActionInterval::init(duration);
    end_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float value = start_ + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace eng
