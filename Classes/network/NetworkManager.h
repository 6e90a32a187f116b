#pragma once
// The one network facade: it selects how the device is connected, routes
// every outgoing game message to the carrier of that connection, keeps the
// table of remote peers and the leader, queues every received message with
// its sender and, once per frame, pumps the carriers and has the dispatcher
// apply the queue in arrival order. Hosts and tests may put their own manager
// in place (setSharedNetworkManager) and override the virtual sends. The
// web-service client is its base (network/web/WebServiceClient.h).
#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/Dictionary.h"
#include "engine/Ref.h"
#include "network/ConnectionType.h"
#include "network/web/WebServiceClient.h"

namespace eng {
class Array;
}  // namespace eng

class GameEventMessages;
class NetworkMessageDispatcher;
class PeerNetworkInterface;
class RakNetDelegate;

class NetworkManager : public NetworkManagerBridge, public WebServiceClient {
  public:
    // A message as it arrived, with its sender's peer id ("S" for the server).
    struct GameMessage {
        std::string peerId;
        std::vector<uint8_t> data;
        // Its sender left (or the queue was emptied) before it was applied:
        // passed over, never moved; the queue is swept after the dispatch.
        bool withdrawn = false;
    };

    static NetworkManager* sharedNetworkManager();
    // Makes manager the shared one (owned by the caller); nullptr goes back to the default.
    static void setSharedNetworkManager(NetworkManager* manager);

    NetworkManager();
    ~NetworkManager() override;

    // Connection selection: flags and pointers only, nothing is torn down.
    void useRakNetQP();
    void useRakNetCustom();
    void useRakNetCTF();
    void useRakNetLAN();
    void useGooglePlay();
    void useGameCenter();
    void useGameCenterBT();
    void setUseHostedServer(bool hosted) { hosted_ = hosted; }
    virtual bool isUsingHostedServer() const { return hosted_; }
    static void setConnectionType(ConnectionType type);
    static ConnectionType getConnectionType();
    RakNetDelegate* getRakNetInstance() const { return transport_.get(); }
    // The bridges of the local network and of platform rooms, when built.
    void setLocalNetworkBridge(std::unique_ptr<PeerNetworkInterface> bridge);
    void setPlatformRoomBridge(std::unique_ptr<PeerNetworkInterface> bridge);
    PeerNetworkInterface* getCurrentBridge() const { return currentBridge_; }
    PeerNetworkInterface* getLocalNetworkBridge() const { return localNetworkBridge_.get(); }

    // Sessions of the current bridge (local network, platform rooms).
    void findSessions();
    // False when the current bridge hosted nothing (or there is none).
    bool hostSession(int maxPlayers, const std::string& name);
    void joinSession(const std::string& key);
    void cancelSearch();
    bool isSearching() const;
    bool canSearch() const;
    NetworkMessageDispatcher* getDispatcher() const { return dispatcher_.get(); }

    // Send routing: the transport while hosted, else the current bridge
    // while a connection kind is selected, else dropped.
    virtual void sendDataMessageToAll(const void* data, int length, bool reliable);
    virtual void sendDataMessageToPeer(const void* data, int length, const std::string& peerId,
                                       bool reliable);
    // Exactly two bytes, reliably, to the hosted server.
    void sendDataToServer(const void* data, int length, bool reliable);

    // Any thread: the message waits for the next pump (handed over to the
    // engine's thread when called from another).
    void readMessage(const uint8_t* data, size_t length, const std::string& senderId);
    void queueGameMessage(GameMessage message);
    size_t getQueuedMessageCount() const { return queue_.size(); }
    const std::deque<GameMessage>& getMessages() const { return queue_; }
    // During the dispatch every entry is withdrawn in place instead, so the
    // entry being applied stays where it is.
    void clearMessages();

