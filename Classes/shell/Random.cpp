/*
 * Wraps the C library's single generator state, so adding or removing one draw anywhere shifts all
 * the later ones.
 */
#include "shell/Random.h"

#include <cstdlib>

void Random::seed(long value) {
    srand48(value);
}

long Random::next() {
    return lrand48();
}

double Random::signedUnit() {
    return static_cast<double>(next()) / 1073741824.0 - 1.0;
}

float Random::signedUnitFloat() {
    return static_cast<float>(next()) / 1073741824.0f - 1.0f;
}

double Random::unit() {
    return static_cast<double>(next()) / 2147483648.0;
}
