#pragma once
// One proxy port of the hosted server: a UDP socket that passes every
// datagram from the source to the target and every datagram from the target
// back to the source, and ends after a time without data. Datagrams from any
// other address are dropped.
#include <cstdint>

#include "network/transport/Address.h"

class UdpForwarder {
  public:
    UdpForwarder(const transport::Address& source, const transport::Address& target, uint32_t idleLimitMs);
    ~UdpForwarder();
    UdpForwarder(const UdpForwarder&) = delete;
    UdpForwarder& operator=(const UdpForwarder&) = delete;

    // Binds a free port on every interface; false when none can be had.
    bool open();
    uint16_t getPort() const { return port_; }
    // Passes on what is waiting; nowMs is the peer layer's clock.
    void pump(uint32_t nowMs);
    bool isExpired(uint32_t nowMs) const;
    const transport::Address& getSource() const { return source_; }
    const transport::Address& getTarget() const { return target_; }
    uint64_t getForwarded() const { return forwarded_; }

  private:
    transport::Address source_;
    transport::Address target_;
    uint32_t idleLimitMs_;
    int socket_ = -1;
    uint16_t port_ = 0;
    uint32_t lastData_ = 0;
    uint64_t forwarded_ = 0;
};
