#pragma once
// A game-services client with a real-time rooms service that plays the other
// side in one room: tests (and a desktop run without the platform) tell it
// who joins, leaves and sends what, and it delivers the SDK's callbacks from
// a thread of its own, in the order the events were made, as the platform
// does. What the game sends is recorded.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gpg/GameServices.h"

namespace gpg {

class FakeRealTimeRooms : public GameServices, public RealTimeMultiplayerManager {
  public:
    struct Sent {
        // The participant sent to; empty for everyone but the sender.
        std::string to;
        std::vector<uint8_t> data;
        bool reliable = true;
    };

    FakeRealTimeRooms(std::string localId, std::string localName);
    ~FakeRealTimeRooms() override;
    FakeRealTimeRooms(const FakeRealTimeRooms&) = delete;
    FakeRealTimeRooms& operator=(const FakeRealTimeRooms&) = delete;

    RealTimeMultiplayerManager& RealTimeMultiplayer() override { return *this; }

    void CreateRealTimeRoom(const RealTimeRoomConfig& config, IRealTimeEventListener* listener,
                            RealTimeRoomCallback callback) override;
    void LeaveRoom(const RealTimeRoom& room, ResponseCallback callback) override;
    void SendReliableMessage(const RealTimeRoom& room, const MultiplayerParticipant& participant,
                             std::vector<uint8_t> data, ResponseCallback callback) override;
    void SendUnreliableMessage(const RealTimeRoom& room,
                               const std::vector<MultiplayerParticipant>& participants,
                               std::vector<uint8_t> data) override;
    void SendUnreliableMessageToOthers(const RealTimeRoom& room, std::vector<uint8_t> data) override;
    void ShowPlayerSelectUI(uint32_t minimumPlayers, uint32_t maximumPlayers, bool allowAutomatch,
                            std::function<void(const PlayerSelectUIResponse&)> callback) override;
    void ShowWaitingRoomUI(const RealTimeRoom& room, uint32_t minimumParticipantsToStart,
                           std::function<void(const WaitingRoomUIResponse&)> callback) override;
    void ShowRoomInboxUI(std::function<void(const RoomInboxUIResponse&)> callback) override;
    RealTimeRoomResponse CreateRealTimeRoomBlocking(const RealTimeRoomConfig& config,
                                                    IRealTimeEventListener* listener) override;
    RealTimeRoomResponse AcceptInvitationBlocking(const MultiplayerInvitation& invitation,
                                                  IRealTimeEventListener* listener) override;

    // What the player picks on the selection screen and in the room inbox.
    void setPlayerSelection(MultiplayerStatus status, std::vector<std::string> playerIds);
    void setInboxInvitation(MultiplayerStatus status, const std::string& invitationId);
    // Which of the platform's screens were shown.
    int screensShown() const;
    std::string lastAcceptedInvitation() const;

    // What the next room creation answers.
    void setCreateStatus(MultiplayerStatus status);
    // The other side: a participant connects, the room becomes active, a
    // participant drops, a participant sends.
    void connectParticipant(const std::string& id, const std::string& name);
    void activate();
    void dropParticipant(const std::string& id);
    void receive(const std::string& fromId, std::vector<uint8_t> data, bool reliable);
    // Blocks until every callback made so far has been delivered.
    void waitUntilDelivered();

    std::vector<Sent> sent() const;
    int leaveCount() const;
    RealTimeRoomConfig lastConfig() const;
    bool createdRoom() const;

  private:
    // Runs on the rooms thread, in posting order.
    void post(std::function<void()> work);
    void run();
    RealTimeRoom snapshot() const;
    // Makes the room with this side in it; the caller holds the lock.
    RealTimeRoomResponse createLocked(const RealTimeRoomConfig& config, IRealTimeEventListener* listener);
    IRealTimeEventListener* currentListener() const;
    MultiplayerParticipant participant(const std::string& id) const;

    const std::string localId_;
    const std::string localName_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> work_;
    bool busy_ = false;
    bool stopping_ = false;
    MultiplayerStatus createStatus_ = MultiplayerStatus::VALID;
    IRealTimeEventListener* listener_ = nullptr;
    bool created_ = false;
    // Each room made gets an id of its own.
    int roomNumber_ = 0;
    RealTimeRoomStatus status_ = RealTimeRoomStatus::CONNECTING;
    std::vector<MultiplayerParticipant> participants_;
    std::vector<Sent> sent_;
    int leaves_ = 0;
    RealTimeRoomConfig config_;
    PlayerSelectUIResponse selection_;
    RoomInboxUIResponse inbox_;
    int screens_ = 0;
    std::string accepted_;
    std::thread thread_;
};

}  // namespace gpg
