#include "weapons/MP5.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Mp5,
    .frame = "mp5.png",
    .shotSound = kSoundMp5,
    .damage = 7,
    .roundsPerFire = 1,
    .fireInterval = 0.06f,
    .spread = 5.0f,
    .range = 700,
    .bulletSpeed = 1400,
    .firingPoint = cpv(98, 15),
    .clip = 50,
    .ammo = 250,
    .clipCapacity = 50,
    .ammoCapacity = 400,
    .reloadTime = 1.75f,
    .recoil = 8.0f,
    .armAngle = 0.0f,
    .weightFactor = 1.0f,
    .viewOffset = 80,
    .meleeDamage = 30,
    .meleeLength = 35,
    .dualWield = false,
    .zoomLevels = {{{1.0f, 1}, {0.8f, 3}, {0.0f, 0}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-1.6f, 0.2f),
    .flashScaleX = 1.75f,
    .flashScaleY = 1.0f,
    .flashRotation = 4.0f,
    .shellOffset = cpv(45, 15),
    .primaryPosition = eng::Point(5.0f, 0.0f),
    .primaryAnchor = eng::Point(0.0f, 0.5f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-32.0f, 5.0f),
    .secondaryRotation = 75.0f,
};

}  // namespace

MP5* MP5::create() {
    return eng::createObject<MP5>();
}

const FirearmSpec& MP5::spec() const {
    return kSpec;
}
