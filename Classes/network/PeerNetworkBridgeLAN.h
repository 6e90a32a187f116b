#pragma once
// The local-network carrier behind the network manager. One device hosts: it
// runs the relay server, answers discovery, and connects its own transport
// to that relay server on the loop-back address; the others find the session
// and connect their transport to it. From then on everyone sends and receives
// as with a hosted game server: the bridge only starts and stops the pieces.
#include <string>

#include "engine/Ref.h"
#include "network/PeerNetworkInterface.h"
#include "network/RakNetLAN.h"

class NetworkManager;
class RakNetDelegate;

class PeerNetworkBridgeLAN : public PeerNetworkInterface {
  public:
    explicit PeerNetworkBridgeLAN(NetworkManager& manager, LanDiscoverySettings settings = {});
    ~PeerNetworkBridgeLAN() override;

    bool isPlayerPlatformAuthenticated() override { return true; }
    bool isPlayerAuthenticated() override { return true; }
    std::string getStatusText() override { return {}; }
    void authenticateLocalPlayer() override {}
    void unauthenticateLocalPlayer() override {}
    void findSessions() override;
    void cancelSearch() override;
    void refreshPlayersList() override {}
    bool hostSession(int maxPlayers, const std::string& name) override;
    // The key is the session's address and port joined by "|".
    void joinSession(const std::string& key) override;
    void addPlayersToMatch(bool, int, int) override {}
    bool isSearching() override { return lan_ && lan_->isSearching(); }
    bool canSearch() override { return lan_ && lan_->canSearch(); }
    float getPlayerTimeout() override { return 30.0f; }
    int getPlayersOnline() override { return 0; }
    bool isOnline() override;
    // The relay server hands out the local id, never the bridge.
    bool isMatchActive() override { return false; }
    std::string getHostID() override { return {}; }
    int getPlayerCount() override { return 0; }
    int getPeerCount() override { return 0; }
    // True when a local-network object took the request.
    bool disconnectPeer(const std::string& peerId, bool flag) override;
    void sendData(const void* data, int length, bool reliable) override;
    void sendDataToPeer(const void* data, int length, const std::string& peerId, bool reliable) override;
    void updateNetwork(float dt) override;
    void shutdown() override;

    // The room size changed: the relay server, when one runs, takes that many.
    void setMaxPlayers(int maxPlayers);
    RakNetLAN* getLocalNetwork() const { return lan_.get(); }

  private:
    RakNetDelegate* rak() const;
    RakNetLAN* localNetwork();

    NetworkManager& manager_;
    LanDiscoverySettings settings_;
    eng::RefPtr<RakNetLAN> lan_;
};
