#pragma once
// Lines about dropped traffic, printed (on standard output unless a sink is
// set) at a bounded rate:
// a sender can make a server drop thousands of messages a second, and a line
// for each would be a flood of its own. At most `linesPerSecond` lines are
// printed in any second; the first line of a later second says how many
// were held back before it.
#include <cstdint>
#include <functional>
#include <string>

namespace transport {

class RateLimitedLog {
  public:
    explicit RateLimitedLog(uint32_t linesPerSecond = 5) : linesPerSecond_(linesPerSecond) {}

    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Where the lines go instead of standard output (the game's own log,
    // where the terminal stays quiet by default).
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    // printf-style; nowMs from the peer layer's clock (timeMs).
    void print(uint32_t nowMs, const char* format, ...) __attribute__((format(printf, 3, 4)));

    uint64_t getPrinted() const { return printed_; }
    uint64_t getHeldBack() const { return heldBackTotal_; }

  private:
    void emit(const std::string& line) const;

    std::function<void(const std::string&)> sink_;
    uint32_t linesPerSecond_;
    bool enabled_ = true;
    bool started_ = false;
    uint32_t windowStart_ = 0;
    uint32_t inWindow_ = 0;
    uint64_t heldBack_ = 0;
    uint64_t heldBackTotal_ = 0;
    uint64_t printed_ = 0;
};

}  // namespace transport
