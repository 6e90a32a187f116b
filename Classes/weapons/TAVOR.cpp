/*
 * Describes the Tavor to the Firearm base by means of one constant table, which spec() returns.
 */
#include "weapons/TAVOR.h"

#include "weapons/WeaponSounds.h"

namespace {

const FirearmSpec kSpec = {
    .type = ItemType::Tavor,
    .frame = "tavor.png",
    .shotSound = kSoundTavor,
    .flashAnchor = eng::Point(-1.35f, 0.46f),
    .flashScaleX = 1.8f,
    .flashScaleY = 1.9f,
    .flashRotation = 4.0f,
    .primaryPosition = eng::Point(-10.0f, 1.0f),
    .primaryAnchor = eng::Point(0.0f, 0.5f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-25.0f, 5.0f),
    .secondaryRotation = 75.0f,
};

}  // namespace

TAVOR* TAVOR::create() {
    return eng::createObject<TAVOR>();
}

// The table has static storage, so the returned reference stays valid for the whole run.
const FirearmSpec& TAVOR::spec() const {
    return kSpec;
}
