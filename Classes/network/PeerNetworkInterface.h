#pragma once
// A carrier of game messages other than the hosted-server transport: the
// local-network bridge and the platform-room bridge implement it, and the
// network manager forwards to whichever is current. Bridges report
// participants with the manager's addPlayer/removePlayer and received
// messages with readMessage, on the engine's thread.
#include <string>

class PeerNetworkInterface {
  public:
    // The manager owns its bridges through this interface.
    virtual ~PeerNetworkInterface() = default;

    // Signed in to the platform service behind the bridge.
    virtual bool isPlayerPlatformAuthenticated() = 0;
    virtual void authenticateLocalPlayer() = 0;
    virtual void unauthenticateLocalPlayer() = 0;
    // A match of this carrier is up: the manager then adopts getHostID() as the local id.
    virtual bool isMatchActive() = 0;
    // The local player's id in this carrier; empty when none.
    virtual std::string getHostID() = 0;
    virtual bool isOnline() = 0;
    // Other participants.
    virtual int getPeerCount() = 0;
    virtual void sendData(const void* data, int length, bool reliable) = 0;
    virtual void sendDataToPeer(const void* data, int length, const std::string& peerId, bool reliable) = 0;
    // Players searching or playing on this carrier.
    virtual int getPlayersOnline() = 0;
    virtual void refreshPlayersList() = 0;
    // Seconds of silence after which a peer counts as gone.
    virtual float getPlayerTimeout() = 0;
    virtual void findSessions() = 0;
    // Whether a session is hosted now; false when it could not be (on the local
    // network: no free port for the relay server).
    virtual bool hostSession(int maxPlayers, const std::string& name) = 0;
    virtual void joinSession(const std::string& key) = 0;
    // By invitation, or by automatic matching of the given variant.
    virtual void addPlayersToMatch(bool invite, int maxPlayers, int variant) = 0;
    virtual bool isSearching() = 0;
    virtual bool canSearch() = 0;
    virtual void cancelSearch() = 0;
    virtual void shutdown() = 0;
    // Other participants, as the manager's getPeerCount reports it when not hosted.
    virtual int getPlayerCount() = 0;
    // Per frame, before the manager dispatches its queue.
    virtual void updateNetwork(float dt) = 0;
    // The player may play on this carrier.
    virtual bool isPlayerAuthenticated() = 0;
    // A short status line for the lobby.
    virtual std::string getStatusText() = 0;
    // Whether the participant was removed.
    virtual bool disconnectPeer(const std::string& peerId, bool flag) = 0;
};
