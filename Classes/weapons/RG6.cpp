/*
 * Hands out one constant LauncherSpec through spec(), shared by every RG6. The braces name no
 * fields, so the values must keep the order LauncherSpec takes them in, above all the bare numbers
 * at the end.
 */
#include "weapons/RG6.h"

#include "shell/NotificationNames.h"
#include "weapons/WeaponSounds.h"

namespace {

const LauncherSpec kSpec{ItemType::Rg6,
                         "rg6.png",
                         kSoundRg6,
                         notification::ShellLaunched,
                         Placement{eng::Point(44, 12), eng::Point(0.5f, 0.5f), -25},
                         Placement{eng::Point(-8, 15), eng::Point(0.5f, 0.5f), 50},
                         eng::Point(-2.3f, 0.5f),
                         1,
                         3,
                         3};

}  // namespace

RG6* RG6::create() {
    return eng::createObject<RG6>();
}

const LauncherSpec& RG6::spec() const {
    return kSpec;
}
