#pragma once
// The control messages of NAT traversal. They travel reliably on the
// established link between a client and its game server, which acts as the
// punch-through facilitator and the proxy coordinator; the first byte names
// the message, numbers are little-endian, addresses are a u32 host and a u16
// port.
//
// Punch-through:
//   client -> facilitator  PunchRequest  [110][u64 target GUID]
//   facilitator -> both    PunchGo       [111][u64 other GUID][address of the other as the
//                                        facilitator sees it][u8 1 to the side that asked, 0 to the other]
//   facilitator -> asker   PunchRefused  [112][u64 target GUID][u8 outcome: 62 target not connected,
//                                        65 an attempt between the two is under way]
//   After PunchGo both sides send the peer layer's offline pings to the other's address every
//   kPunchIntervalMs; the first answer from the other's GUID opens the route (outcome 67), and no
//   answer within kPunchTimeoutMs fails it (outcome 66). The pings from both sides open the
//   mappings of both NATs; the side that asked then connects.
//
// Proxy (UDP forwarding when the punch failed):
//   client -> coordinator  ForwardRequest [113][target address as the coordinator sees it]
//                                        [u32 ms without data after which forwarding ends]
//   coordinator -> asker   ForwardReply   [114][u8 ForwardOutcome][u16 proxy port][source address]
//                                        [target address][u64 target GUID]
//   coordinator -> target  ForwardNotice  [115][u16 proxy port][source address][u64 source GUID]
//   The proxy listens on the coordinator's own host at the proxy port and passes every datagram
//   from the source to the target and back; the source is always the asker as the coordinator
//   sees it, and the target must be one of the coordinator's clients.
//
// Readers are pure functions of the bytes and refuse anything not exactly of
// their layout.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "network/transport/Address.h"
#include "network/transport/Guid.h"

namespace transport {

enum class NatControlId : uint8_t {
    PunchRequest = 110,
    PunchGo = 111,
    PunchRefused = 112,
    ForwardRequest = 113,
    ForwardReply = 114,
    ForwardNotice = 115,
};

enum class ForwardOutcome : uint8_t {
    Success = 0,
    NoServersOnline = 1,
    RecipientNotConnected = 2,
    AllServersBusy = 3,
    InProgress = 4,
};

struct NatControl {
    NatControlId id = NatControlId::PunchRequest;
    // The target of a request or refusal, the other side of a go, the
    // target of a reply, the source of a notice.
    Guid guid;
    // The other side of a go, the target of a request or reply.
    Address address;
    // The source of a reply or notice.
    Address source;
    bool initiator = false;
    // PunchRefused: the outcome identifier to report.
    uint8_t refusal = 0;
    ForwardOutcome outcome = ForwardOutcome::Success;
    uint16_t proxyPort = 0;
    uint32_t timeoutMs = 0;
};

class NatTraversalProtocol {
  public:
    static constexpr uint32_t kPunchIntervalMs = 50;
    static constexpr uint32_t kPunchTimeoutMs = 2000;

    static bool isControl(const uint8_t* data, size_t length);
    // Empty when the message's id is not one of NatControlId.
    static std::vector<uint8_t> write(const NatControl& message);
    static std::optional<NatControl> read(const uint8_t* data, size_t length);
};

}  // namespace transport
