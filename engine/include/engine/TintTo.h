#pragma once
// Changes the target's colour to the given one over the duration.
#include <cstdint>

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

namespace eng {

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B end_;
    Color3B start_;
};

}  // namespace eng
