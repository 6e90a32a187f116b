/*
 * Creates a DelayTime by passing the duration to createObject.
 */
#include "engine/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
    return createObject<DelayTime>(duration);
}

}  // namespace eng
