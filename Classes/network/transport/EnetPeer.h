#pragma once
// The peer layer over ENet. Channel 0 carries the application's datagrams,
// channel 1 the handshake: a connecting peer sends its hello (identity and
// password) once ENet has linked the two, and only the welcome of the other
// side makes the link established. Offline pings and the drop hook work on
// the raw datagrams before ENet sees them.
#include <enet/enet.h>

#include <deque>
#include <map>
#include <memory>

#include "network/transport/GuidTable.h"
#include "network/transport/Peer.h"

namespace transport {

class EnetPeer : public Peer {
  public:
    EnetPeer();
    ~EnetPeer() override;

    bool startup(unsigned maxConnections, uint16_t port) override;
    void shutdown(uint32_t blockMs) override;
    bool isActive() const override { return host_ != nullptr; }
    uint16_t getBoundPort() const override;
    Guid getMyGuid() const override { return guid_; }

    void setIncomingPassword(const std::string& password) override { incomingPassword_ = password; }
    void setMaximumIncomingConnections(unsigned count) override { maxIncoming_ = count; }
    void setTimeoutTime(uint32_t ms) override;
    // Cut to what a pong may carry.
    void setOfflinePingResponse(const std::vector<uint8_t>& data) override;
    void setDropHook(DropHook hook) override { dropHook_ = std::move(hook); }

    ConnectResult connect(const std::string& host, uint16_t port, const std::string& password,
                          unsigned attempts, uint32_t intervalMs) override;
    void closeConnection(Guid peer, bool sendNotice) override;
    bool isConnected(Guid peer) const override { return byGuid_.contains(peer); }
    size_t getConnectionCount() const override { return byGuid_.size(); }

    bool send(const uint8_t* data, size_t length, Reliability reliability, Guid target) override;
    std::optional<Packet> receive() override;
    void waitForTraffic(uint32_t ms) override;
    void flush() override;

    int getAveragePing(Guid peer) const override;
    void pingUnconnected(const Address& target, bool onlyWhenOpen = false) override;
    std::vector<Address> getLocalAddresses() const override { return localAddresses_; }

  private:
    struct Link {
        ENetPeer* peer = nullptr;
        Address address;
        Guid guid;
        bool outgoing = false;
        // An outgoing link's socket connection is up (its hello went out).
        bool linked = false;
        bool established = false;
        // Closed by this side: its disconnection is not reported.
        bool closing = false;
        std::string password;
        uint32_t deadline = 0;
    };

    static int interceptThunk(ENetHost* host, ENetEvent* event);
    int intercept();
    void service(uint32_t timeoutMs);
    // Handles ENet's events one at a time until one gives a packet or none is left.
    void pull();
    // What a service pass does once ENet has nothing more to hand over.
    void endPass(int result);
    void handle(const ENetEvent& event);
    void handleHandshake(Link& link, const uint8_t* data, size_t length);
    void handleDisconnect(ENetPeer* peer, uint32_t code);
    // Dials the link's address again on a fresh socket connection; false when none can be made.
    bool redial(ENetPeer* peer);
    void expireAttempts();
    // Frees the slots of connect requests whose requester never acknowledged the answer.
    void expireRequests();
    void report(uint8_t identifier, const Link& link);
    void forget(ENetPeer* peer);
    Link* linkOf(ENetPeer* peer);
    size_t establishedIncoming() const;

    ENetHost* host_ = nullptr;
    Guid guid_;
    std::string incomingPassword_;
    unsigned maxIncoming_ = 0;
    uint32_t timeoutMs_ = 30000;
    std::vector<uint8_t> offlineResponse_;
    DropHook dropHook_;
    std::map<ENetPeer*, std::unique_ptr<Link>> links_;
    GuidTable<ENetPeer*> byGuid_;
    std::deque<Packet> arrived_;
    struct Request {
        uint32_t connectId = 0;
        uint32_t since = 0;
    };
    std::map<ENetPeer*, Request> requests_;
    std::vector<Address> localAddresses_;
    // When connect attempts and requests were last looked over: attempts once a
    // millisecond is enough, requests less often.
    uint32_t lastSweep_ = 0;
    uint32_t lastRequestSweep_ = 0;
    bool swept_ = false;
};

}  // namespace transport
