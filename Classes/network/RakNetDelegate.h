#pragma once
// The client side of every reliable-UDP connection the game makes: to hosted
// game servers and to the relay server of a device hosting a local-network
// game. It owns the process's peer, keeps the list of game servers and walks
// it when one cannot be reached, frames outgoing game messages, and once per
// frame drains what arrived: connection events become notifications and state,
// game messages go with their sender's id into the network manager's queue.
//
// A data frame is taken only from where it may come: relay and server frames
// from the game server's link, direct frames from a known direct peer.
//
// Players on a hosted server may also be linked directly: when the server
// introduces a player with its GUID and address, the transport asks the server
// (the facilitator) for a punch-through, connects on success, and when the
// punch fails asks the server (the proxy coordinator) to forward datagrams
// through a proxy port; the first message on a direct link names the sender's
// id. Messages to one such player then go over the direct link.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "network/transport/NatPunchthroughClient.h"
#include "network/transport/Peer.h"
#include "network/transport/RelayFrame.h"
#include "network/transport/UDPProxyClient.h"

class NetworkManager;

class RakNetDelegate : private transport::UDPProxyHandler {
  public:
    struct ServerEntry {
        std::string address;
        std::string name;
        bool operator==(const ServerEntry&) const = default;
    };
    using PeerFactory = std::function<std::unique_ptr<transport::Peer>()>;
    using ServerListSource = std::function<std::vector<ServerEntry>()>;

    enum ConnectionIdentity {
        CI_GAME_SERVER = 0,
        CI_NAT_TYPE_SERVER = 1,
        CI_DIRECT_PEER = 2,
        CI_PENDING_CONNECTION = 3,
        CI_PENDING_PUNCH = 4,
        CI_PROXY_TARGET = 5,
        CI_UNKNOWN = 6,
    };

    static constexpr unsigned kMaxConnections = 24;
    static constexpr unsigned kConnectAttempts = 12;
    static constexpr uint32_t kConnectIntervalMs = 500;
    static constexpr uint32_t kTimeoutMs = 30000;
    static constexpr uint32_t kShutdownWaitMs = 300;
    // Forwarding through a proxy ends after this long without data.
    static constexpr uint32_t kForwardingTimeoutMs = 7000;
    // The optional steps: UPnP mapping and NAT type detection stay off.
    static constexpr bool kUseUPNP = false;
    static constexpr bool kDetectNATType = false;

    explicit RakNetDelegate(NetworkManager* manager);
    ~RakNetDelegate();
    RakNetDelegate(const RakNetDelegate&) = delete;
    RakNetDelegate& operator=(const RakNetDelegate&) = delete;

    // Where peers come from: sockets by default, an in-memory network in tests.
    void setPeerFactory(PeerFactory factory) { peerFactory_ = std::move(factory); }
    // The quick-play servers the web service supplied (may be empty).
    void setQuickServerListSource(ServerListSource source) { quickServers_ = std::move(source); }

    void connectToServer(bool rebuild);
    void connectToNextServer();
    void delayedAutoPick() { autoPickPending_ = true; }
    void connectToLANServer(const std::string& ip, int port);
    void updateLoop(float);

    void sendData(const void* data, int length, bool reliable);
    void sendDataToServer(const void* data, int length, bool reliable);
    void sendDataToPeer(const void* data, int length, const std::string& peerId, bool reliable);
    void sendRequestNumPlayers();
    void shutdown();

    bool isOnline() const { return peer_ && onlineFlag_; }
    bool isConnecting() const { return isConnecting_; }
    int getAvgServerPing() const;
    void setHostPeerID(int id) { hostPeerId_ = id; }
    int getHostPeerID() const { return hostPeerId_; }

    void updateServerList();
    void nextServerIndex() { setServerIndex(serverIndex_ + 1); }
    void setServerIndex(int index);
    int getServerIndex() const { return serverIndex_; }
    int getAttemptCount() const { return attemptCount_; }
    const std::vector<ServerEntry>& getServerList() const { return serverList_; }
    std::string getCurrentServerName() const;
    std::string getCurrentServerIP() const;
    void addServerIP(const ServerEntry& entry);
    void setUseCustomServers(bool use) { useCustomServers_ = use; }
    void setCustomServer(const ServerEntry& server) { customServer_ = server; }
    ServerEntry getCustomServer() const { return customServer_; }

    // Starts a punch-through to the player the server introduced, unless one
    // to that GUID is under way. The address ("a.b.c.d|port") is only printed.
    void connectToPeer(const std::string& guidText, const std::string& addressText, int peerId);
    void natPunch(transport::Guid target, const transport::Address& facilitator);
    // Forgets the pending punch to the GUID; its peer id, or -1 when none was pending.
    int UpdatePendingNATPeers(transport::Guid guid, bool failed);
    // The player is no longer reached directly; an open direct link stays open.
    void removePeer(int peerId);
    // Switched off: creates no peer and sends nothing.
    void detectNATType();
    // Without the proxy a failed punch is reported to the server (on by default).
    void setUseProxyFallback(bool use) { useProxyFallback_ = use; }

