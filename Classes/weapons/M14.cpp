/*
 * Supplies this rifle's constant values through spec(); the behaviour comes from Firearm.
 */
#include "weapons/M14.h"

#include "weapons/WeaponSounds.h"

namespace {

// Designated initialisers must follow the declaration order of FirearmSpec, and fields left out,
// such as mapFacing or ejectsShells, keep their defaults.
const FirearmSpec kSpec = {
    .type = ItemType::M14,
    .frame = "hunting.png",
    .shotSound = kSoundM14,
    .flashAnchor = eng::Point(-2.0f, 0.4f),
    .flashScaleX = 1.75f,
    .flashScaleY = 1.75f,
    .flashRotation = 18.0f,
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(0.0f, 0.35f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-10.0f, 0.0f),
    .secondaryRotation = 60.0f,
};

}  // namespace

M14* M14::create() {
    return eng::createObject<M14>();
}

const FirearmSpec& M14::spec() const {
    return kSpec;
}
