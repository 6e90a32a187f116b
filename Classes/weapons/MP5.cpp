/*
 * Fills one constant FirearmSpec and hands it out by reference through spec(), so every MP5 shares
 * the same picture, sound, flash and placement values and adds no state of its own.
 */
#include "weapons/MP5.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Mp5,
    .frame = "mp5.png",
    .shotSound = kSoundMp5,
    .flashAnchor = eng::Point(-1.6f, 0.2f),
    .flashScaleX = 1.75f,
    .flashScaleY = 1.0f,
    .flashRotation = 4.0f,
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
