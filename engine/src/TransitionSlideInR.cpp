/*
 * Moves both scenes along the x axis by one shared offset, so they stay exactly one window width
 * apart when direction() is 1 or -1.
 */
#include "engine/TransitionSlideInR.h"

#include "engine/Director.h"

namespace eng {

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    return createObject<TransitionSlideInR>(duration, scene);
}

void TransitionSlideInR::applyProgress(float p) {
    const float width = Director::sharedDirector()->getWinSize().width * direction();
    // With a signed width of 400 and p = 0.25, the incoming scene stands at 300 and the outgoing
    // one at -100.
    getInScene()->setPosition((1.0f - p) * width, 0);
    if (getOutScene()) getOutScene()->setPosition(-p * width, 0);
}

}  // namespace eng
