#pragma once
// Finds games hosted on the local network and hosts one. A searching device
// pings one port of the session range after the other at the broadcast
// address; every hosting device answers from its relay server with the
// session name. Each answer is announced ("ADD_LOCAL_SESSION"), and a session
// that misses more than a few pings of its port is announced gone
// ("REMOVE_LOCAL_SESSION"). Sessions are told apart by address and port, so
// two hosts on one port of different machines are two sessions. A hosting
// device starts its relay server on the first port of the range on which it
// heard no session.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "network/RakNetLocalServer.h"
#include "network/transport/Address.h"
#include "network/transport/Peer.h"
#include "shell/NotificationNames.h"

// Where discovery pings go and which ports sessions use; settings, so that
// tests run the same code on loopback.
struct LanDiscoverySettings {
    std::string broadcastAddress = "255.255.255.255";
    // Sessions are hosted on firstPort up to lastPingPort - 1 and pinged up
    // to lastPingPort.
    int firstPort = 9331;
    int lastPingPort = 9341;
    // The discovery socket's own port; 0 takes any free one.
    int discoveryPort = 9330;
    float pingInterval = 0.25f;
    // A session is gone once it missed more pings of its port than this.
    int missLimit = 3;
    LocalServerSettings server;

    // Stored settings that override the defaults above, so that games on one
    // machine or on loopback find each other.
    static constexpr const char* kBroadcastAddressKey = "LanBroadcastAddress";
    static constexpr const char* kFirstPortKey = "LanFirstPort";
    static constexpr const char* kDiscoveryPortKey = "LanDiscoveryPort";
    // The defaults with what the stored settings say; a stored port out of
    // range keeps the default.
    static LanDiscoverySettings fromStoredSettings();
};

class RakNetLAN : public eng::Node {
  public:
    using PeerFactory = RakNetLocalServer::PeerFactory;

    static constexpr const char* kAddLocalSession = notification::AddLocalSession;
    static constexpr const char* kRemoveLocalSession = notification::RemoveLocalSession;
    static constexpr const char* kRemoveAllLocalSessions = notification::RemoveAllLocalSessions;

    // Null when the broadcast address is not a numeric IPv4 address.
    static RakNetLAN* create(LanDiscoverySettings settings = {}, PeerFactory factory = {});
    ~RakNetLAN() override;

    void findSessions();
    // Starts the relay server on the first port of the range on which no
    // session was heard and that this machine can bind; false when there is none.
    bool hostSession(int maxConnections, const std::string& sessionName);
    void updateNetwork(float dt);
    void shutdown();
    void disconnectPeer(const std::string& peerId);
    std::string getLocalIP() const;
    // The local network keeps no search state.
    bool isSearching() const { return false; }
    bool canSearch() const { return false; }
    void cancelSearch() {}

    // One discovery ping; the repeating timer runs it while searching.
    void pingStep(float dt);

    int getHostPort() const { return hostPort_; }
    int getPingPort() const { return pingPort_; }
    bool isHosting() const { return server_ && server_->isRunning(); }
    bool isDiscovering() const { return discoveryPeer_ != nullptr; }
    RakNetLocalServer* getServer() const { return server_.get(); }
    // The session name in a discovery answer ([28][u32 time][name, up to a
    // 0 byte]); none when the packet is no answer.
    static std::optional<std::string> readSessionName(const std::vector<uint8_t>& data);
    // Sessions heard, by address and port, with the pings since their last answer.
    const std::map<transport::Address, int>& getMissedPings() const { return missedPings_; }

  private:
    RakNetLAN(LanDiscoverySettings settings, PeerFactory factory, transport::Address broadcast);
    void readAnswers();
    void answerHeard(const transport::Packet& packet);
    // The first port of the range from `from` on without a session heard; 0 when none is left.
    int freeHostPort(int from) const;

    LanDiscoverySettings settings_;
    PeerFactory factory_;
    transport::Address broadcast_;
    std::unique_ptr<RakNetLocalServer> server_;
    std::unique_ptr<transport::Peer> discoveryPeer_;
    int hostPort_;
    int pingPort_;
    std::map<transport::Address, int> missedPings_;
};
