#pragma once
// The base values of the weapon kinds whose classes add no numbers of their
// own (the melee weapons, the shield, the flags, the beam, flame and energy
// weapons and the launchers): one row per kind, read by the Weapon base when
// such a weapon is set up. The guns keep their values in their FirearmSpec.
#include <chipmunk/chipmunk.h>

#include <array>
#include <utility>

#include "weapons/ItemType.h"

// (view scale, label) of up to three zoom levels; unused rows have label 0.
using ZoomLevels = std::array<std::pair<float, int>, 3>;

struct WeaponValues {
    ItemType type;
    float fireInterval;
    float reloadTime;
    float spread;
    float recoil;
    int ammo;
    int clip;
    int clipCapacity;
    int ammoCapacity;
    int viewOffset;
    int damage;
    int meleeDamage;
    int meleeLength;
    int range;
    int bulletSpeed;
    float armAngle;
    float weightFactor;
    cpVect firingOffset;
    // Where the spent casing leaves the held picture.
    cpVect shellOffset;
    ZoomLevels zoomLevels;
    bool meleeWeapon = false;
    bool dualWield = false;
    bool dualWieldOnly = false;
    bool dualWieldPrimaryOnly = false;
    bool shieldMount = false;

    // The row of a kind; null for a kind without one.
    static const WeaponValues* of(ItemType type);
};
