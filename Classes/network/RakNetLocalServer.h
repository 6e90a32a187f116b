#pragma once
// The relay server a device runs while it hosts a local-network game. Every
// player's transport, the host's own included, connects to it as a client; it
// numbers the clients with one-byte peer ids, tells the others when clients
// come and go, relays game messages to everyone or to one client with the
// sender's id put in front, and itself answers server pings, player counts
// and spawn-point requests. Its peer also answers the discovery pings of
// searching devices with the session name.
//
// The game's frame loop is too slow to keep the socket drained under a flood
// of datagrams: once started, the hosting game has the server serve on its
// own thread (serveOnOwnThread), where it waits on the socket and handles
// traffic as it comes. Calls from other threads are then queued for that
// thread, and the tables are read as copies.
#include <atomic>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "network/NetworkSettings.h"
#include "network/transport/Guid.h"
#include "network/transport/Packet.h"
#include "network/transport/Peer.h"
#include "network/transport/RateLimitedLog.h"

// What a relay server asks of its clients.
struct LocalServerSettings {
    // Presented by every client; the game-server password.
    std::string password = NetworkSettings::serverPassword();
    uint32_t timeoutMs = 30000;
};

class RakNetLocalServer {
  public:
    using Settings = LocalServerSettings;
    using PeerFactory = std::function<std::unique_ptr<transport::Peer>()>;
    // Calendar time in whole seconds.
    using Clock = std::function<std::time_t()>;

    struct FClientEntry {
        transport::Guid guid;
        uint8_t id = 255;
    };

    struct SpawnRequestData {
        int x = 0;
        int y = 0;
        std::time_t time = 0;
    };

    // Kinds the server answers itself.
    static constexpr uint8_t kServerPing = 7;
    static constexpr uint8_t kPlayerCount = 8;
    static constexpr uint8_t kSpawnRequest = 61;
    static constexpr uint8_t kPeerConnectFailed = 5;
    // A point asked for again within this many seconds is refused.
    static constexpr std::time_t kSpawnMemorySeconds = 5;

    explicit RakNetLocalServer(PeerFactory factory = {}, Clock clock = {}, Settings settings = {});
    ~RakNetLocalServer();
    RakNetLocalServer(const RakNetLocalServer&) = delete;
    RakNetLocalServer& operator=(const RakNetLocalServer&) = delete;

    // False, leaving the server without a peer, when the port is not a
    // number or the socket cannot be bound.
    bool startServer(const std::string& port, int maxConnections, const std::string& sessionName);
    void stopServer();
    // From now until stopServer the server serves its socket on a thread of
    // its own, and updateServer does nothing.
    void serveOnOwnThread();
    bool isServingOnOwnThread() const { return serving_.joinable(); }
    void setMaxConnections(int maxConnections);
    void updateServer(float dt);
    void disconnectPeer(const std::string& peerId);
    const std::string& getLocalIP() const { return localAddress_; }

    bool isRunning() const { return peer_ != nullptr; }
    // The port actually bound (the asked one, or the one drawn for port 0).
    uint16_t getBoundPort() const { return boundPort_; }
    const std::string& getPortText() const { return portText_; }
    std::map<transport::Guid, FClientEntry> getClients() const;
    std::deque<SpawnRequestData> getSpawnRequests() const;

    void addClient(transport::Guid guid);
    void removeClient(transport::Guid guid, bool lost);
    int getMaxPeerID() const;

    // A newcomer's id: the largest in use plus one while that fits a byte
    // below 255, else the smallest free one from 2; 0 when every id is taken.
    uint8_t nextPeerId() const;

  private:
    void serve();
    void runOnServingThread(std::function<void()> call);
    void sweepConnections();
    void handlePacket(const transport::Packet& packet);
    void sendClientMessage(const transport::Packet& packet);
    void sendClientPeerMessage(const transport::Packet& packet);
    bool processMessage(const transport::Packet& packet, const FClientEntry& sender, bool peerFrame);
    void processPlayerSpawnRequest(const uint8_t* arguments, const FClientEntry& sender, size_t length);
    const FClientEntry* clientOf(transport::Guid guid) const;

    void sendToClient(const uint8_t* bytes, size_t length, transport::Guid target);
    void broadcast(const uint8_t* bytes, size_t length);
    void broadcast(const uint8_t* bytes, size_t length, transport::Guid except);
    void listRoster();
    static transport::Reliability GetReliability(const uint8_t* bytes);

    PeerFactory factory_;
    Clock clock_;
    Settings settings_;
    std::unique_ptr<transport::Peer> peer_;
    uint16_t boundPort_ = 0;
    std::string portText_ = "60000";
    std::string localAddress_;
    std::map<transport::Guid, FClientEntry> clients_;
    // The clients' GUIDs in the table's order, walked for every broadcast.
    std::vector<transport::Guid> roster_;
    // Newest first.
    std::deque<SpawnRequestData> spawnRequests_;
    transport::RateLimitedLog drops_;

    // Guards the tables and the queued calls while the server has its own thread.
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    std::atomic<bool> stopping_{false};
    std::thread serving_;
};
