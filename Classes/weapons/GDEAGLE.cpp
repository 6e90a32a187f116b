/*
 * Gives the shared firearm code this pistol's constants. The record leaves ejectsShells and
 * flashOnPicture at their defaults, so each shot drops a casing and the flash sits on the gun
 * node, beneath the picture.
 */
#include "weapons/GDEAGLE.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::GDeagle,
    .frame = "gDesertEagle.png",
    .shotSound = kSoundSilencer,
    .flashAnchor = eng::Point(-1.3f, 0.5f),
    .flashScaleX = 2.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 7.0f,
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
