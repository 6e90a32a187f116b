#pragma once
// Makes the target invisible at once.
#include "engine/ActionInstant.h"

namespace eng {

class Hide : public ActionInstant {
  public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
};

}  // namespace eng
