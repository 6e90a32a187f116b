/*
 * Supplies the TEC-9's picture, shot sound, flash and holding placements, which the Firearm base
 * gets through spec().
 */
#include "weapons/TEC9.h"

#include "weapons/WeaponSounds.h"

namespace {

// Fields not named here, such as flashOnPicture, keep FirearmSpec's defaults.
const FirearmSpec kSpec = {
    .type = ItemType::Tec9,
    .frame = "tec9.png",
    .shotSound = kSoundTec9,
    .flashAnchor = eng::Point(-0.8f, 0.4f),
    .flashScaleX = 2.5f,
    .flashScaleY = 2.0f,
    .flashRotation = 4.0f,
    .primaryPosition = eng::Point(12.0f, -6.0f),
    .primaryAnchor = eng::Point(0.0f, 0.5f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-30.0f, -7.0f),
    .secondaryRotation = 70.0f,
};

}  // namespace

TEC9* TEC9::create() {
    return eng::createObject<TEC9>();
}

const FirearmSpec& TEC9::spec() const {
    return kSpec;
}
