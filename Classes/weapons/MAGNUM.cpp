/*
 * Holds the constants that Firearm reads through spec(), with the casings switched off.
 */
#include "weapons/MAGNUM.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Magnum,
    .frame = "magnum.png",
    .shotSound = kSoundMagnum,
    .flashAnchor = eng::Point(-1.4f, 0.5f),
    .flashScaleX = 2.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 20.0f,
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

// The reference stays valid for the whole run, because the values have static storage and are
// shared by all instances.
const FirearmSpec& MAGNUM::spec() const {
    return kSpec;
}
