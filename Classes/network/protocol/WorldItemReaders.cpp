/*
 * Reads two item messages in the same steps: the kind byte, the layout, then a non-empty id. The
 * ids handed back are views, so the caller must keep the received bytes alive while using them.
 */
#include "network/protocol/WorldItemReaders.h"

#include "network/protocol/GameMessageId.h"
#include "network/protocol/MessageCodec.h"
#include "network/protocol/MessageLayouts.h"
#include "network/protocol/Packing.h"

namespace protocol {

namespace L = layouts;

std::optional<WeaponUpdate> readWeaponUpdate(std::span<const uint8_t> bytes) {
    DecodedMessage m;
    if (bytes.empty() || bytes[0] != MID_WEAPON_UPDATE) return std::nullopt;
    if (decodeMessage(L::weaponUpdate, bytes, m) != DecodeStatus::Ok) return std::nullopt;
    // Every registered item has an id; an empty one names none.
    if (m.text(L::kUpdId).empty()) return std::nullopt;
    // The packed angle is scaled to radians by char2Rad before it is narrowed to float.
    return WeaponUpdate{m.number(L::kUpdX), m.number(L::kUpdY),
                        static_cast<float>(m.number(L::kUpdAngle) * char2Rad), m.text(L::kUpdId)};
}

std::optional<std::string_view> readWeaponLockQuery(std::span<const uint8_t> bytes) {
    DecodedMessage m;
    if (bytes.empty() || bytes[0] != MID_WEAPON_LOCK_QUERY) return std::nullopt;
    // This layout is read through its field 0, the text that holds the id.
    if (decodeMessage(L::textToEnd, bytes, m) != DecodeStatus::Ok || m.text(0).empty()) return std::nullopt;
    return m.text(0);
}

}  // namespace protocol
