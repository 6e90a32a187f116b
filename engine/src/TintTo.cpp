/*
 * Fades a node's colour to a given one: the start colour is read when the action starts, and
 * update mixes each channel by progress t.
 */
#include "engine/TintTo.h"

#include <cmath>

#include "engine/Node.h"

namespace eng {

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return createObject<TintTo>(duration, Color3B{red, green, blue});
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createObject<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    ActionInterval::init(duration);
    end_ = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

namespace {
uint8_t mix(uint8_t from, uint8_t to, float t) {
    // Subtracting as float allows falling values: 200 to 100 at t = 0.25 gives 175. Rounding
    // avoids always cutting down.
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}
}  // namespace

void TintTo::update(float t) {
    if (target_)
        target_->setColor({mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)});
}

}  // namespace eng
