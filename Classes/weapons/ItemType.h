#pragma once
// The integer kind of every world item. It travels in game messages, damage
// reports and explosion records, so the numbers are fixed; 0 is "none".
#include <optional>

enum class ItemType : int {
    None = 0,
    Machete = 1,
    FragNade = 2,
    Deagle = 3,
    Magnum = 4,
    Uzi = 5,
    Mp5 = 6,
    Ak47 = 7,
    M16 = 8,
    Shotgun = 9,
    M93ba = 10,
    Smaw = 11,
    Rocket = 12,
    RiotShield = 13,
    HealthPack = 14,
    BoostTank = 15,
    M14 = 16,
    Phasr = 17,
    GDeagle = 18,
    Flame = 19,
    GasNade = 20,
    Emp = 21,
    PlasmaCharge = 22,
    ProxyNade = 23,
    Saw = 24,
    SawGun = 25,
    Tavor = 26,
    Minigun = 27,
    Tec9 = 28,
    Rg6 = 29,
    EmpNade = 30,
    Xm8 = 31,
    Mortar = 32,
    FlagBlue = 33,
    FlagOrange = 34,
};

constexpr int kItemTypeCount = 35;

constexpr int toInt(ItemType type) {
    return static_cast<int>(type);
}

// The kind of a number from outside (messages, map objects, settings);
// nothing for a number outside 0..34.
constexpr std::optional<ItemType> itemTypeFromInt(int value) {
    if (value < 0 || value >= kItemTypeCount) return std::nullopt;
    return static_cast<ItemType>(value);
}
