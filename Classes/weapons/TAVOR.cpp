#include "weapons/TAVOR.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Tavor,
    .frame = "tavor.png",
    .shotSound = kSoundTavor,
    .damage = 9,
    .roundsPerFire = 1,
    .fireInterval = 0.12f,
    .spread = 2.0f,
    .range = 750,
    .bulletSpeed = 1300,
    .firingPoint = cpv(95, 10),
    .clip = 35,
    .ammo = 180,
    .clipCapacity = 30,
    .ammoCapacity = 200,
    .reloadTime = 1.5f,
    .recoil = 7.0f,
    .armAngle = 0.0f,
    .weightFactor = 1.0f,
    .viewOffset = 80,
    .meleeDamage = 30,
    .meleeLength = 35,
    .dualWield = false,
    .zoomLevels = {{{1.0f, 1}, {0.9f, 2}, {0.7f, 4}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-1.35f, 0.46f),
    .flashScaleX = 1.8f,
    .flashScaleY = 1.9f,
    .flashRotation = 4.0f,
    .shellOffset = cpv(15, 0),
    .primaryPosition = eng::Point(-10.0f, 1.0f),
    .primaryAnchor = eng::Point(0.0f, 0.5f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-25.0f, 5.0f),
    .secondaryRotation = 75.0f,
};

}  // namespace

TAVOR* TAVOR::create() {
    return eng::createObject<TAVOR>();
}

const FirearmSpec& TAVOR::spec() const {
    return kSpec;
}
