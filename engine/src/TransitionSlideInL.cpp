/*
 * Builds a slide transition from a duration and an incoming scene.
 */
#include "engine/TransitionSlideInL.h"

namespace eng {

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    return createObject<TransitionSlideInL>(duration, scene);
}

}  // namespace eng
