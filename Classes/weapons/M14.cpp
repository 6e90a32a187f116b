#include "weapons/M14.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::M14,
    .frame = "hunting.png",
    .shotSound = kSoundM14,
    .damage = 36,
    .roundsPerFire = 1,
    .fireInterval = 0.55f,
    .spread = 0.0f,
    .range = 1200,
    .bulletSpeed = 2000,
    .firingPoint = cpv(118, 12),
    .clip = 6,
    .ammo = 36,
    .clipCapacity = 6,
    .ammoCapacity = 36,
    .reloadTime = 2.25f,
    .recoil = 25.0f,
    .armAngle = 0.0f,
    .weightFactor = 1.0f,
    .viewOffset = 120,
    .meleeDamage = 35,
    .meleeLength = 40,
    .dualWield = false,
    .zoomLevels = {{{1.0f, 1}, {0.7f, 4}, {0.5f, 6}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-2.0f, 0.4f),
    .flashScaleX = 1.75f,
    .flashScaleY = 1.75f,
    .flashRotation = 18.0f,
    .shellOffset = cpv(45, 15),
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(0.0f, 0.35f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-10.0f, 0.0f),
    .secondaryRotation = 60.0f,
};

}  // namespace

M14* M14::create() {
    return eng::createObject<M14>();
}

const FirearmSpec& M14::spec() const {
    return kSpec;
}
