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
    std::thread thread_;
};

}  // namespace gpg
