#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/Node.h"
#include "shell/BodyVelocityOwner.h"
#include "shell/Helpers.h"
#include "shell/SharedGlobals.h"
#include "world/WorldGlobals.h"

namespace {

TEST(RankLadder, ExperienceOnEveryBoundary) {
    const struct {
        int experience;
        int rank;
    } cases[] = {{-5, 0},     {0, 0},      {99, 0},     {100, 1},     {499, 1},     {500, 2},
                 {49999, 18}, {50000, 19}, {99999, 19}, {100000, 20}, {1000000, 20}};
    for (const auto& c : cases) EXPECT_EQ(getRankForExperience(c.experience), c.rank) << c.experience;
    // Every threshold is the first experience of its rank.
    for (int rank = 1; rank < kRankCount; ++rank) {
        EXPECT_EQ(getRankForExperience(getRankExperience(rank)), rank);
        EXPECT_EQ(getRankForExperience(getRankExperience(rank) - 1), rank - 1);
    }
}

TEST(RankLadder, TitlesAndThresholdsOutsideTheLadder) {
    EXPECT_EQ(getRankTitle(0), "PRIVATE");
    EXPECT_EQ(getRankTitle(20), "COMMANDER IN CHIEF");
    EXPECT_EQ(getRankTitle(21), "INVALID");
    EXPECT_EQ(getRankTitle(-1), "INVALID");
    EXPECT_EQ(getRankExperience(21), -1);
    EXPECT_EQ(getRankExperience(-1), -1);
    EXPECT_EQ(getRankExperience(20), 100000);
}

TEST(TimeTexts, ClockAndDuration) {
    const struct {
        int seconds;
        const char* clock;
        const char* duration;
    } cases[] = {
        {-1, "00:00", "0 Minute"},     {0, "00:00", "0 Minute"},      {59, "00:59", "0 Minute"},
        {60, "01:00", "1 Minute"},     {119, "01:59", "1 Minute"},    {120, "02:00", "2 Minutes"},
        {600, "10:00", "10 Minutes"},  {3599, "59:59", "59 Minutes"}, {3600, "60:00", "1 Hour"},
        {7199, "119:59", "1 Hour"},    {7200, "120:00", "2 Hours"},   {86400, "1440:00", "1 Day"},
        {172800, "2880:00", "2 Days"}, {6000, "100:00", "1 Hour"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatClockTime(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(formatDuration(c.seconds), c.duration) << c.seconds;
    }
}

TEST(TextHelpers, TrimSplitCaseAndStrip) {
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    EXPECT_EQ(trimSpaces("   "), "");
    EXPECT_EQ(trimSpaces(""), "");
    EXPECT_EQ(trimSpaces("\ta\t"), "\ta\t");

    using Pieces = std::vector<std::string>;
    EXPECT_EQ(splitString("", ","), Pieces{});
    EXPECT_EQ(splitString("a", ","), Pieces{"a"});
    EXPECT_EQ(splitString("a,b,", ","), (Pieces{"a", "b", ""}));
    EXPECT_EQ(splitString(",a", ","), (Pieces{"", "a"}));
    EXPECT_EQ(splitString("a<>b<>c", "<>"), (Pieces{"a", "b", "c"}));
    // An empty delimiter must not loop for ever.
    EXPECT_EQ(splitString("abc", ""), Pieces{"abc"});

    EXPECT_EQ(toUpperString("ab\xE9z1"), "AB\xE9Z1");
    EXPECT_EQ(toLowerString("AB\xC9Z1"), "ab\xC9z1");
    EXPECT_EQ(stripNonAlphanumeric("a-b_c 9!\xE9"), "abc9");
}

TEST(Geometry, HeadingsAndAngles) {
    EXPECT_FLOAT_EQ(vectorToHeading(cpv(1, 0)), 0);
    EXPECT_NEAR(vectorToHeading(cpv(0, -1)), 90, 1e-4);
    EXPECT_FLOAT_EQ(vectorToHeading(cpv(-1, 0)), 180);
    EXPECT_NEAR(vectorToHeading(cpv(0, 1)), 270, 1e-4);
    EXPECT_NEAR(vectorToAngle(cpv(0, 1)), 90, 1e-4);
    EXPECT_NEAR(vectorToAngle(cpv(-1, -1)), 225, 1e-4);

    const cpVect turned = rotateVector(cpv(1, 0), static_cast<float>(M_PI / 2));
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
    EXPECT_NEAR(angleBetweenVectors(cpv(1, 0), cpv(0, 1)), M_PI / 2, 1e-9);
    EXPECT_NEAR(angleBetweenVectors(cpv(0, 1), cpv(0, -1)), -M_PI, 1e-9);

    const eng::Rect r = scaleRect(eng::Rect(1, 2, 3, 4), 2);
    EXPECT_EQ(r, eng::Rect(2, 4, 6, 8));
}

TEST(Geometry, OnScreenBoundsCountAsOnScreen) {
    screenSize = eng::Size(480, 320);
    centerPoint = eng::Point(1000, 500);
    scaleLayer = nullptr;
    // Half the screen + margin x scale + 10.
    EXPECT_TRUE(isOnScreen(cpv(1000 + 240 + 5 + 10, 500), 5, 0));
    EXPECT_FALSE(isOnScreen(cpv(1000 + 240 + 5 + 10.5, 500), 5, 0));
    EXPECT_TRUE(isOnScreen(cpv(1000, 500 - 160 - 10), 0, 0));
    EXPECT_FALSE(isOnScreen(cpv(1000, 500 - 171), 0, 0));
}

TEST(Colours, HsvSectorsAndPing) {
    const struct {
        float h, s, v;
        eng::Color3B expected;
    } cases[] = {
        {0, 0, 200, {200, 200, 200}},     {0, 1, 255, {255, 0, 0}},    {120, 1, 255, {0, 255, 0}},
        {240, 1, 255, {0, 0, 255}},       {60, 1, 255, {255, 255, 0}}, {300, 1, 255, {255, 0, 255}},
        {30, 0.5f, 200, {200, 150, 100}},
    };
    for (const auto& c : cases) EXPECT_EQ(hsvToColor(c.h, c.s, c.v), c.expected) << c.h;

    const eng::Color4F good = pingColor(0), middle = pingColor(0.5f), bad = pingColor(1);
    EXPECT_EQ((std::array<float, 3>{good.r, good.g, good.b}), (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ((std::array<float, 3>{middle.r, middle.g, middle.b}), (std::array<float, 3>{1, 1, 0}));
    EXPECT_EQ((std::array<float, 3>{bad.r, bad.g, bad.b}), (std::array<float, 3>{1, 0, 0}));
}

std::string noise(size_t n, unsigned seed) {
    std::string s(n, '\0');
    unsigned x = seed;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return s;
}

TEST(Compression, RoundTripsAcrossSeveralWindows) {
    const std::string cases[] = {
        "", "a", std::string(32768, 'x'), noise(32767, 1), noise(32769, 2), noise(3 * 32768 + 17, 3)};
    for (const std::string& text : cases) {
        const std::string packed = compressString(text, 9);
        EXPECT_EQ(decompressString(packed), text) << text.size();
    }
}

TEST(Compression, CorruptOrTruncatedInputThrows) {
    const std::string packed = compressString(noise(100000, 4), 9);
    std::string flipped = packed;
    flipped[0] = static_cast<char>(flipped[0] ^ 0x55);
    const std::string inputs[] = {"", "not zlib at all", packed.substr(0, packed.size() / 2), flipped};
    for (const std::string& input : inputs) {
        try {
            decompressString(input);
            ADD_FAILURE() << "no error for " << input.size() << " bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Exception during zlib decompression: (", 0), 0u)
                << e.what();
        }
    }
}

struct Owner : eng::Node, BodyVelocityOwner {
    cpVect gravity{0, -100};
    cpFloat damping = 0.5;
    cpFloat limit = INFINITY;
    cpFloat angularLimit = INFINITY;
    cpVect getBodyGravity() const override { return gravity; }
    cpFloat getBodyDamping() const override { return damping; }
    cpFloat getBodyVelocityLimit() const override { return limit; }
    cpFloat getBodyAngularVelocityLimit() const override { return angularLimit; }
};

TEST(BodyVelocity, OwnerGravityDampingAndLimits) {
    cpBody* body = cpBodyNew(2, 4);
    cpBodySetVelocity(body, cpv(10, 0));
    cpBodySetForce(body, cpv(4, 0));
    cpBodySetTorque(body, 8);

    // Without an owner: the space's values, no clamping.
    updateBodyVelocity(body, cpv(0, -10), 1.0, 0.5);
    EXPECT_NEAR(cpBodyGetVelocity(body).x, 10 + 2 * 0.5, 1e-9);
    EXPECT_NEAR(cpBodyGetVelocity(body).y, -5, 1e-9);
    EXPECT_NEAR(cpBodyGetAngularVelocity(body), 2 * 0.5, 1e-9);
    // Force and torque stay for the next sub-step.
    EXPECT_EQ(cpBodyGetForce(body).x, 4);

    Owner owner;
    cpBodySetUserData(body, static_cast<eng::Node*>(&owner));
    cpBodySetVelocity(body, cpv(10, 0));
    cpBodySetAngularVelocity(body, 0);
    updateBodyVelocity(body, cpv(0, -10), 1.0, 2.0);
    // Damping 0.5 per second over 2 s keeps a quarter.
    EXPECT_NEAR(cpBodyGetVelocity(body).x, 10 * 0.25 + 2 * 2, 1e-9);
    EXPECT_NEAR(cpBodyGetVelocity(body).y, -200, 1e-9);

    owner.limit = 5;
    owner.angularLimit = 1;
    cpBodySetVelocity(body, cpv(30, 40));
    updateBodyVelocity(body, cpv(0, 0), 1.0, 0.01);
    EXPECT_NEAR(cpvlength(cpBodyGetVelocity(body)), 5, 1e-9);
    EXPECT_NEAR(cpBodyGetAngularVelocity(body), 1, 1e-9);
    cpBodyFree(body);
}

}  // namespace
