#pragma once
// What a room is asked for with: automatic matching bounds and the variant
// (only players asking for the same variant are matched).
#include <cstdint>

namespace gpg {

class RealTimeRoomConfig {
  public:
    class Builder;

    uint32_t MinimumAutomatchingPlayers() const { return minimum_; }
    uint32_t MaximumAutomatchingPlayers() const { return maximum_; }
    uint32_t Variant() const { return variant_; }

  private:
    uint32_t minimum_ = 0;
    uint32_t maximum_ = 0;
    uint32_t variant_ = 0;
};

class RealTimeRoomConfig::Builder {
  public:
    Builder& SetMinimumAutomatchingPlayers(uint32_t count) {
        config_.minimum_ = count;
        return *this;
    }
    Builder& SetMaximumAutomatchingPlayers(uint32_t count) {
        config_.maximum_ = count;
        return *this;
    }
    Builder& SetVariant(uint32_t variant) {
        config_.variant_ = variant;
        return *this;
    }
    RealTimeRoomConfig Create() const { return config_; }

  private:
    RealTimeRoomConfig config_;
};

}  // namespace gpg
