#pragma once
// The payload of "PlayerDamaged", the same for every poster: ten values in a
// fixed order. For a soldier the point is relative to the victim's body, for
// a drone it is in world coordinates.
#include <chipmunk/chipmunk.h>

#include <optional>
#include <string>

#include "engine/Array.h"
#include "weapons/ItemType.h"

struct DamageReport {
    cpVect point = cpvzero;
    cpVect velocity = cpvzero;
    int ammoType = 0;
    int damage = 0;
    int distance = 0;
    bool headShot = false;
    std::string victim;
    std::string shooter;

    // A new autoreleased array of the ten values.
    eng::Array* toArray() const;
    // The report in an array from outside; nothing when a value is missing
    // or of the wrong kind.
    static std::optional<DamageReport> fromArray(const eng::Array* values);
};
