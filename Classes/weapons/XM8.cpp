/*
 * Gives the Firearm base this rifle's picture, sound and placement values through spec(); the
 * class adds no state of its own.
 */
#include "weapons/XM8.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Xm8,
    .frame = "xm8.png",
    .shotSound = kSoundXm8,
    .flashAnchor = eng::Point(-1.35f, 0.46f),
    .flashScaleX = 1.8f,
    .flashScaleY = 1.9f,
    .flashRotation = 4.0f,
    .primaryPosition = eng::Point(-8.0f, 3.0f),
    .primaryAnchor = eng::Point(0.0f, 0.5f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-25.0f, 5.0f),
    .secondaryRotation = 75.0f,
};

}  // namespace

XM8* XM8::create() {
    return eng::createObject<XM8>();
}

// The reference is to a static constant, shared by all instances.
const FirearmSpec& XM8::spec() const {
    return kSpec;
}
