/*
 * Supplies the AK47's constants to the shared Firearm code: spec() hands out a reference to one
 * file-local, read-only table, so all instances share it and none of them can change it.
 */
#include "weapons/AK47.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Ak47,
    .frame = "ak47.png",
    .shotSound = kSoundAk47,
    .flashAnchor = eng::Point(-1.4f, 0.4f),
    .flashScaleX = 2.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 5.0f,
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(0.0f, 0.5f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-30.0f, 5.0f),
    .secondaryRotation = 75.0f,
};

}  // namespace

AK47* AK47::create() {
    return eng::createObject<AK47>();
}

const FirearmSpec& AK47::spec() const {
    return kSpec;
}
