#pragma once
// Receives accelerometer samples from the input dispatcher.
#include "engine/Acceleration.h"

namespace eng {

class AccelerometerDelegate {
  public:
    virtual ~AccelerometerDelegate() = default;
    virtual void didAccelerate(const Acceleration&) {}
};

}  // namespace eng
