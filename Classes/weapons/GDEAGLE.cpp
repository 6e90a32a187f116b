#include "weapons/GDEAGLE.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::GDeagle,
    .frame = "gDesertEagle.png",
    .shotSound = kSoundSilencer,
    .damage = 10,
    .roundsPerFire = 1,
    .fireInterval = 0.2f,
    .spread = 2.0f,
    .range = 600,
    .bulletSpeed = 1300,
    .firingPoint = cpv(105, 12),
    .clip = 15,
    .ammo = 50,
    .clipCapacity = 15,
    .ammoCapacity = 75,
    .reloadTime = 1.25f,
    .recoil = 15.0f,
    .armAngle = 0.0f,
    .weightFactor = 1.0f,
    .viewOffset = 50,
    .meleeDamage = 25,
    .meleeLength = 35,
    .dualWield = true,
    .zoomLevels = {{{1.0f, 1}, {0.8f, 3}, {0.0f, 0}, {0.0f, 0}}},
    .flashAnchor = eng::Point(-1.3f, 0.5f),
    .flashScaleX = 2.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 7.0f,
    .shellOffset = cpv(40, 15),
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(-0.2f, 0.4f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-27.0f, -10.0f),
    .secondaryRotation = 70.0f,
    .mapFacing = FirearmSpec::MapFacing::RightBeforeNodeScale,
};

}  // namespace

GDEAGLE* GDEAGLE::create() {
    return eng::createObject<GDEAGLE>();
}

const FirearmSpec& GDEAGLE::spec() const {
    return kSpec;
}
