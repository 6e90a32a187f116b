#include "weapons/AK47.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Ak47,
    .frame = "ak47.png",
    .shotSound = kSoundAk47,
    .damage = 10,
    .roundsPerFire = 1,
    .fireInterval = 0.1f,
    .spread = 4.0f,
    .range = 800,
    .bulletSpeed = 1300,
    .firingPoint = cpv(102, 12),
    .clip = 35,
    .ammo = 200,
    .clipCapacity = 35,
    .ammoCapacity = 250,
    .reloadTime = 2.0f,
    .recoil = 10.0f,
    .armAngle = 0.0f,
    .weightFactor = 1.0f,
    .viewOffset = 90,
    .meleeDamage = 30,
    .meleeLength = 40,
    .dualWield = false,
    .zoomLevels = {{{1.0f, 1}, {0.9f, 2}, {0.7f, 4}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-1.4f, 0.4f),
    .flashScaleX = 2.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 5.0f,
    .shellOffset = cpv(50, 15),
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(0.0f, 0.5f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-30.0f, 5.0f),
    .secondaryRotation = 75.0f,
};

}  // namespace

AK47* AK47::create() {
    return eng::createObject<AK47>();
}

const FirearmSpec& AK47::spec() const {
    return kSpec;
}
