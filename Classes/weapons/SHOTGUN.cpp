#include "weapons/SHOTGUN.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Shotgun,
    .frame = "shotgun.png",
    .shotSound = kSoundShotgun,
    .damage = 20,
    .roundsPerFire = 6,
    .fireInterval = 0.75f,
    .spread = 10.0f,
    .range = 275,
    .bulletSpeed = 1300,
    .firingPoint = cpv(105, 50),
    .clip = 5,
    .ammo = 30,
    .clipCapacity = 5,
    .ammoCapacity = 30,
    .reloadTime = 2.5f,
    .recoil = 20.0f,
    .armAngle = -25.0f,
    .weightFactor = 0.9f,
    .viewOffset = 90,
    .meleeDamage = 40,
    .meleeLength = 50,
    .dualWield = false,
    .zoomLevels = {{{1.0f, 1}, {0.9f, 2}, {0.0f, 0}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-1.5f, 0.4f),
    .flashScaleX = 2.0f,
    .flashScaleY = 3.0f,
    .flashRotation = 3.0f,
    .shellOffset = cpv(40, 20),
    .primaryPosition = eng::Point(5.0f, -5.0f),
    .primaryAnchor = eng::Point(-0.1f, 0.5f),
    .primaryRotation = -25.0f,
    .secondaryPosition = eng::Point(-10.0f, 0.0f),
    .secondaryRotation = 45.0f,
    .flashOnPicture = true,
};

}  // namespace

SHOTGUN* SHOTGUN::create() {
    return eng::createObject<SHOTGUN>();
}

const FirearmSpec& SHOTGUN::spec() const {
    return kSpec;
}
