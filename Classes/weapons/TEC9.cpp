#include "weapons/TEC9.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Tec9,
    .frame = "tec9.png",
    .shotSound = kSoundTec9,
    .damage = 10,
    .roundsPerFire = 1,
    .fireInterval = 0.15f,
    .spread = 4.0f,
    .range = 600,
    .bulletSpeed = 1350,
    .firingPoint = cpv(95, 16),
    .clip = 35,
    .ammo = 250,
    .clipCapacity = 40,
    .ammoCapacity = 400,
    .reloadTime = 1.5f,
    .recoil = 10.0f,
    .armAngle = 0.0f,
    .weightFactor = 1.0f,
    .viewOffset = 75,
    .meleeDamage = 25,
    .meleeLength = 35,
    .dualWield = true,
    .zoomLevels = {{{1.0f, 1}, {0.8f, 3}, {0.0f, 0}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-0.8f, 0.4f),
    .flashScaleX = 2.5f,
    .flashScaleY = 2.0f,
    .flashRotation = 4.0f,
    .shellOffset = cpv(36, 15),
    .primaryPosition = eng::Point(12.0f, -6.0f),
    .primaryAnchor = eng::Point(0.0f, 0.5f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-30.0f, -7.0f),
    .secondaryRotation = 70.0f,
};

}  // namespace

TEC9* TEC9::create() {
    return eng::createObject<TEC9>();
}

const FirearmSpec& TEC9::spec() const {
    return kSpec;
}
