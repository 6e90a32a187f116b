#include "weapons/UZI.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Uzi,
    .frame = "uzi.png",
    .shotSound = kSoundUzi,
    .damage = 7,
    .roundsPerFire = 1,
    .fireInterval = 0.1f,
    .spread = 6.0f,
    .range = 500,
    .bulletSpeed = 1300,
    .firingPoint = cpv(95, 20),
    .clip = 40,
    .ammo = 250,
    .clipCapacity = 40,
    .ammoCapacity = 400,
    .reloadTime = 1.5f,
    .recoil = 10.0f,
    .armAngle = 0.0f,
    .weightFactor = 1.0f,
    .viewOffset = 75,
    .meleeDamage = 20,
    .meleeLength = 35,
    .dualWield = true,
    .zoomLevels = {{{1.0f, 1}, {0.8f, 3}, {0.0f, 0}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-0.8f, 0.4f),
    .flashScaleX = 3.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 4.0f,
    .shellOffset = cpv(30, 15),
    .primaryPosition = eng::Point(5.0f, 0.0f),
    .primaryAnchor = eng::Point(0.0f, 0.5f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-32.0f, 5.0f),
    .secondaryRotation = 75.0f,
};

}  // namespace

UZI* UZI::create() {
    return eng::createObject<UZI>();
}

const FirearmSpec& UZI::spec() const {
    return kSpec;
}
