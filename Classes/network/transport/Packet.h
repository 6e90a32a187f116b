#pragma once
// One received packet: its bytes (the first is its identifier) and where it
// came from.
#include <cstdint>

#include "network/transport/Address.h"
#include "network/transport/Guid.h"
#include "network/transport/PacketBytes.h"

namespace transport {

struct Packet {
    PacketBytes data;
    Address address;
    Guid guid;
};

}  // namespace transport