    // Peer table: peer id -> entry array (id, name, skin, map, team, rank,
    // skill, avatar parts[, OS type, 1, player id]).
    eng::Dictionary* getPeerPlayers();
    void addNewPeerID(const std::string& id);
    void addPlayer(const std::string& id, const std::string& name);
    void removePlayer(const std::string& id);
    void removePeerID(const std::string& id);
    void removeAllPlayers();
    int getPeerCount();
    std::vector<std::string> getPeerPlayerKeys();
    // The current bridge's own count of the match's peers; 0 without one.
    int getMatchPeersCount() const;
    // The byte-wise smallest of the peer ids and the local id.
    std::string getSmallestPeerID();
    void setLeaderPeerID(const std::string& id) { leaderPeerId_ = id; }
    std::string getLeaderPeerID() const { return leaderPeerId_; }
    void updateLeader() { leaderPeerId_ = getSmallestPeerID(); }
    void setLocalPeerID(const std::string& id);
    std::string getLocalPeerID() const { return localPeerId_; }
    bool isLocalPeerID(const std::string& id) const { return !localPeerId_.empty() && id == localPeerId_; }
    // The leader spawns the map's weapons and flags (and the co-op drones):
    // true while no leader is known or the leader is this device.
    virtual bool isLocalLeader() { return leaderPeerId_.empty() || leaderPeerId_ == localPeerId_; }

    // Carrier state and forwarding.
    bool isConnected();
    // True when a bridge reports a room or the transport is online.
    virtual bool onlineMatchExists() const;
    virtual bool isPlayerAuthenticated() const;
    void connectToServer(bool rebuild);
    void requestNumPlayers();
    // NAT type detection is switched off: this does nothing.
    void rak_detectNATType();
    // The answer to a player the server introduced for a direct link (the flag is not used).
    void connectToPeer(const std::string& guidText, const std::string& addressText, int id, bool flag);
    int nextServerIndex();
    bool dissconnectPeer(const std::string& peerId, bool flag);
    // Seconds after which a silent peer counts as gone (the bridge's, whole).
    virtual int getPlayerTimeout() const;
    static constexpr int kPlayerTimeout = 30;

    // Forwarded to the current bridge; with a hosted server the local-session
    // operations do nothing and answer false or 0.
    void authenticateLocalPlayer();
    void unauthenticateLocalPlayer();
    void refreshPlayersList();
    void addPlayersToMatch(bool invite, int variant);
    // Refreshed from the bridge when not hosted; the stored count otherwise.
    int getOnlinePlayers();
    void setOnlineActivity(int count) { onlinePlayerCount_ = count; }
    // The local-network session the local-network lobby joins when it opens.
    void setSessionToJoin(const std::string& key) { sessionToJoin_ = key; }
    const std::string& getSessionToJoin() const { return sessionToJoin_; }
    void updateSession();
    // Session key ("address|port") -> session name, as local-network discovery reports them.
    eng::Dictionary* getAvailableSessions();

    // Match and session state.
    bool isInGame() const { return inGame_; }
    void setInGame(bool inGame) { inGame_ = inGame; }
    // Transport and bridge shut down, queue and peer table emptied, no notices.
    virtual void endMatch();
    // Selects no connection, observes nothing, lets go of the bridges and
    // shuts the transport down; the queue, the peer table and the sessions are
    // emptied. Later calls find a manager that sends nothing.
    void destroyNetwork();
    void setWasInvited(bool invited) { wasInvited_ = invited; }
    bool getWasInvited() const { return wasInvited_; }
    void setInviteHandled(bool handled) { inviteHandled_ = handled; }
    bool wasInviteHandled() const { return inviteHandled_; }
    // One more server for the transport's list, while hosted.
    void addServerIP(const std::string& address, const std::string& name);
    void setMaxPlayers(int count) { maxPlayers_ = count; }
    int getMaxPlayers() const { return maxPlayers_; }
    void setCustomRoomInfo(bool create, const std::string& roomKey, const std::string& roomName,
                           const std::string& password);
    bool getCustomRoomCreate() const { return roomCreate_; }
    const std::string& getCustomRoomKey() const { return roomKey_; }
    const std::string& getCustomRoomName() const { return roomName_; }
    const std::string& getCustomRoomPassword() const { return roomPassword_; }
    void setCustomRoomKey(const std::string& key) { roomKey_ = key; }
    void setCustomHostID(const std::string& id) { customHostId_ = id; }
    // The custom room's host as the game server last announced him.
    const std::string& getCustomHostID() const { return customHostId_; }
    bool isCustomHost() const;
    // Milliseconds since that peer's last keep-alive (or anybody's).
    virtual double getMessageElapsedFor(const std::string& peerId);
    int getPlayerServerPing(const std::string& peerId) const;
    int getAverageServerPing() const;
    // The networking library's millisecond clock.
    static uint32_t getLocalTimeStampInt();

