#pragma once
// The base values of every weapon kind a class of its own draws (the guns,
// the launchers, the beam, flame and energy weapons, the melee weapons, the
// shield and the flags): one row per kind, read by the Weapon base when such
// a weapon is set up. The classes keep only what they draw and do.
#include <chipmunk/chipmunk.h>

#include <array>
#include <utility>

#include "weapons/ItemType.h"

// (view scale, label) of up to four zoom levels; unused rows have label 0.
using ZoomLevels = std::array<std::pair<float, int>, 4>;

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
    int roundsPerFire = 1;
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
