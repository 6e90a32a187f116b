#pragma once
// The explosion record carried by "Explosive" and "ExplosiveCreate" (and an
// item's detonate): an engine array of eight boxed values, [x, y, velocity x,
// velocity y (floats), item type (integer), scale (float), seed (integer),
// owner peer id (string)]. Records also arrive from peers, so reading checks
// every field.
#include <chipmunk/chipmunk.h>

#include <optional>
#include <string>

#include "engine/Array.h"
#include "engine/Ref.h"

struct ExplosionRecord {
    cpVect centre = cpvzero;
    cpVect velocity = cpvzero;
    int type = 0;
    float scale = 1;
    int seed = 0;
    std::string owner;

    // None for anything but a well-formed record with finite numbers.
    static std::optional<ExplosionRecord> read(const eng::Ref* object);
    // An autoreleased engine array in the record's layout.
    eng::Array* toArray() const;
};

// A new record with the next seed (globalSeed, then incremented); autoreleased.
eng::Array* makeExplosionRecord(cpVect centre, cpVect velocity, int type, float scale,
                                const std::string& owner);
