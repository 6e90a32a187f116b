#pragma once
// Decides, for each datagram a peer receives, whether it is thrown away before
// the reliability layer sees it: loss tests set one on a peer, and tests of
// refused routes drop everything from one address.
#include <cstdint>
#include <functional>

#include "network/transport/Address.h"

namespace transport {

// Called with the datagram's sender; true drops the datagram.
using DropHook = std::function<bool(const Address& from)>;

// Drops the given share (0 to 1) of datagrams, drawn from a generator seeded
// with seed, so that a test sees the same losses on every run.
DropHook dropShare(double share, uint32_t seed);

// Drops every datagram that comes from the address and nothing else.
DropHook dropFrom(const Address& sender);

}  // namespace transport
