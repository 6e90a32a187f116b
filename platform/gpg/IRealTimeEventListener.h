/*
 * Carries room events from the SDK to the game: an implementation is handed to
 * RealTimeMultiplayerManager as a pointer when a room is created or an invitation is accepted.
 */
#pragma once
// The six room callbacks. The SDK calls them on threads of its own.
#include <cstdint>
#include <vector>

#include "platform/gpg/RealTimeRoom.h"

namespace gpg {

class IRealTimeEventListener {
  public:
    virtual ~IRealTimeEventListener() = default;
    virtual void OnRoomStatusChanged(const RealTimeRoom& room) = 0;
    virtual void OnConnectedSetChanged(const RealTimeRoom& room) = 0;
    virtual void OnP2PConnected(const RealTimeRoom& room, const MultiplayerParticipant& participant) = 0;
    virtual void OnP2PDisconnected(const RealTimeRoom& room, const MultiplayerParticipant& participant) = 0;
    virtual void OnParticipantStatusChanged(const RealTimeRoom& room,
                                            const MultiplayerParticipant& participant) = 0;
    // The bytes come by value, so an implementation may move them away, while room and sender are
    // references to copy if needed later.
    virtual void OnDataReceived(const RealTimeRoom& room, const MultiplayerParticipant& fromParticipant,
                                std::vector<uint8_t> data, bool isReliable) = 0;
};

}  // namespace gpg
