// Fuzz target of the discovery answer a searching device reads: the datagram
// as the peer layer takes it, then the session name out of the pong.
#include <cstddef>
#include <cstdint>
#include <string>

#include "network/RakNetLAN.h"
#include "network/transport/Handshake.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto offline = transport::Handshake::readOffline(data, size))
        if (offline->kind == transport::Handshake::OfflineKind::Pong)
            RakNetLAN::readSessionName(transport::Handshake::pongPacketData(*offline));
    const std::vector<uint8_t> packet(data, data + size);
    if (const auto name = RakNetLAN::readSessionName(packet)) {
        if (name->size() > size || name->find('\0') != std::string::npos) __builtin_trap();
    }
    return 0;
}
