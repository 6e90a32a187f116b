#include "weapons/XM8.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Xm8,
    .frame = "xm8.png",
    .shotSound = kSoundXm8,
    .damage = 8,
    .roundsPerFire = 1,
    .fireInterval = 0.085f,
    .spread = 3.25f,
    .range = 875,
    .bulletSpeed = 1350,
    .firingPoint = cpv(95, 10),
    .clip = 30,
    .ammo = 200,
    .clipCapacity = 30,
    .ammoCapacity = 200,
    .reloadTime = 1.9f,
    .recoil = 8.5f,
    .armAngle = 0.0f,
    .weightFactor = 1.0f,
    .viewOffset = 95,
    .meleeDamage = 30,
    .meleeLength = 40,
    .dualWield = false,
    .zoomLevels = {{{1.0f, 1}, {0.9f, 3}, {0.7f, 5}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-1.35f, 0.46f),
    .flashScaleX = 1.8f,
    .flashScaleY = 1.9f,
    .flashRotation = 4.0f,
    .shellOffset = cpv(15, 0),
    .primaryPosition = eng::Point(-8.0f, 3.0f),
    .primaryAnchor = eng::Point(0.0f, 0.5f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-25.0f, 5.0f),
    .secondaryRotation = 75.0f,
};

}  // namespace

XM8* XM8::create() {
    return eng::createObject<XM8>();
}

const FirearmSpec& XM8::spec() const {
    return kSpec;
}
