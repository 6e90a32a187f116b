#pragma once
// Time sources for the director: the real steady clock in the host, a manual
// clock in tests so that frames step deterministically.
#include <chrono>

namespace eng {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double now() const = 0;
};

class SteadyClock : public Clock {
  public:
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock : public Clock {
  public:
    double now() const override { return time_; }
    void advance(double seconds) { time_ += seconds; }
    void set(double seconds) { time_ = seconds; }

  private:
    double time_ = 0;
};

}  // namespace eng
