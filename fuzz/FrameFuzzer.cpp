// Fuzz target of the transport's parsers: relay frames as a server and as a
// client reads them, the handshake and offline datagrams, the NAT traversal
// control messages, and the game message inside a frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/protocol/MessageCodec.h"
#include "network/transport/Handshake.h"
#include "network/transport/MessageIdentifier.h"
#include "network/transport/NatTraversalProtocol.h"
#include "network/transport/RelayFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace transport;
    transport::packetMessageId(data, size);
    for (const RelayFrame::Reader reader : {RelayFrame::Reader::Server, RelayFrame::Reader::Client}) {
        const auto frame = RelayFrame::parse(data, size, reader);
        if (!frame) continue;
        if (frame->payloadLength == 0 || frame->payload < data ||
            frame->payload + frame->payloadLength > data + size)
            __builtin_trap();
        protocol::DecodedMessage message;
        protocol::decodeMessage(std::span(frame->payload, frame->payloadLength), message);
    }
    Handshake::readHello(data, size);
    Handshake::readWelcome(data, size);
    Handshake::readOffline(data, size);
    // What the control reader accepts it writes back byte for byte.
    if (const auto control = NatTraversalProtocol::read(data, size)) {
        const std::vector<uint8_t> again = NatTraversalProtocol::write(*control);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    }
    return 0;
}
