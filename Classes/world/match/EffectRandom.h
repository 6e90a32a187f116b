#pragma once
// The spreads of the match's effects: a fresh draw of the one random source
// each time, r / 2^30 - 1 uniform in [-1, 1).
#include "shell/Random.h"

inline float randomSpread() {
    return static_cast<float>(Random::signedUnit());
}
