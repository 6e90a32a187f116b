#pragma once
// The proxy side of NAT traversal on a peer (protocol in
// NatTraversalProtocol.h): asks the coordinator to forward datagrams to a
// target the coordinator serves, and hands the coordinator's answers, and its
// notices that another client forwards to this one, to the result handler.
#include <cstdint>

#include "network/transport/Peer.h"
#include "network/transport/UDPProxyHandler.h"

namespace transport {

class UDPProxyClient {
  public:
    UDPProxyClient(Peer& peer, UDPProxyHandler* handler) : peer_(peer), handler_(handler) {}

    // The one link whose answers are taken: the game server's.
    void setCoordinator(Guid coordinator) { coordinator_ = coordinator; }
    // The source is always this side as the coordinator sees it. False when
    // the coordinator is not an established link.
    bool requestForwarding(Guid coordinator, const Address& targetAsSeenFromCoordinator,
                           uint32_t timeoutOnNoDataMs);
    // Consumes the coordinator's answers and notices; false leaves the packet
    // to the caller.
    bool onPacket(const Packet& packet);

  private:
    Peer& peer_;
    UDPProxyHandler* handler_;
    Guid coordinator_;
};

}  // namespace transport
