// The one random source: seeded, it repeats itself exactly; its three views
// of a draw lie in their ranges.
#include <gtest/gtest.h>

#include <vector>

#include "shell/Random.h"

namespace {

// Seeds on each call, so two calls with the same seed start from the same point and can be
// compared.
std::vector<long> draws(long seed, int n) {
    Random::seed(seed);
    std::vector<long> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::next());
    return out;
}

TEST(RandomSource, OneSeedGivesOneSequence) {
    EXPECT_EQ(draws(11, 50), draws(11, 50));
    EXPECT_NE(draws(11, 50), draws(12, 50));
}

TEST(RandomSource, DrawsLieInTheirRanges) {
    Random::seed(3);
    for (int i = 0; i < 2000; ++i) {
        const long r = Random::next();
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 1L << 31);
        const double s = Random::signedUnit();
        EXPECT_GE(s, -1.0);
        EXPECT_LT(s, 1.0);
        const double u = Random::unit();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        const float f = Random::signedUnitFloat();
        EXPECT_GE(f, -1.0f);
        // The float view may reach 1: the largest draw, 2147483647, rounds up to 2147483648 as a
        // float, which gives 2 - 1. The double views hold it exactly and stay below 1.
        EXPECT_LE(f, 1.0f);
    }
}

// Each view takes exactly one draw, in order. A draw of 1073741824 would read as 0.0 signed and
// 0.5 as a unit.
TEST(RandomSource, ViewsAreScaledDraws) {
    const std::vector<long> r = draws(5, 3);
    Random::seed(5);
    EXPECT_EQ(Random::signedUnit(), static_cast<double>(r[0]) / 1073741824.0 - 1.0);
    EXPECT_EQ(Random::unit(), static_cast<double>(r[1]) / 2147483648.0);
    EXPECT_EQ(Random::signedUnitFloat(), static_cast<float>(r[2]) / 1073741824.0f - 1.0f);
}

}  // namespace
