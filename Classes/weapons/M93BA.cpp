#include "weapons/M93BA.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::M93ba,
    .frame = "sniper.png",
    .shotSound = kSoundM93ba,
    .damage = 75,
    .roundsPerFire = 1,
    .fireInterval = 0.8f,
    .spread = 0.0f,
    .range = 1500,
    .bulletSpeed = 10000,
    .firingPoint = cpv(125, 20),
    .clip = 4,
    .ammo = 20,
    .clipCapacity = 4,
    .ammoCapacity = 20,
    .reloadTime = 2.5f,
    .recoil = 30.0f,
    .armAngle = 0.0f,
    .weightFactor = 0.95f,
    .viewOffset = 150,
    .meleeDamage = 35,
    .meleeLength = 50,
    .dualWield = false,
    .zoomLevels = {{{1.0f, 1}, {0.8f, 3}, {0.6f, 5}, {0.4f, 7}}},
    .flashAnchor = eng::Point(-1.5f, 0.45f),
    .flashScaleX = 2.5f,
    .flashScaleY = 2.5f,
    .flashRotation = 20.0f,
    .shellOffset = cpv(50, 20),
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(-0.05f, 0.25f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-5.0f, 10.0f),
    .secondaryRotation = 55.0f,
};

}  // namespace

M93BA* M93BA::create() {
    return eng::createObject<M93BA>();
}

const FirearmSpec& M93BA::spec() const {
    return kSpec;
}
