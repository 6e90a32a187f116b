#pragma once
// The carrier of platform-room matches: messages travel bare between the
// participants of the room, and every participant id is a peer id of the
// network manager. Once per frame, on the engine thread, it takes the room's
// received data and participant events into the network manager, watches the
// connect time-out, and asks the web service how many players are searching.
#include <memory>
#include <string>

#include "network/PeerNetworkInterface.h"

class NetworkManager;

class PeerNetworkBridgeGP : public PeerNetworkInterface {
  public:
    static constexpr const char* kSearchCountPath = "/games/brambleton2/api/%s/gpg/multiplayer/searchcount";
    static constexpr int kSearchCountTimeout = 10;

    explicit PeerNetworkBridgeGP(NetworkManager& manager);

    bool isPlayerPlatformAuthenticated() override;
    void authenticateLocalPlayer() override;
    void unauthenticateLocalPlayer() override;
    bool isMatchActive() override;
    std::string getHostID() override;
    bool isOnline() override;
    int getPeerCount() override;
    void sendData(const void* data, int length, bool reliable) override;
    void sendDataToPeer(const void* data, int length, const std::string& peerId, bool reliable) override;
    int getPlayersOnline() override;
    void refreshPlayersList() override;
    float getPlayerTimeout() override { return 30.0f; }
    void findSessions() override {}
    bool hostSession(int, const std::string&) override { return false; }
    void joinSession(const std::string&) override {}
    void addPlayersToMatch(bool invite, int maxPlayers, int variant) override;
    bool isSearching() override;
    bool canSearch() override;
    void cancelSearch() override;
    void shutdown() override;
    int getPlayerCount() override;
    void updateNetwork(float dt) override;
    bool isPlayerAuthenticated() override;
    std::string getStatusText() override;
    bool disconnectPeer(const std::string&, bool) override { return false; }

    // The reply of the searched-player count: posts "ServerPlayerCount" on success.
    static void onSearchCountReply(int status, const std::string& body);

  private:
    NetworkManager& manager_;
    // Replies that come after the bridge has gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