    const std::map<int, transport::Guid>& getDirectPeers() const { return directPeers_; }
    const std::map<transport::Guid, int>& getPendingPunches() const { return pendingPunches_; }
    const std::map<transport::Address, int>& getProxyTargets() const { return proxyTargets_; }
    const std::map<transport::Address, int>& getPendingConnections() const { return pendingConnections_; }
    transport::Peer* getPeer() const { return peer_.get(); }

  private:
    void conditionalInitRakPeer(bool reachable);
    ConnectionIdentity determineConnectionIdentity(const transport::Packet& packet) const;
    void handlePacket(const transport::Packet& packet);
    void handleGameFrame(const transport::Packet& packet, ConnectionIdentity identity);
    bool processMessage(const transport::Packet& packet, int senderId);
    void connectionFailed();
    void loadServerList();
    void storeServerList(const std::vector<ServerEntry>& list) const;
    std::vector<ServerEntry> builtInServerList() const;
    void postStatus(const char* prefix) const;
    void send(transport::FrameId frame, int peerByte, const void* data, int length, transport::Guid target);
    void handleNatResult(int id, const transport::Packet& packet);
    void connectedToPendingPeer(const transport::Packet& packet);
    void pendingPeerFailed(const transport::Packet& packet);
    // Dials a direct link with the peer password; false when the attempt did not start.
    bool connectToPeerAddress(const transport::Address& address);
    void reportPeerConnectFailed(int peerId);

    void OnForwardingSuccess(const char* proxyIPAddress, uint16_t proxyPort, const transport::Address& proxyCoordinator,
                             const transport::Address& sourceAddress, const transport::Address& targetAddress,
                             transport::Guid targetGuid, transport::UDPProxyClient* proxyClient) override;
    void OnForwardingNotification(const char* proxyIPAddress, uint16_t proxyPort,
                                  const transport::Address& proxyCoordinator, const transport::Address& sourceAddress,
                                  const transport::Address& targetAddress, transport::Guid targetGuid,
                                  transport::UDPProxyClient* proxyClient) override;
    void OnNoServersOnline(const transport::Address& proxyCoordinator, const transport::Address& sourceAddress,
                           const transport::Address& targetAddress, transport::Guid targetGuid,
                           transport::UDPProxyClient* proxyClient) override;
    void OnRecipientNotConnected(const transport::Address& proxyCoordinator, const transport::Address& sourceAddress,
                                 const transport::Address& targetAddress, transport::Guid targetGuid,
                                 transport::UDPProxyClient* proxyClient) override;
    void OnAllServersBusy(const transport::Address& proxyCoordinator, const transport::Address& sourceAddress,
                          const transport::Address& targetAddress, transport::Guid targetGuid,
                          transport::UDPProxyClient* proxyClient) override;
    void OnForwardingInProgress(const char* proxyIPAddress, uint16_t proxyPort,
                                const transport::Address& proxyCoordinator, const transport::Address& sourceAddress,
                                const transport::Address& targetAddress, transport::Guid targetGuid,
                                transport::UDPProxyClient* proxyClient) override;

    NetworkManager* manager_;
    PeerFactory peerFactory_;
    ServerListSource quickServers_;
    std::unique_ptr<transport::Peer> peer_;
    std::vector<ServerEntry> serverList_;
    int serverIndex_ = 0;
    std::string currentServerAddress_;
    int16_t attemptCount_ = 0;
    bool isConnecting_ = false;
    bool onlineFlag_ = false;
    bool autoPickPending_ = false;
    bool isLanConnection_ = false;
    bool closedOnServerNotice_ = false;
    transport::Guid serverGuid_;
    transport::Address serverAddress_;
    ServerEntry customServer_;
    bool useCustomServers_ = false;
    int hostPeerId_ = -1;
    bool useProxyFallback_ = true;
    std::unique_ptr<transport::NatPunchthroughClient> natPunchthroughClient_;
    std::unique_ptr<transport::UDPProxyClient> udpProxyClient_;
    std::map<int, transport::Guid> directPeers_;
    std::map<transport::Address, int> pendingConnections_;
    std::map<transport::Guid, int> pendingPunches_;
    std::map<transport::Address, int> proxyTargets_;
    // The id the server gave with each GUID it introduced for a direct link:
    // the only id a direct peer may name itself by.
    std::map<transport::Guid, int> announcedPeers_;
    std::vector<uint8_t> sendBuffer_;
};
