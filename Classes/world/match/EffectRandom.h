#pragma once
// The spreads of the match's effects: a fresh draw of the platform's lrand48
// each time, r / 2^30 - 1 uniform in [-1, 1).
#include <cstdlib>

inline float randomSpread() {
    return static_cast<float>(static_cast<double>(lrand48()) / 1073741824.0 - 1.0);
}
