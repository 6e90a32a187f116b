/*
 * Declares the room operations as an abstract interface together with the response structs they
 * answer with. A config or an invitation goes in with a listener, and the RealTimeRoom that comes
 * back is the handle for sending, leaving and the waiting screen. Most operations answer through a
 * callback, while the two blocking forms return their response directly.
 */
#pragma once
// The SDK's real-time rooms: the operations the game calls. Request
// callbacks, like the listener's, may arrive on the SDK's threads.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gpg/IRealTimeEventListener.h"
#include "platform/gpg/MultiplayerInvitation.h"
#include "platform/gpg/RealTimeRoomConfig.h"

namespace gpg {

class RealTimeMultiplayerManager {
  public:
    struct RealTimeRoomResponse {
        // Starts as a failure: ERROR_INTERNAL is -2 and IsSuccess wants a value above 0, so a
        // response nobody filled in never passes for a room.
        MultiplayerStatus status = MultiplayerStatus::ERROR_INTERNAL;
        RealTimeRoom room;
    };
    using RealTimeRoomCallback = std::function<void(const RealTimeRoomResponse&)>;
    using ResponseCallback = std::function<void(MultiplayerStatus)>;
    // RealTimeRoomConfig::Builder reads the last three fields by name through a template, so
    // renaming one breaks it. It ignores status, which the caller must check first. Two ids with
    // bounds 1 and 3 give 2 invited, minimum 1, maximum 3.
    struct PlayerSelectUIResponse {
        MultiplayerStatus status = MultiplayerStatus::ERROR_INTERNAL;
        std::vector<std::string> player_ids;
        uint32_t minimum_automatching_players = 0;
        uint32_t maximum_automatching_players = 0;
    };
    struct RoomInboxUIResponse {
        MultiplayerStatus status = MultiplayerStatus::ERROR_INTERNAL;
        MultiplayerInvitation invitation;
    };
    struct WaitingRoomUIResponse {
        MultiplayerStatus status = MultiplayerStatus::ERROR_INTERNAL;
        RealTimeRoom room;
    };

    virtual ~RealTimeMultiplayerManager() = default;
    virtual void CreateRealTimeRoom(const RealTimeRoomConfig& config, IRealTimeEventListener* listener,
                                    RealTimeRoomCallback callback) = 0;
    virtual void LeaveRoom(const RealTimeRoom& room, ResponseCallback callback) = 0;
    virtual void SendReliableMessage(const RealTimeRoom& room, const MultiplayerParticipant& participant,
                                     std::vector<uint8_t> data, ResponseCallback callback) = 0;
    // Unlike the reliable form, this takes several participants and no callback, so the call
    // reports no outcome to the sender.
    virtual void SendUnreliableMessage(const RealTimeRoom& room,
                                       const std::vector<MultiplayerParticipant>& participants,
                                       std::vector<uint8_t> data) = 0;
    virtual void SendUnreliableMessageToOthers(const RealTimeRoom& room, std::vector<uint8_t> data) = 0;

    // The platform's own screens and the blocking forms the invitation path uses.
    virtual void ShowPlayerSelectUI(uint32_t minimumPlayers, uint32_t maximumPlayers, bool allowAutomatch,
                                    std::function<void(const PlayerSelectUIResponse&)> callback) = 0;
    virtual void ShowWaitingRoomUI(const RealTimeRoom& room, uint32_t minimumParticipantsToStart,
                                   std::function<void(const WaitingRoomUIResponse&)> callback) = 0;
    virtual void ShowRoomInboxUI(std::function<void(const RoomInboxUIResponse&)> callback) = 0;
    // The calling thread waits for the answer, so keep this off a thread that must stay
    // responsive.
    virtual RealTimeRoomResponse CreateRealTimeRoomBlocking(const RealTimeRoomConfig& config,
                                                            IRealTimeEventListener* listener) = 0;
    virtual RealTimeRoomResponse AcceptInvitationBlocking(const MultiplayerInvitation& invitation,
                                                          IRealTimeEventListener* listener) = 0;
};

}  // namespace gpg
