#pragma once
// The SDK's real-time rooms: the operations the game calls. Request
// callbacks, like the listener's, may arrive on the SDK's threads.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gpg/IRealTimeEventListener.h"
#include "platform/gpg/RealTimeRoomConfig.h"

namespace gpg {

class RealTimeMultiplayerManager {
  public:
    struct RealTimeRoomResponse {
        MultiplayerStatus status = MultiplayerStatus::ERROR_INTERNAL;
        RealTimeRoom room;
    };
    using RealTimeRoomCallback = std::function<void(const RealTimeRoomResponse&)>;
    using ResponseCallback = std::function<void(MultiplayerStatus)>;

    virtual ~RealTimeMultiplayerManager() = default;
    virtual void CreateRealTimeRoom(const RealTimeRoomConfig& config, IRealTimeEventListener* listener,
                                    RealTimeRoomCallback callback) = 0;
    virtual void LeaveRoom(const RealTimeRoom& room, ResponseCallback callback) = 0;
    virtual void SendReliableMessage(const RealTimeRoom& room, const MultiplayerParticipant& participant,
                                     std::vector<uint8_t> data, ResponseCallback callback) = 0;
    virtual void SendUnreliableMessage(const RealTimeRoom& room,
                                       const std::vector<MultiplayerParticipant>& participants,
                                       std::vector<uint8_t> data) = 0;
    virtual void SendUnreliableMessageToOthers(const RealTimeRoom& room, std::vector<uint8_t> data) = 0;
};

}  // namespace gpg
