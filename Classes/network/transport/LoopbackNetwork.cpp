#include "network/transport/LoopbackNetwork.h"

#include "network/transport/LoopbackPeer.h"

namespace transport {

LoopbackNetwork::~LoopbackNetwork() {
    // Peers that outlive the network stop reaching it.
    for (auto& [port, peer] : bound_) peer->detach();
}

std::unique_ptr<LoopbackPeer> LoopbackNetwork::createPeer() {
    return std::unique_ptr<LoopbackPeer>(new LoopbackPeer(this));
}

bool LoopbackNetwork::bind(LoopbackPeer* peer, uint16_t& port) {
    if (port == 0) {
        while (bound_.count(nextPort_)) ++nextPort_;
        port = nextPort_++;
    }
    if (bound_.count(port)) return false;
    bound_[port] = peer;
    return true;
}

void LoopbackNetwork::unbind(uint16_t port) {
    bound_.erase(port);
}

LoopbackPeer* LoopbackNetwork::at(uint16_t port) const {
    const auto found = bound_.find(port);
    return found == bound_.end() ? nullptr : found->second;
}

}  // namespace transport
