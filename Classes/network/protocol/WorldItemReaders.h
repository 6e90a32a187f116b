#pragma once
// Readers of the messages that name a loose world item by its id: where a
// peer's moving item now is, and a peer asking for the lock on one. Pure
// functions of the bytes: nothing when the message does not read by its
// layout or names no item.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace protocol {

struct WeaponUpdate {
    int x = 0;
    int y = 0;
    // Radians, from the packed byte.
    float angle = 0;
    // Points into the bytes that were read; never empty.
    std::string_view itemId;
};

std::optional<WeaponUpdate> readWeaponUpdate(std::span<const uint8_t> bytes);
// The id of the item whose lock is asked for; never empty.
std::optional<std::string_view> readWeaponLockQuery(std::span<const uint8_t> bytes);

}  // namespace protocol
