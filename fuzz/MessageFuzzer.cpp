// Fuzz target of the game message readers: every message the table knows is
// read by its kind's layout and by every other layout; whatever reads cleanly
// must write back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "network/protocol/MessageCodec.h"
#include "network/protocol/MessageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace protocol;
    const std::span<const uint8_t> bytes(data, size);
    DecodedMessage message;
    decodeMessage(bytes, message);
    if (size == 0) return 0;
    std::vector<uint8_t> written;
    for (int kind = 0; kind < 256; ++kind) {
        const KindInfo* info = kindInfo(static_cast<uint8_t>(kind));
        if (!info || !info->layout) continue;
        if (decodeMessage(*info->layout, bytes, message) != DecodeStatus::Ok) continue;
        for (uint8_t i = 0; i < message.count; ++i) {
            const std::string_view text = message.fields[i].text;
            if (!text.empty() && (reinterpret_cast<const uint8_t*>(text.data()) < data ||
                                  reinterpret_cast<const uint8_t*>(text.data()) + text.size() > data + size))
                __builtin_trap();
        }
        if (info->layout->trailingIgnored) continue;
        if (!encodeMessage(*info->layout, message.kind, std::span(message.fields.data(), message.count),
                           written))
            __builtin_trap();
        if (written.size() != size || !std::equal(written.begin(), written.end(), data)) __builtin_trap();
    }
    return 0;
}
