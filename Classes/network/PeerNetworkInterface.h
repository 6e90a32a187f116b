#pragma once
// A carrier of game messages other than the hosted-server transport: the
// local-network bridge and the platform-room bridge implement it, and the
// network manager forwards to whichever is current.
#include <string>

class PeerNetworkInterface {
  public:
    virtual ~PeerNetworkInterface() = default;

    virtual bool isPlayerAuthenticated() = 0;
    virtual void authenticateLocalPlayer() = 0;
    virtual void unauthenticateLocalPlayer() = 0;
    virtual void findSessions() = 0;
    virtual void cancelSearch() = 0;
    virtual void refreshPlayersList() = 0;
    virtual void hostSession(int maxPlayers, const std::string& name) = 0;
    virtual void joinSession(const std::string& key) = 0;
    virtual void addPlayersToMatch(bool invite, int maxPlayers, int variant) = 0;
    virtual bool isSearching() = 0;
    virtual bool canSearch() = 0;
    virtual float getPlayerTimeout() = 0;
    virtual int getPlayersOnline() = 0;
    virtual bool isOnline() = 0;
    virtual bool isMatchActive() = 0;
    virtual std::string getHostID() = 0;
    virtual int getPlayerCount() = 0;
    virtual int getPeerCount() = 0;
    virtual void disconnectPeer(const std::string& peerId, bool flag) = 0;
    virtual void sendData(const void* data, int length, bool reliable) = 0;
    virtual void sendDataToPeer(const void* data, int length, const std::string& peerId, bool reliable) = 0;
    virtual void updateNetwork(float dt) = 0;
    virtual void shutdown() = 0;
};
