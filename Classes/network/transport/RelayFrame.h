#pragma once
// Frames of the relay protocol spoken with hosted game servers and local
// relay servers: one identifier byte, for relayed frames one peer byte, then
// the payload (a game message). The parser is a pure function of the bytes:
// a frame that is too short, too long or of an identifier the direction does
// not carry gives no frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace transport {

enum FrameId : uint8_t {
    ID_RELAY_ALL = 134,
    ID_RELAY_PEER = 135,
    ID_SERVER_MESSAGE = 136,
    ID_RELAY_ALL_UNRELIABLE = 137,
    ID_RELAY_PEER_UNRELIABLE = 138,
    ID_SERVER_MESSAGE_UNRELIABLE = 139,
    ID_DIRECT_PEER = 140,
    ID_DIRECT_PEER_UNRELIABLE = 141,
};

class RelayFrame {
  public:
    // Frames are built in buffers of this size.
    static constexpr size_t kBufferSize = 1024;

    // Who reads the frame: a server reads what clients send, a client reads
    // what servers relay and what direct peers send.
    enum class Reader { Server, Client };

    struct Parsed {
        FrameId id;
        // The sender (frames a client reads) or the target (relay-to-one
        // frames a server reads); -1 when the frame carries none.
        int peer = -1;
        const uint8_t* payload = nullptr;
        size_t payloadLength = 0;
    };

    static bool isFrameId(int id) { return id >= ID_RELAY_ALL && id <= ID_DIRECT_PEER_UNRELIABLE; }
    static bool isReliable(FrameId id);
    // Whether the frame, as the reader gets it, carries a peer byte.
    static bool carriesPeer(FrameId id, Reader reader);
    // The largest payload a frame of this identifier holds, as a client sends it.
    static size_t maxPayload(FrameId id);

    static std::optional<Parsed> parse(const uint8_t* data, size_t length, Reader reader);
    // [id][peer byte when peer >= 0][payload] into out (replacing its
    // contents); false, and out empty, when the payload is empty or does not
    // fit the buffer.
    static bool write(FrameId id, int peer, const uint8_t* payload, size_t length, std::vector<uint8_t>& out);
};

}  // namespace transport