    // Direct senders of the match and the lobbies.
    // The local soldier's location (with the motion block when asked), unreliably.
    virtual void sendPositionData(float dt, bool withMotion);
    virtual void sendPing();
    virtual void sendPlayerEnteredGame();
    virtual void sendWeaponChange();
    // Answers of a server's point test have no message kind; nothing is sent.
    virtual void sendMapTest(bool solid);
    // Rank and skill come from the caller's leaderboard state.
    void sendPlayerSetup(const std::string& name, int skin, int team, int rank, int skill,
                         const std::string& targetPeer = "");
    void sendLobbyStatus(const std::string& status, int team);
    void requestPlayerSetup();
    // Asks the hosted server whether the local soldier may spawn there; the
    // answer comes as "ServerSpawnData".
    virtual void requestPlayerSpawnData(int x, int y);
    void sendIM(const std::string& text);
    void sendPlayerFriendRequest(const std::string& peerId);
    void sendPlayerFriendRequestResponse(int answer, const std::string& peerId);
    void sendCustomRoomSetup(int map, int players, int time, bool isPrivate, const std::string& password);
    void sendLocalCustomRoomSetup(int map, int players, int time, int type);
    void sendCustomRoomKick(const std::string& peerId, int reason);
    void requestCreateRoom(const std::string& email, const std::string& roomName,
                           const std::string& password);
    void requestJoinRoom(const std::string& roomKey, const std::string& password);
    // The account's credentials, only to the hosted server and only once for
    // each of its requests (onAuthenticationRequest).
    void sendAuthentication();
    // Introduces the local soldier to one peer: its setup, each listed world
    // item as created, then the weapons it holds. Rank and skill as for
    // sendPlayerSetup.
    void addSoldier(const eng::Array* items, const std::string& peerId, int rank = 0, int skill = 0);
    // The hosted server asked for the credentials; answered at once.
    void onAuthenticationRequest();

    // Once per frame: the current bridge's step, the transport's receive
    // loop, the dispatcher over the queue, then the queue is emptied.
    virtual void updateNetworkObjects(float dt);

    // Every observer of the facade removed, then the game notifications observed.
    void listenForGameEvents();

    bool hasCompletedSessionRequest() const override { return hasCompletedWebSession(); }
    std::string urlEncode(const std::string& text) const;
    std::string urlDecode(const std::string& text) const;

  protected:
    friend class NetworkMessageDispatcher;
    // Applies one queued message; the dispatcher's by default.
    virtual void applyGameMessage(const GameMessage& message);

  private:
    void onPlayerSetup(eng::Ref* object);
    void sendBytes(const std::vector<uint8_t>& bytes, bool reliable);

    eng::RefPtr<eng::Dictionary> peerPlayers_;
    // A deque: entries queued during the dispatch leave the others in place.
    std::deque<GameMessage> queue_;
    bool dispatching_ = false;
    std::string localPeerId_;
    std::string leaderPeerId_;
    int onlinePlayerCount_ = 0;
    bool roomCreate_ = false;
    std::string roomKey_, roomPassword_, roomName_;
    std::string customHostId_;
    std::string sessionToJoin_;
    std::unique_ptr<PeerNetworkInterface> localNetworkBridge_;
    std::unique_ptr<PeerNetworkInterface> platformRoomBridge_;
    PeerNetworkInterface* currentBridge_ = nullptr;
    std::unique_ptr<RakNetDelegate> transport_;
    std::unique_ptr<NetworkMessageDispatcher> dispatcher_;
    std::unique_ptr<GameEventMessages> gameEvents_;
    void* curlHandle() const;
    mutable void* curl_ = nullptr;  // for escaping only
    bool hosted_ = false;
    bool inGame_ = false;
    int maxPlayers_ = 4;
    bool wasInvited_ = false;
    bool inviteHandled_ = false;
    // Set while the hosted server's credential request is being answered.
    bool authenticationAsked_ = false;
};
