// Fuzz target of the game message readers: every message the table knows is
// read by its kind's layout and by every other layout; whatever reads cleanly
// must write back to the same bytes. The world-item readers name an item
// inside the bytes, or none.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "network/protocol/MessageCodec.h"
#include "network/protocol/MessageTable.h"
#include "network/protocol/RoomMessages.h"
#include "network/protocol/WorldItemReaders.h"

namespace {

// Checks that a view points into the input itself, not into a copy or past the end. Empty text
// counts as outside.
bool inside(std::string_view text, const uint8_t* data, size_t size) {
    const auto* begin = reinterpret_cast<const uint8_t*>(text.data());
    return !text.empty() && begin >= data && begin + text.size() <= data + size;
}

void readWorldItems(std::span<const uint8_t> bytes) {
    if (const auto update = protocol::readWeaponUpdate(bytes)) {
        if (!inside(update->itemId, bytes.data(), bytes.size())) __builtin_trap();
        // The position must fit a signed 16-bit number.
        if (update->x < -32768 || update->x > 32767 || update->y < -32768 || update->y > 32767)
            __builtin_trap();
        // Negating the whole condition makes NaN trap too, since every comparison with it is
        // false. The bound lies just above a full turn in radians, about 6.283.
        if (!(update->angle >= 0 && update->angle < 6.3f)) __builtin_trap();
    }
    // A returned id must be non-empty as well as within the input, because inside refuses empty
    // text.
    if (const auto id = protocol::readWeaponLockQuery(bytes))
        if (!inside(*id, bytes.data(), bytes.size())) __builtin_trap();
}

// Room requests read whole or not at all, their numbers within their fields.
void readRoomRequests(std::span<const uint8_t> bytes) {
    if (const auto kick = protocol::readRoomKick(bytes))
        if (kick->peerId < 0 || kick->peerId > 255) __builtin_trap();
    if (const auto setup = protocol::readRoomSetup(bytes))
        if (setup->map < 0 || setup->map > 255 || setup->seconds < 0 || setup->seconds > 0xffff)
            __builtin_trap();
    // These two results are not examined; the calls only exercise the readers on arbitrary bytes.
    protocol::readRoomCreate(bytes);
    protocol::readRoomJoin(bytes);
    // Skips the first byte and needs at least one more after it.
    if (bytes.size() > 1) {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data() + 1), bytes.size() - 1);
        // Four base64 characters carry at most three bytes, so 8 characters allow 6, and 7 allow
        // only 3 because the division rounds down.
        if (const auto decoded = protocol::decodeBase64(text))
            if (decoded->size() > text.size() / 4 * 3) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace protocol;
    const std::span<const uint8_t> bytes(data, size);
    DecodedMessage message;
    decodeMessage(bytes, message);
    readWorldItems(bytes);
    readRoomRequests(bytes);
    // Empty input has been through the readers above, and the round trip below needs bytes to
    // compare.
    if (size == 0) return 0;
    std::vector<uint8_t> written;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int kind = 0; kind < 256; ++kind) {
        const KindInfo* info = kindInfo(static_cast<uint8_t>(kind));
        if (!info || !info->layout) continue;
        // The same bytes are tried against each known layout, whatever kind they were meant as;
        // most mismatches simply end here.
        if (decodeMessage(*info->layout, bytes, message) != DecodeStatus::Ok) continue;
        for (uint8_t i = 0; i < message.count; ++i) {
            const std::string_view text = message.fields[i].text;
            if (!text.empty() && (reinterpret_cast<const uint8_t*>(text.data()) < data ||
                                  reinterpret_cast<const uint8_t*>(text.data()) + text.size() > data + size))
                __builtin_trap();
        }
        // Such a layout accepts extra bytes that it does not write back, so the comparison below
        // would trap on valid input.
        if (info->layout->trailingIgnored) continue;
        if (!encodeMessage(*info->layout, message.kind, std::span(message.fields.data(), message.count),
                           written))
            __builtin_trap();
        // Comparing sizes first keeps std::equal from reading beyond data when the written message
        // is longer.
        if (written.size() != size || !std::equal(written.begin(), written.end(), data)) __builtin_trap();
    }
    return 0;
}
