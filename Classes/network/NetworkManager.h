#pragma once
// The network facade as far as the shell and the match world use it: match
// state, ending a match, the peer table, the game messages the match sends,
// the per-frame receive pump and URL escaping; the web-service client is its
// base (network/web/WebServiceClient.h). Encoding and
// transport come with the networking code, which overrides transmit() and
// applyGameMessage(). Hosts and tests may put their own manager in place.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "PlatformClasses/NetworkManagerBridge.h"
#include "network/web/WebServiceClient.h"

namespace eng {
class Dictionary;
}

class NetworkManager : public NetworkManagerBridge, public WebServiceClient {
  public:
    // The game messages the match world sends.
    enum class MessageKind { Location, Ping, EnteredGame, WeaponChange, MapTest };
    struct Outgoing {
        MessageKind kind;
        bool reliable;
        // The key-update mark of a location, the answer of a point test.
        bool flag;
    };
    // A message as it arrived from a peer or the hosted server.
    struct GameMessage {
        std::string peerId;
        std::vector<uint8_t> data;
    };

    static NetworkManager* sharedNetworkManager();
    // Makes manager the shared one (owned by the caller); nullptr goes back to the default.
    static void setSharedNetworkManager(NetworkManager* manager);

    NetworkManager();
    ~NetworkManager() override;

    // True when a platform room is open or a hosted-server connection is online.
    virtual bool onlineMatchExists() const { return false; }
    // Drops the queued game messages and every player.
    virtual void endMatch();
    bool isInGame() const { return inGame_; }
    void setInGame(bool inGame) { inGame_ = inGame; }
    // Whether game messages go through a hosted game server; never without one.
    virtual bool isUsingHostedServer() const { return false; }
    // The platform room's sign-in state.
    virtual bool isPlayerAuthenticated() const { return false; }

    // Peer id -> entry array: name (1), skin index (2), team (4), avatar parts (7).
    eng::Dictionary* getPeerPlayers();
    // Empty until a server or room assigns it.
    std::string getLocalPeerID() const { return localPeerId_; }
    void setLocalPeerID(const std::string& id) { localPeerId_ = id; }

    // The leader spawns the map's weapons and flags: true when no other peer
    // is known or the local peer id is the smallest one, compared as text.
    virtual bool isLocalLeader();
    // Milliseconds since that peer was last heard; 0 without a transport.
    virtual double getMessageElapsedFor(const std::string& peerId);
    // Seconds after which a silent peer counts as gone.
    virtual int getPlayerTimeout() const { return kPlayerTimeout; }
    // Asks the hosted server whether the local soldier may spawn there; the
    // answer comes as "ServerSpawnData". Without a server nobody refuses.
    virtual void requestPlayerSpawnData(int x, int y);
    static constexpr int kPlayerTimeout = 30;

    // The local soldier's location, unreliably to all peers.
    virtual void sendPositionData(float dt, bool keyUpdate);
    // Reliably to all, the hosted server included.
    virtual void sendPing();
    virtual void sendPlayerEnteredGame();
    // The local soldier's current weapons, reliably to all.
    virtual void sendWeaponChange();
    // The answer of a hosted server's point test, reliably to that server.
    virtual void sendMapTest(bool solid);

    // Any thread: a received message waits for the pump.
    void queueGameMessage(GameMessage message);
    size_t getQueuedMessageCount() const;
    // Main thread, once per world step: applies every queued message in
    // arrival order, then the queue is empty.
    virtual void updateNetworkObjects(float dt);

    bool hasCompletedSessionRequest() const override { return hasCompletedWebSession(); }
    std::string urlEncode(const std::string& text) const;

  protected:
    // Hands one message to the transport; there is none in this base.
    virtual void transmit(const Outgoing&) {}
    // The dispatcher; this base knows no message and drops it.
    virtual void applyGameMessage(const GameMessage& message);

  private:
    bool hasPeers();
    void sendToAll(const Outgoing& message);
    void clearQueue();

    void* curl_ = nullptr;
    bool inGame_ = false;
    std::string localPeerId_;
    eng::Dictionary* peerPlayers_ = nullptr;
    mutable std::mutex queueMutex_;
    std::vector<GameMessage> queue_;
    unsigned matchEnds_ = 0;
};
