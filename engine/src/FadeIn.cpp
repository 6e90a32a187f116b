#include "engine/FadeIn.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
    return createObject<FadeIn>(duration, uint8_t{255});
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    start_ = 0;
}

}  // namespace eng
