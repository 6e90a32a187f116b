#pragma once
// Changes the target's opacity to a value over the duration.
#include <cstdint>

#include "engine/ActionInterval.h"

namespace eng {

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

}  // namespace eng
