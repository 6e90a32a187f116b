/*
 * Feeds this pistol's constants to the shared Firearm code through spec(), which returns a
 * reference to one read-only table.
 */
#include "weapons/DEAGLE.h"

#include "weapons/WeaponSounds.h"

namespace {

// Designated initializers must follow the order in which FirearmSpec declares its fields; a new
// entry in the wrong place doesn't compile.
const FirearmSpec kSpec = {
    .type = ItemType::Deagle,
    .frame = "desertEagle.png",
    .shotSound = kSoundDeagle,
    .flashAnchor = eng::Point(-1.0f, 0.5f),
    .flashScaleX = 2.0f,
    .flashScaleY = 2.0f,
    .flashRotation = 7.0f,
    .primaryPosition = eng::Point(0.0f, 0.0f),
    .primaryAnchor = eng::Point(-0.3f, 0.4f),
    .primaryRotation = 0.0f,
    .secondaryPosition = eng::Point(-28.0f, -10.0f),
    .secondaryRotation = 85.0f,
    .mapFacing = FirearmSpec::MapFacing::RightBeforeNodeScale,
};

}  // namespace

DEAGLE* DEAGLE::create() {
    return eng::createObject<DEAGLE>();
}

const FirearmSpec& DEAGLE::spec() const {
    return kSpec;
}
