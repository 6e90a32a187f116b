/*
 * Holds the table of base values and finds the row for a kind. The melee rows are derived from the
 * kMelee template by small constexpr functions that copy it and override what differs, while the
 * other rows are written out in full. Lookups hand out pointers into the table, which is constant
 * and shared by all weapons of a kind.
 */
#include "weapons/WeaponValues.h"

namespace {

// The melee weapons, the shield and the flags fire nothing: their clip of one never empties.
constexpr WeaponValues kMelee = {
    .type = ItemType::Machete,
    .fireInterval = 0.6f,
    .reloadTime = 2,
    .spread = 1,
    .recoil = 25,
    .ammo = 1,
    .clip = 1,
    .clipCapacity = 0,
    .ammoCapacity = 0,
    .viewOffset = 40,
    .damage = 0,
    .meleeDamage = 100,
    .meleeLength = 40,
    .range = 0,
    .bulletSpeed = 1300,
    .armAngle = 0,
    .weightFactor = 0.9f,
    .firingOffset = {105, 15},
    .shellOffset = {50, 15},
    .zoomLevels = {{{1.0f, 1}, {0, 0}, {0, 0}}},
    .meleeWeapon = true,
};

// The row comes in by value, so the template stays unchanged and only the copy gets the new kind.
constexpr WeaponValues with(WeaponValues row, ItemType type) {
    row.type = type;
    return row;
}

// kMelee already carries the Machete kind, so only the dual-wield flags are added.
constexpr WeaponValues machete() {
    WeaponValues row = kMelee;
    row.dualWield = true;
    row.dualWieldPrimaryOnly = true;
    return row;
}

// Damage 100 and reach 40 come unchanged from kMelee. Unlike the machete, the shield sets
// dualWieldOnly and not dualWieldPrimaryOnly.
constexpr WeaponValues riotShield() {
    WeaponValues row = with(kMelee, ItemType::RiotShield);
    row.weightFactor = 0.85f;
    row.dualWield = true;
    row.dualWieldOnly = true;
    row.shieldMount = true;
    return row;
}

// Compared with kMelee a flag strikes less often (interval 1.0 against 0.6) and for less (20
// against 100), but reaches further (70 against 40).
constexpr WeaponValues flag(ItemType type) {
    WeaponValues row = with(kMelee, type);
    row.fireInterval = 1.0f;
    row.reloadTime = 1.0f;
    row.meleeDamage = 20;
    row.meleeLength = 70;
    row.weightFactor = 0.8f;
    return row;
}

// Designated initializers must follow the order of the struct's fields. A field left out takes its
// default: roundsPerFire is 1 in all these rows, and the zoom levels not written are zero, which
// marks them unused. Keep one row per kind, since the lookup stops at the first match and a second
// row would never be found.
const WeaponValues kRows[] = {
    machete(),
    riotShield(),
    flag(ItemType::FlagBlue),
    flag(ItemType::FlagOrange),
    {.type = ItemType::Emp,
     .fireInterval = 1.5f,
     .reloadTime = 3,
     .spread = 0,
     .recoil = 0,
     .ammo = 8,
     .clip = 1,
     .clipCapacity = 1,
     .ammoCapacity = 16,
     .viewOffset = 125,
     .damage = 1,
     .meleeDamage = 50,
     .meleeLength = 35,
     .range = 1,
     .bulletSpeed = 1,
     .armAngle = -25,
     .weightFactor = 0.9f,
     .firingOffset = {102, 60},
     .shellOffset = {0, 0},
     .zoomLevels = {{{1.0f, 1}, {0.9f, 2}, {0.7f, 4}}}},
    {.type = ItemType::Flame,
     .fireInterval = 0.15f,
     .reloadTime = 0,
     .spread = 5,
     .recoil = 3,
     .ammo = 100,
     .clip = 25,
     .clipCapacity = 25,
     .ammoCapacity = 100,
     .viewOffset = 90,
     .damage = 20,
     .meleeDamage = 40,
     .meleeLength = 50,
     .range = 150,
     .bulletSpeed = 500,
     .armAngle = -25,
     .weightFactor = 0.85f,
     .firingOffset = {90, 48},
     .shellOffset = {40, 20},
     .zoomLevels = {{{1.0f, 1}, {0.9f, 2}, {0, 0}}}},
    {.type = ItemType::Phasr,
     .fireInterval = 0.15f,
     .reloadTime = 0,
     .spread = 0,
     .recoil = 0,
     .ammo = 150,
     .clip = 50,
     .clipCapacity = 50,
     .ammoCapacity = 150,
     .viewOffset = 125,
     .damage = 6,
     .meleeDamage = 40,
     .meleeLength = 40,
     .range = 1300,
     .bulletSpeed = 10000,
     .armAngle = 0,
     .weightFactor = 0.98f,
     .firingOffset = {120, 15},
     .shellOffset = {50, 20},
     .zoomLevels = {{{1.0f, 1}, {0.8f, 3}, {0.6f, 5}}}},
    {.type = ItemType::Rg6,
     .fireInterval = 0.25f,
     .reloadTime = 3.75f,
     .spread = 0,
     .recoil = 25,
     .ammo = 18,
     .clip = 6,
     .clipCapacity = 6,
     .ammoCapacity = 36,
     .viewOffset = 100,
     .damage = 1,
     .meleeDamage = 30,
     .meleeLength = 35,
     .range = 1,
     .bulletSpeed = 1,
     .armAngle = -25,
     .weightFactor = 0.85f,
     .firingOffset = {40, 20},
     .shellOffset = {0, 0},
     .zoomLevels = {{{1.0f, 1}, {0.9f, 3}, {0.7f, 5}}}},
    {.type = ItemType::Smaw,
     .fireInterval = 1.25f,
     .reloadTime = 4,
     .spread = 0,
     .recoil = 25,
     .ammo = 6,
     .clip = 3,
     .clipCapacity = 3,
     .ammoCapacity = 6,
     .viewOffset = 130,
     .damage = 1,
     .meleeDamage = 35,
     .meleeLength = 35,
     .range = 1,
     .bulletSpeed = 1,
     .armAngle = -40,
     .weightFactor = 0.9f,
     .firingOffset = {40, 45},
     .shellOffset = {0, 0},
     .zoomLevels = {{{1.0f, 1}, {0.7f, 4}, {0.5f, 6}}}},
    {.type = ItemType::SawGun,
     .fireInterval = 1.0f,
     .reloadTime = 2.5f,
     .spread = 0,
     .recoil = 3,
     .ammo = 6,
     .clip = 1,
     .clipCapacity = 1,
     .ammoCapacity = 12,
     .viewOffset = 90,
     .damage = 20,
     .meleeDamage = 40,
     .meleeLength = 50,
     .range = 150,
     .bulletSpeed = 500,
     .armAngle = 0,
     .weightFactor = 0.85f,
     .firingOffset = {80, 15},
     .shellOffset = {40, 20},
     .zoomLevels = {{{1.0f, 1}, {0.9f, 2}, {0.7f, 4}}}},
};

}  // namespace

// A linear scan is enough for a table this short. The returned pointer stays valid for the whole
// run and must not be freed.
const WeaponValues* WeaponValues::of(ItemType type) {
    for (const WeaponValues& row : kRows)
        if (row.type == type) return &row;
    // Kinds without a row, such as Ak47, end here, so the caller has to check before reading
    // values.
    return nullptr;
}
