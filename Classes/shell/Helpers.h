#pragma once
// Shared static helpers: the rank ladder, clock and duration texts, ASCII
// text transforms, rectangle and vector arithmetic, the on-screen test,
// colours, zlib string compression and the owner-aware body velocity update.
// Texts are byte strings; only ASCII letters and digits are treated as such.
#include <chipmunk/chipmunk.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/Geometry.h"

// The one angle conversion of the game (radians per degree is its inverse,
// equal to pi / 180 in single precision).
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 1.0f / kDegreesPerRadian;

// Ranks 0 to 20.
constexpr int kRankCount = 21;

// "INVALID" outside 0..20.
std::string getRankTitle(int rank);
// -1 outside 0..20.
int getRankExperience(int rank);
// Highest rank whose threshold is at most the experience (0 below 100, 20 from 100000).
int getRankForExperience(int experience);

int secondsToDays(int seconds);
int secondsToHours(int seconds);
int secondsToMinutes(int seconds);
// "MM:SS" with an uncapped minutes field; "00:00" for negative values.
std::string formatClockTime(int seconds);
// "N Minute(s)", "N Hour(s)" or "N Day(s)".
std::string formatDuration(int seconds);
// Local date as "%m/%d/%Y".
std::string formatDate(time_t t);

std::string toUpperString(const std::string& text);
std::string toLowerString(const std::string& text);
// Trims the space character only.
std::string trimSpaces(const std::string& text);
std::string stripNonAlphanumeric(const std::string& text);
// Keeps empty pieces; the empty text gives no pieces. An empty delimiter
// does not split (one piece).
std::vector<std::string> splitString(const std::string& text, const std::string& delimiter);

eng::Rect scaleRect(const eng::Rect& rect, float factor);
// Degrees in [0, 360): right 0, down (negative y) 90.
float vectorToHeading(cpVect v);
// Degrees in [0, 360): right 0, up 90.
float vectorToAngle(cpVect v);
// Counter-clockwise by radians.
cpVect rotateVector(cpVect v, float angle);
// Radians, not normalised.
double angleBetweenVectors(cpVect a, cpVect b);
// Whether a world point lies inside the view around centerPoint, with margins.
bool isOnScreen(cpVect point, float marginX, float marginY);

// Hue in degrees, saturation 0..1, value 0..255.
eng::Color3B hsvToColor(float hue, float saturation, float value);
// Green at 0, yellow at 0.5, red at 1.
eng::Color4F pingColor(float x);

// Throw std::runtime_error when zlib fails (corrupt or truncated input).
std::string compressString(const std::string& text, int level);
std::string decompressString(const std::string& bytes);

// A cpBodyVelocityFunc: takes gravity and damping from the body's
// BodyVelocityOwner user data when set, and clamps to the owner's limits.
// Finding the owner costs a type look-up per call; owners bind their bodies
// with bindBodyVelocity (shell/BodyVelocityOwner.h) to skip it.
void updateBodyVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);
