/*
 * Gives the Firearm base the shotgun's fixed sound, picture and placements through spec(), adding
 * no behaviour of its own.
 */
#include "weapons/SHOTGUN.h"

#include "weapons/WeaponSounds.h"

namespace {

// The named fields must follow FirearmSpec's declaration order, or C++ rejects the initialiser.
const FirearmSpec kSpec = {
    .type = ItemType::Shotgun,
    .frame = "shotgun.png",
    .shotSound = kSoundShotgun,
    .flashAnchor = eng::Point(-1.5f, 0.4f),
    .flashScaleX = 2.0f,
    .flashScaleY = 3.0f,
    .flashRotation = 3.0f,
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
