/*
 * Builds and parses relay frames, whose header is one or two bytes depending on the identifier
 * and, for relay-to-all frames, on who reads them.
 */
#include "network/transport/RelayFrame.h"

namespace transport {

bool RelayFrame::isReliable(FrameId id) {
    return id == ID_RELAY_ALL || id == ID_RELAY_PEER || id == ID_SERVER_MESSAGE || id == ID_DIRECT_PEER;
}

bool RelayFrame::carriesPeer(FrameId id, Reader reader) {
    switch (id) {
        case ID_RELAY_PEER:
        case ID_RELAY_PEER_UNRELIABLE:
            return true;
        case ID_RELAY_ALL:
        case ID_RELAY_ALL_UNRELIABLE:
            // Relayed to a client with the sender's id in front.
            return reader == Reader::Client;
        default:
            return false;
    }
}

size_t RelayFrame::maxPayload(FrameId id) {
    // Measured as the server reads it: 1022 bytes for ID_RELAY_PEER, 1023 for ID_RELAY_ALL.
    return kBufferSize - (carriesPeer(id, Reader::Server) ? 2 : 1);
}

std::optional<RelayFrame::Parsed> RelayFrame::parse(const uint8_t* data, size_t length, Reader reader) {
    if (!data || length == 0 || !isFrameId(data[0])) return std::nullopt;
    const auto id = static_cast<FrameId>(data[0]);
    const bool serverOnly = id == ID_SERVER_MESSAGE || id == ID_SERVER_MESSAGE_UNRELIABLE;
    const bool direct = id == ID_DIRECT_PEER || id == ID_DIRECT_PEER_UNRELIABLE;
    // Servers neither take server messages from clients nor direct frames.
    if (reader == Reader::Server && (serverOnly || direct)) return std::nullopt;
    const size_t header = carriesPeer(id, reader) ? 2 : 1;
    // A frame with a header and no payload is refused too.
    if (length <= header || length > kBufferSize) return std::nullopt;
    // The payload points into the caller's buffer, so the result must not outlive it.
    Parsed parsed{id, header == 2 ? data[1] : -1, data + header, length - header};
    return parsed;
}

bool RelayFrame::write(FrameId id, int peer, const uint8_t* payload, size_t length,
                       std::vector<uint8_t>& out) {
    out.clear();
    // The peer argument alone decides the header size, so the caller has to pass one that agrees
    // with carriesPeer for the intended reader.
    const size_t header = peer >= 0 ? 2 : 1;
    if (!payload || length == 0 || length + header > kBufferSize || peer > 0xff) return false;
    out.reserve(length + header);
    out.push_back(id);
    if (peer >= 0) out.push_back(static_cast<uint8_t>(peer));
    // The payload must not lie inside out, which was cleared and perhaps reallocated above.
    out.insert(out.end(), payload, payload + length);
    return true;
}

}  // namespace transport
