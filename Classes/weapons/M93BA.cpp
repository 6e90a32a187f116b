/*
 * Holds the constant picture, sound, flash and placement values that Firearm reads through spec().
 * Nothing is overridden beyond that, so a change of firing or reloading behaviour belongs in the
 * base class.
 */
#include "weapons/M93BA.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::M93ba,
    .frame = "sniper.png",
    .shotSound = kSoundM93ba,
    .flashAnchor = eng::Point(-1.5f, 0.45f),
    .flashScaleX = 2.5f,
    .flashScaleY = 2.5f,
    .flashRotation = 20.0f,
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(-0.05f, 0.25f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-5.0f, 10.0f),
    .secondaryRotation = 55.0f,
};

}  // namespace

M93BA* M93BA::create() {
    return eng::createObject<M93BA>();
}

const FirearmSpec& M93BA::spec() const {
    return kSpec;
}
