#pragma once
// One received packet: its bytes (the first is its identifier) and where it
// came from.
#include <cstdint>
#include <vector>

#include "network/transport/Address.h"
#include "network/transport/Guid.h"

namespace transport {

struct Packet {
    std::vector<uint8_t> data;
    Address address;
    Guid guid;
};

}  // namespace transport
