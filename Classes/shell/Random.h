#pragma once
// The game's one source of random numbers: the platform's 48-bit generator
// (lrand48), reached only through here and seeded in one place, so that a
// headless match started from one seed plays out the same every time.
//
// Every draw is fresh: r = next() is a non-negative 31-bit number,
// signedUnit() is r / 2^30 - 1 (uniform in [-1, 1)), unit() is r / 2^31
// (uniform in [0, 1)).
class Random {
  public:
    static void seed(long value);
    static long next();
    static double signedUnit();
    // r / 2^30 - 1 worked out in single precision, as the drones and the
    // weapon lists draw it (it can round up to 1).
    static float signedUnitFloat();
    static double unit();
};
