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
    uint32_t InvitedPlayerCount() const { return invited_; }

  private:
    uint32_t invited_ = 0;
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
    // The players picked on the selection screen and its automatching bounds.
    template <class Response>
    Builder& PopulateFromPlayerSelectUIResponse(const Response& response) {
        config_.invited_ = static_cast<uint32_t>(response.player_ids.size());
        config_.minimum_ = response.minimum_automatching_players;
        config_.maximum_ = response.maximum_automatching_players;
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
