/*
 * Hands the Launcher base the rocket launcher's picture, sound, notification and placements; the
 * launching itself is left to that base.
 */
#include "weapons/SMAW.h"

#include "shell/NotificationNames.h"
#include "weapons/WeaponSounds.h"

namespace {

// The values go by position, so they must match the order LauncherSpec expects.
const LauncherSpec kSpec{ItemType::Smaw,
                         "smaw.png",
                         kSoundRocket,
                         notification::RocketLaunched,
                         Placement{eng::Point(0, 0), eng::Point(0.45f, 0.5f), -40},
                         Placement{eng::Point(-8, 18), eng::Point(0.5f, 0.5f), -45},
                         eng::Point(-1.4f, -0.3f),
                         3,
                         3,
                         15};

}  // namespace

SMAW* SMAW::create() {
    return eng::createObject<SMAW>();
}

const LauncherSpec& SMAW::spec() const {
    return kSpec;
}
