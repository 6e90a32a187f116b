#pragma once
// A peer of a LoopbackNetwork: the same contract as the socket peer
// (handshake with password and capacity, system events as packets, offline
// pings, drop hook) without sockets or time. The drop hook throws away
// unreliable datagrams only; reliable ones stand for a retransmitting link.
#include <deque>
#include <map>

#include "network/transport/Peer.h"

namespace transport {

class LoopbackNetwork;

class LoopbackPeer : public Peer {
  public:
    ~LoopbackPeer() override;

    bool startup(unsigned maxConnections, uint16_t port) override;
    void shutdown(uint32_t blockMs) override;
    bool isActive() const override { return active_; }
    uint16_t getBoundPort() const override { return port_; }
    Guid getMyGuid() const override { return guid_; }

    void setIncomingPassword(const std::string& password) override { incomingPassword_ = password; }
    void setMaximumIncomingConnections(unsigned count) override { maxIncoming_ = count; }
    void setTimeoutTime(uint32_t) override {}
    void setOfflinePingResponse(const std::vector<uint8_t>& data) override { offlineResponse_ = data; }
    void setDropHook(DropHook hook) override { dropHook_ = std::move(hook); }

    ConnectResult connect(const std::string& host, uint16_t port, const std::string& password,
                          unsigned attempts, uint32_t intervalMs) override;
    void closeConnection(Guid peer, bool sendNotice) override;
    bool isConnected(Guid peer) const override;
    size_t getConnectionCount() const override;

    bool send(const uint8_t* data, size_t length, Reliability reliability, Guid target) override;
    std::optional<Packet> receive() override;
    void waitForTraffic(uint32_t) override {}

    int getAveragePing(Guid peer) const override { return isConnected(peer) ? 1 : -1; }
    void pingUnconnected(const Address& target, bool onlyWhenOpen = false) override;

    // Both ends of the link report ID_CONNECTION_LOST, as after a silence.
    void loseLink(Guid peer);

  private:
    friend class LoopbackNetwork;
    explicit LoopbackPeer(LoopbackNetwork* network) : network_(network) {}

    enum class Kind { Hello, Welcome, Refuse, Data, Close, Lost, Ping, Pong };
    struct Datagram {
        Datagram(Kind kind, uint16_t fromPort, Guid guid, CloseReason reason = CloseReason::Notice)
            : kind(kind), fromPort(fromPort), guid(guid), reason(reason) {}
        Kind kind;
        uint16_t fromPort = 0;
        Guid guid;
        std::vector<uint8_t> bytes;
        bool reliable = true;
        // A ping that only a peer accepting connections answers.
        bool onlyWhenOpen = false;
        CloseReason reason = CloseReason::Notice;
    };
    struct Link {
        uint16_t port = 0;
        bool outgoing = false;
        bool established = false;
    };

    void deliver(uint16_t port, Datagram datagram);
    void process(Datagram datagram);
    void report(uint8_t identifier, uint16_t port, Guid guid);
    size_t establishedIncoming() const;
    void detach();

    LoopbackNetwork* network_;
    bool active_ = false;
    uint16_t port_ = 0;
    Guid guid_;
    std::string incomingPassword_;
    unsigned maxIncoming_ = 0;
    unsigned maxConnections_ = 0;
    std::vector<uint8_t> offlineResponse_;
    DropHook dropHook_;
    std::deque<Datagram> inbox_;
    std::deque<Packet> arrived_;
    std::map<Guid, Link> links_;
    // Attempts under way, by the port asked for.
    std::map<uint16_t, std::string> attempts_;
};

}  // namespace transport
