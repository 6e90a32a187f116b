#pragma once
// An in-memory network for unit tests: its peers reach each other at
// 127.0.0.1 by port, without sockets, and every datagram arrives in the order
// it was sent, on the receiver's next receive(). Ports asked as 0 are handed
// out from 40000 on.
#include <cstdint>
#include <map>
#include <memory>

namespace transport {

class LoopbackPeer;

class LoopbackNetwork {
  public:
    LoopbackNetwork() = default;
    LoopbackNetwork(const LoopbackNetwork&) = delete;
    LoopbackNetwork& operator=(const LoopbackNetwork&) = delete;
    ~LoopbackNetwork();

    std::unique_ptr<LoopbackPeer> createPeer();

  private:
    friend class LoopbackPeer;
    bool bind(LoopbackPeer* peer, uint16_t& port);
    void unbind(uint16_t port);
    LoopbackPeer* at(uint16_t port) const;
    uint64_t nextGuid() { return nextGuid_++; }

    std::map<uint16_t, LoopbackPeer*> bound_;
    uint16_t nextPort_ = 40000;
    uint64_t nextGuid_ = 1;
};

}  // namespace transport
