#pragma once
// The program's one platform room: creates a room by automatic matching
// through the game-services client, follows its state and participants, and
// sends game messages into it. The SDK calls its listener on threads of its
// own; each callback hands a copy of what it was given to the engine thread,
// so that the room record, its flags and timers are only ever touched there.
// Received data and participant events wait in two locked queues that the
// room bridge takes whole once per frame.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "PlatformClasses/GPGSEventObject.h"
#include "platform/gpg/IRealTimeEventListener.h"
#include "platform/gpg/RealTimeMultiplayerManager.h"

class GPGSRealtimeMultiplayerManager : public gpg::IRealTimeEventListener {
  public:
    using ReceivedData = std::map<std::string, std::vector<std::vector<uint8_t>>>;
    // A search that waits this long for a connecting room gives up.
    static constexpr float kConnectTimeout = 10.0f;
    // Data arriving after this long without a room update takes the room's state over.
    static constexpr float kRefreshInterval = 10.0f;

    static GPGSRealtimeMultiplayerManager* sharedInstance();
    static GPGSRealtimeMultiplayerManager* m_pInstance;

    // Back to idle: no room, no search, timers 0.
    void setUp();

    bool isRoomValid() const { return roomValid_; }
    bool canSearch() const { return canSearch_; }
    bool isPlayerSearchInProgress() const { return searching_; }
    bool isConnecting() const;
    bool isInvitationRoom() const { return invitationRoom_; }

    bool quickMatch(int minPlayers, int maxPlayers, int variant);
    // A room with players picked on the platform's selection screen (no caller in the program).
    bool inviteMatch(int minPlayers, int maxPlayers, int variant);
    // The platform's room inbox; an accepted invitation joins its room.
    void showRoomInbox();
    // The client's invitation event: shows the room inbox (no client registers it here).
    void OnMultiplayerInvitation(int event, const std::string& matchId,
                                 const gpg::MultiplayerInvitation& invitation);
    void showWaitingRoomAndPlayGame(int minPlayers, bool showUI);
    void playGame() {}

    // Participants connected to the valid room, less this one.
    int getRoomCount() const;
    std::vector<gpg::MultiplayerParticipant> getRoomParticipants() const;
    const std::string& getLocalParticipantId() const { return localParticipantId_; }

    void disconnect();
    void leaveRoom();
    void checkShouldCloseRoom();
    std::string getStatus() const;

    void addPlayer(const std::string& id, const std::string& name);
    void removePlayer(const std::string& id, const std::string& name);

    void sendMessage(const void* data, int length, bool reliable);
    void sendMessageToPlayer(const void* data, int length, const std::string& participantId, bool reliable);

    // Each takes its whole queue and leaves it empty.
    ReceivedData readMessages();
    std::vector<GPGSEventObject> readEvents();

    // The bridge's clock: both timers run on the engine thread.
    void advanceRefreshTimer(float dt) { refreshTimer_ += dt; }
    float advanceConnectTimer(float dt) { return connectTimer_ += dt; }

    // SDK callbacks, on any thread.
    void OnRoomStatusChanged(const gpg::RealTimeRoom& room) override;
    void OnConnectedSetChanged(const gpg::RealTimeRoom& room) override;
    void OnP2PConnected(const gpg::RealTimeRoom& room,
                        const gpg::MultiplayerParticipant& participant) override;
    void OnP2PDisconnected(const gpg::RealTimeRoom& room,
                           const gpg::MultiplayerParticipant& participant) override;
    void OnParticipantStatusChanged(const gpg::RealTimeRoom& room,
                                    const gpg::MultiplayerParticipant& participant) override;
    void OnDataReceived(const gpg::RealTimeRoom& room, const gpg::MultiplayerParticipant& fromParticipant,
                        std::vector<uint8_t> data, bool isReliable) override;

  private:
    GPGSRealtimeMultiplayerManager() { setUp(); }

    // The callbacks' work, on the engine thread.
    void roomStatusChanged(const gpg::RealTimeRoom& room);
    void connectedSetChanged(const gpg::RealTimeRoom& room);
    void peerConnectionChanged(const gpg::RealTimeRoom& room, const gpg::MultiplayerParticipant& participant,
                               int eventType);
    void dataReceived(const gpg::RealTimeRoom& room, const gpg::MultiplayerParticipant& from,
                      std::vector<uint8_t> data);
    void queueEvent(int type, const std::string& id, const std::string& name);
    // On the engine thread: the room made or joined by a blocking call.
    void roomJoined(const gpg::RealTimeMultiplayerManager::RealTimeRoomResponse& response, int minPlayers,
                    bool onFailureDisconnect);

    float connectTimer_ = 0;
    float refreshTimer_ = 0;
    bool roomValid_ = false;
    bool searching_ = false;
    bool canSearch_ = true;
    bool invitationRoom_ = false;
    std::string localParticipantId_;
    gpg::RealTimeRoom room_;
    // The room this program left last: its late callbacks change nothing.
    std::string leftRoomId_;
    ReceivedData data_;
    std::map<std::string, gpg::ParticipantStatus> participantStatus_;
    std::mutex dataLock_;
    std::mutex eventLock_;
    std::vector<GPGSEventObject> events_;
};
