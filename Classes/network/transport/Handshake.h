#pragma once
// The peer layer's own datagrams: the hello a connecting peer sends with its
// identity and password, the welcome that accepts it, and the offline ping and
// pong that travel outside any link. Readers are pure functions of the bytes
// and refuse anything that does not have exactly their layout.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "network/transport/Address.h"
#include "network/transport/Guid.h"

namespace transport {

class Handshake {
  public:
    static constexpr uint8_t kVersion = 1;
    static constexpr size_t kMaxPassword = 255;
    // A ping is padded with zeros to this size so that the answer to it,
    // which may go to a claimed source, is never the larger: the reply data
    // of a pong holds at most kMaxOfflineResponse bytes.
    static constexpr size_t kOfflinePingSize = 128;
    static constexpr size_t kMaxOfflineResponse = kOfflinePingSize - 21;

    struct Hello {
        uint8_t version = kVersion;
        Guid guid;
        std::string password;
    };
    struct Welcome {
        Guid guid;
        // The address the accepting side sees the connecting one at.
        Address seen;
    };
    // OpenPing asks for an answer only from a peer that accepts connections.
    enum class OfflineKind : uint8_t { Ping = 1, OpenPing = 2, Pong = 28 };
    struct Offline {
        OfflineKind kind = OfflineKind::Ping;
        uint32_t time = 0;
        // Pong only: the answering peer and its reply data.
        Guid guid;
        std::vector<uint8_t> response;
    };

    // ['H'][version][u64 guid][u8 n][n bytes password]; empty when the
    // password does not fit its length byte.
    static std::vector<uint8_t> writeHello(const Hello& hello);
    static std::optional<Hello> readHello(const uint8_t* data, size_t length);
    // ['W'][u64 guid][u32 address][u16 port]
    static std::vector<uint8_t> writeWelcome(const Welcome& welcome);
    static std::optional<Welcome> readWelcome(const uint8_t* data, size_t length);

    // Offline datagrams start with an 8-byte mark no link datagram starts with.
    // A ping is [mark][kind][u32 time][zeros to kOfflinePingSize]; anything
    // else that claims to be one is no ping. A pong is
    // [mark][28][u32 time][u64 guid][reply data].
    static bool isOffline(const uint8_t* data, size_t length);
    static std::vector<uint8_t> writeOfflinePing(uint32_t time, bool onlyWhenOpen = false);
    static std::vector<uint8_t> writeOfflinePong(uint32_t time, Guid guid,
                                                 const std::vector<uint8_t>& response);
    static std::optional<Offline> readOffline(const uint8_t* data, size_t length);
    // A pong as the peer layer delivers it: [ID_UNCONNECTED_PONG][u32 time][reply data].
    static std::vector<uint8_t> pongPacketData(const Offline& pong);
};

}  // namespace transport
