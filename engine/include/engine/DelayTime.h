#pragma once
// Waits for its duration and changes nothing (spacing in sequences).
#include "engine/ActionInterval.h"

namespace eng {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
};

}  // namespace eng
