#pragma once
// Makes the target visible at once.
#include "engine/ActionInstant.h"

namespace eng {

class Show : public ActionInstant {
  public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
};

}  // namespace eng
