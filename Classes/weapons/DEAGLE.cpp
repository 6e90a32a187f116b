#include "weapons/DEAGLE.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Deagle,
    .frame = "desertEagle.png",
    .shotSound = kSoundDeagle,
    .damage = 8,
    .roundsPerFire = 1,
    .fireInterval = 0.25f,
    .spread = 2.0f,
    .range = 500,
    .bulletSpeed = 1300,
    .firingPoint = cpv(85, 15),
    .clip = 15,
    .ammo = 50,
    .clipCapacity = 15,
    .ammoCapacity = 75,
    .reloadTime = 1.25f,
    .recoil = 15.0f,
    .armAngle = 0.0f,
    .weightFactor = 1.0f,
    .viewOffset = 50,
    .meleeDamage = 15,
    .meleeLength = 35,
    .dualWield = true,
    .zoomLevels = {{{1.0f, 1}, {0.9f, 2}, {0.0f, 0}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-1.0f, 0.5f),
    .flashScaleX = 2.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 7.0f,
    .shellOffset = cpv(40, 15),
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(-0.3f, 0.4f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-28.0f, -10.0f),
    .secondaryRotation = 85.0f,
    .mapFacing = FirearmSpec::MapFacing::RightBeforeNodeScale,
};

}  // namespace

DEAGLE* DEAGLE::create() {
    return eng::createObject<DEAGLE>();
}

const FirearmSpec& DEAGLE::spec() const {
    return kSpec;
}
