#pragma once
// The first byte of every packet the peer layer delivers: the system events
// it synthesises (connection outcomes, offline pongs) and, from
// ID_USER_PACKET_ENUM on, the application's own frames.
#include <cstddef>
#include <cstdint>

namespace transport {

enum MessageIdentifier : uint8_t {
    ID_CONNECTION_REQUEST_ACCEPTED = 16,
    ID_CONNECTION_ATTEMPT_FAILED = 17,
    ID_ALREADY_CONNECTED = 18,
    ID_NEW_INCOMING_CONNECTION = 19,
    ID_NO_FREE_INCOMING_CONNECTIONS = 20,
    ID_DISCONNECTION_NOTIFICATION = 21,
    ID_CONNECTION_LOST = 22,
    ID_CONNECTION_BANNED = 23,
    ID_INVALID_PASSWORD = 24,
    ID_INCOMPATIBLE_PROTOCOL_VERSION = 25,
    ID_TIMESTAMP = 27,
    // [28][u32 time of the ping][reply data of the answering peer]
    ID_UNCONNECTED_PONG = 28,
    // Punch-through outcomes, [id][1 when this side started the attempt, else 0],
    // with the other peer's address and GUID (NatPunchthroughClient).
    ID_NAT_TARGET_NOT_CONNECTED = 62,
    ID_NAT_TARGET_UNRESPONSIVE = 63,
    ID_NAT_CONNECTION_TO_TARGET_LOST = 64,
    ID_NAT_ALREADY_IN_PROGRESS = 65,
    ID_NAT_PUNCHTHROUGH_FAILED = 66,
    ID_NAT_PUNCHTHROUGH_SUCCEEDED = 67,
    // [97][type]; only a NAT type detection client would report it.
    ID_NAT_TYPE_DETECTION_RESULT = 97,
    ID_USER_PACKET_ENUM = 134,
};

// The identifier of a packet: its first byte, or the tenth when the first is
// ID_TIMESTAMP (an 8-byte stamp follows it). -1 when the packet is too short
// to hold the one it claims.
int packetMessageId(const uint8_t* data, size_t length);

}  // namespace transport
