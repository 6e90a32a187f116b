#include "weapons/MAGNUM.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Magnum,
    .frame = "magnum.png",
    .shotSound = kSoundMagnum,
    .damage = 30,
    .roundsPerFire = 1,
    .fireInterval = 0.6f,
    .spread = 1.0f,
    .range = 650,
    .bulletSpeed = 1300,
    .firingPoint = cpv(95, 15),
    .clip = 6,
    .ammo = 36,
    .clipCapacity = 6,
    .ammoCapacity = 36,
    .reloadTime = 2.0f,
    .recoil = 25.0f,
    .armAngle = 0.0f,
    .weightFactor = 1.0f,
    .viewOffset = 60,
    .meleeDamage = 25,
    .meleeLength = 35,
    .dualWield = true,
    .zoomLevels = {{{1.0f, 1}, {0.8f, 3}, {0.0f, 0}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-1.4f, 0.5f),
    .flashScaleX = 2.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 20.0f,
    .shellOffset = cpv(50, 15),
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(-0.3f, 0.4f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-30.0f, 0.0f),
    .secondaryRotation = 75.0f,
    .ejectsShells = false,
};

}  // namespace

MAGNUM* MAGNUM::create() {
    return eng::createObject<MAGNUM>();
}

const FirearmSpec& MAGNUM::spec() const {
    return kSpec;
}
