#pragma once
// Decides, for each datagram a peer receives, whether it is thrown away before
// the reliability layer sees it: loss tests set one on a peer.
#include <cstdint>
#include <functional>

namespace transport {

// True drops the datagram.
using DropHook = std::function<bool()>;

// Drops the given share (0 to 1) of datagrams, drawn from a generator seeded
// with seed, so that a test sees the same losses on every run.
DropHook dropShare(double share, uint32_t seed);

}  // namespace transport
