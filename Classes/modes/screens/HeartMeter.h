#pragma once
// The health and jet-pack power bars at the top of the match screen.
#include "engine/Node.h"

namespace eng {
class Sprite;
}

class HeartMeter : public eng::Node {
  public:
    static HeartMeter* create();
    bool init() override;

    // Both in percent; each bar is 73 long at 100.
    void setMeters(double health, double power);
    // The horizontal scale of a bar showing `value` percent.
    static float barLength(double value);

    eng::Sprite* getHealthBar() const { return healthBar_; }
    eng::Sprite* getPowerBar() const { return powerBar_; }

  private:
    eng::Sprite* healthBar_ = nullptr;
    eng::Sprite* powerBar_ = nullptr;
};
