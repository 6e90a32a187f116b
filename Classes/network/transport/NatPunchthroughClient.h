#pragma once
// The punch-through side of NAT traversal on a peer (protocol in
// NatTraversalProtocol.h): asks the facilitator for a route to another of its
// clients, punches when told to, and reports each outcome as a packet
// [identifier][1 when this side asked, else 0] carrying the other peer's
// address and GUID, as the peer's own system events are reported.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "network/transport/Peer.h"

namespace transport {

class NatPunchthroughClient {
  public:
    explicit NatPunchthroughClient(Peer& peer) : peer_(peer) {}

    // The one link whose control messages are taken: the game server's.
    void setFacilitator(Guid facilitator) { facilitator_ = facilitator; }
    // The facilitator is an established link of the peer; false when it is not.
    bool openNAT(Guid target, Guid facilitator);
    // Consumes the facilitator's control messages and the answers to punches;
    // false leaves the packet to the caller.
    bool onPacket(const Packet& packet);
    // Sends the punches that are due and fails those out of time.
    void update(uint32_t nowMs);
    // The next outcome to handle, in the order they came about.
    std::optional<Packet> takeResult();
    size_t getPunchCount() const { return punches_.size(); }

  private:
    struct Punch {
        Address address;
        bool initiator = false;
        uint32_t deadline = 0;
        uint32_t nextSend = 0;
    };

    void result(uint8_t identifier, bool initiator, const Address& address, Guid guid);

    Peer& peer_;
    Guid facilitator_;
    std::map<Guid, Punch> punches_;
    std::deque<Packet> results_;
};

}  // namespace transport
