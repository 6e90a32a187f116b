#pragma once
// The "PlayerDamaged" payload every poster of damage to another player
// builds: damage point and velocity, ammunition kind, amount, distance, head
// shot, victim and shooter. For a soldier victim the point is an offset from
// the victim's body, as the receivers add that body position back.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Array.h"

struct DamageReport {
    cpVect point = cpvzero;
    cpVect velocity = cpvzero;
    int ammoType = 0;
    int damage = 0;
    int distance = 0;
    bool headShot = false;
    std::string victim;
    std::string shooter;

    eng::Array* toArray() const;
    // Posts it as "PlayerDamaged".
    void post() const;
};
