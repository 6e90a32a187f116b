#include "engine/FadeOut.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
    return createObject<FadeOut>(duration, uint8_t{0});
}

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    start_ = 255;
}

}  // namespace eng
