/*
 * Holds the Uzi's constants for the Firearm base and returns them by reference from spec().
 */
#include "weapons/UZI.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Uzi,
    .frame = "uzi.png",
    .shotSound = kSoundUzi,
    .flashAnchor = eng::Point(-0.8f, 0.4f),
    .flashScaleX = 3.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 4.0f,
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

// Every UZI shares this one constant table, so nothing particular to a single gun belongs in it.
const FirearmSpec& UZI::spec() const {
    return kSpec;
}
