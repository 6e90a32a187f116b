/*
 * Gathers mostly independent helpers for ranks, texts, geometry, colours, compression and physics.
 * The rank functions share one table, the two angle functions share one arctangent routine, and
 * both zlib functions use the same chunked output loop. Most results depend on the arguments
 * alone; the on-screen test also reads the global view centre, screen size and scale layer, and
 * the date depends on the local time zone. The velocity update writes to the body it is given.
 */
#include "shell/Helpers.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/Node.h"
#include "shell/BodyVelocityOwner.h"
#include "shell/PhysicsInternals.h"
#include "shell/SharedGlobals.h"

namespace {

struct RankEntry {
    int threshold;
    const char* title;
};

// The index is the rank. Thresholds must ascend, because the search in getRankForExperience stops
// at the first one that is too high. Changing the number of rows means changing kRankCount too, as
// a row left out would have a null title.
constexpr std::array<RankEntry, kRankCount> kRanks = {{
    {0, "PRIVATE"},
    {100, "PRIVATE 1ST CLASS"},
    {500, "CORPORAL"},
    {1000, "SERGEANT"},
    {2000, "STAFF SERGEANT"},
    {3500, "SERGEANT 1ST CLASS"},
    {5000, "MASTER SERGEANT"},
    {6750, "1ST SERGEANT"},
    {8500, "SERGEANT MAJOR"},
    {11000, "2ND LIEUTENANT"},
    {13500, "1ST LIEUTENANT"},
    {16500, "CAPTAIN"},
    {19500, "MAJOR"},
    {23000, "LIEUTENANT COLONEL"},
    {27000, "COLONEL"},
    {31000, "BRIGADIER GENERAL"},
    {35000, "MAJOR GENERAL"},
    {39000, "LIEUTENANT GENERAL"},
    {44000, "GENERAL"},
    {50000, "ARMY GENERAL"},
    {100000, "COMMANDER IN CHIEF"},
}};

constexpr size_t kZlibWindow = 32768;

bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// zlib may leave msg null, which must not reach the string addition, so an empty text stands in.
std::string zlibFailure(const char* what, int code, const z_stream& stream) {
    return std::string("Exception during zlib ") + what + ": (" + std::to_string(code) + ") " +
           (stream.msg ? stream.msg : "");
}

}  // namespace

std::string getRankTitle(int rank) {
    if (rank < 0 || rank >= kRankCount) return "INVALID";
    return kRanks[rank].title;
}

int getRankExperience(int rank) {
    if (rank < 0 || rank >= kRankCount) return -1;
    return kRanks[rank].threshold;
}

// 1200 passes 100, 500 and 1000, stops at 2000 and gives rank 3. Negative experience stops at once
// and gives rank 0.
int getRankForExperience(int experience) {
    int rank = 0;
    for (int i = 1; i < kRankCount; ++i) {
        if (kRanks[i].threshold > experience) break;
        rank = i;
    }
    return rank;
}

int secondsToDays(int seconds) {
    return seconds / 86400;
}
int secondsToHours(int seconds) {
    return seconds / 3600;
}
int secondsToMinutes(int seconds) {
    return seconds / 60;
}

// Each digit is computed on its own, which pads with zeros. 754 seconds give 1, 12 - 10 = 2, 3 and
// 4, so "12:34"; 6000 seconds give "100:00", as the first number may grow past one digit.
std::string formatClockTime(int seconds) {
    if (seconds < 0) return "00:00";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d%d:%d%d", seconds / 600, (seconds / 60) - 10 * (seconds / 600),
                  (seconds % 60) / 10, (seconds % 60) % 10);
    return buffer;
}

// Picks the largest unit that has at least one whole count and drops the remainder: 5400 seconds
// are 90 minutes, so "1 Hour".
std::string formatDuration(int seconds) {
    const int minutes = secondsToMinutes(seconds);
    const int hours = secondsToHours(seconds);
    const int days = secondsToDays(seconds);
    int shown = days;
    const char* unit = " Day";
    if (minutes <= 59) {
        shown = minutes;
        unit = " Minute";
    } else if (hours <= 23) {
        shown = hours;
        unit = " Hour";
    }
    std::string text = std::to_string(shown) + unit;
    if (shown > 1) text += "s";
    return text;
}

// localtime_r fills a local structure rather than the shared one of localtime. strftime returns 0
// when the text doesn't fit, which gives an empty string.
std::string formatDate(time_t t) {
    std::tm local{};
    if (!localtime_r(&t, &local)) return "";
    char buffer[21];
    const size_t n = std::strftime(buffer, sizeof buffer, "%m/%d/%Y", &local);
    return std::string(buffer, n);
}

// Plain range tests keep the result free of the locale and leave the bytes of multi-byte UTF-8
// characters untouched.
std::string toUpperString(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string toLowerString(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// For "  a b " the first kept index is 2 and the last is 4, so 3 characters remain, the inner
// space among them.
std::string trimSpaces(const std::string& text) {
    if (text.empty()) return text;
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string stripNonAlphanumeric(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (isAsciiLetterOrDigit(static_cast<unsigned char>(c))) out += c;
    return out;
}

// "a,,b" split at "," gives "a", "" and "b"; a trailing delimiter gives a final empty piece.
std::vector<std::string> splitString(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    // The next search begins at start, which the body has just moved behind the delimiter, so
    // matches never overlap.
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Scales the position as well as the size, so the rectangle also moves towards or away from the
// coordinate origin.
eng::Rect scaleRect(const eng::Rect& rect, float factor) {
    return {rect.origin.x * factor, rect.origin.y * factor, rect.size.width * factor,
            rect.size.height * factor};
}

namespace {

// atan covers only -90 to 90 degrees, so the left half-plane is shifted by 180 and negative
// results by 360. For y = 1, x = -1 it gives -45, then 135.
float headingOf(float y, float x) {
    // Stands in for a zero divisor: a vertical vector comes out at about 90 or 270 degrees, and
    // the zero vector at 0.
    if (x == 0.0f) x = 1e-8f;
    float h = std::atan(y / x) * kDegreesPerRadian;
    if (x < 0.0f) h += 180.0f;
    if (h < 0.0f) h += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in single precision; this keeps the
    // upper bound exclusive.
    if (h >= 360.0f) h -= 360.0f;
    return h;
}

}  // namespace

float vectorToHeading(cpVect v) {
    return headingOf(-static_cast<float>(v.y), static_cast<float>(v.x));
}

float vectorToAngle(cpVect v) {
    return headingOf(static_cast<float>(v.y), static_cast<float>(v.x));
}

cpVect rotateVector(cpVect v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float x = static_cast<float>(v.x);
    const float y = static_cast<float>(v.y);
    return cpv(x * c - y * s, x * s + y * c);
}

// The signed turn from a to b. Directions of 170 and -170 degrees give -340 degrees' worth of
// radians, not 20, so callers that need the shortest turn must wrap it.
double angleBetweenVectors(cpVect a, cpVect b) {
    return std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
}

// Half the screen is divided by the scale to get world units, while the margins are multiplied by
// it. With width 480, scale 0.5 and margin 20 the bound is 480 + 10 + 10 = 500 either side of the
// centre. Without a scale layer the scale is 1.
bool isOnScreen(cpVect point, float marginX, float marginY) {
    const float sx = scaleLayer ? scaleLayer->getScaleX() : 1.0f;
    const float sy = scaleLayer ? scaleLayer->getScaleY() : 1.0f;
    const double boundX = screenSize.width / 2 / sx + marginX * sx + 10;
    const double boundY = screenSize.height / 2 / sy + marginY * sy + 10;
    return std::fabs(point.x - centerPoint.x) <= boundX && std::fabs(point.y - centerPoint.y) <= boundY;
}

eng::Color3B hsvToColor(float hue, float saturation, float value) {
    // Clamping comes before the cast, since converting an out-of-range float to an integer is
    // undefined.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); };
    if (saturation == 0.0f) return {byte(value), byte(value), byte(value)};
    // The hue circle is cut into six sectors of 60 degrees; i is the sector and f the position
    // within it. Hue 90, saturation 1, value 200 gives i = 1, f = 0.5, p = 0, q = 100, so the
    // colour is (100, 200, 0).
    const float h = hue / 60.0f;
    const int i = static_cast<int>(std::floor(h));
    const float f = h - static_cast<float>(i);
    const float p = (1 - saturation) * value;
    const float q = (1 - saturation * f) * value;
    const float t = (1 - saturation * (1 - f)) * value;
    switch (i) {
        case 0:
            return {byte(value), byte(t), byte(p)};
        case 1:
            return {byte(q), byte(value), byte(p)};
        case 2:
            return {byte(p), byte(value), byte(t)};
        case 3:
            return {byte(p), byte(q), byte(value)};
        case 4:
            return {byte(t), byte(p), byte(value)};
        default:
            return {byte(value), byte(p), byte(q)};
    }
}

// One channel stays full while the other moves: 0.25 gives red 0.5 with green 1, and 0.75 gives
// red 1 with green 0.5.
eng::Color4F pingColor(float x) {
    return {std::clamp(2 * x, 0.0f, 1.0f), std::clamp(2 * (1 - x), 0.0f, 1.0f), 0.0f, 1.0f};
}

std::string compressString(const std::string& text, int level) {
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK)
        throw std::runtime_error("deflateInit failed while compressing.");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    std::string out;
    std::vector<char> window(kZlibWindow);
    int ret;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(window.data());
        stream.avail_out = static_cast<uInt>(window.size());
        ret = deflate(&stream, Z_FINISH);
        // total_out counts everything written so far, so its excess over out.size() is what this
        // pass put into the window.
        if (out.size() < stream.total_out) out.append(window.data(), stream.total_out - out.size());
    } while (ret == Z_OK);
    // The message is built before deflateEnd, and the throw comes after it, so a failure doesn't
    // leak the stream's memory.
    const std::string failure = ret == Z_STREAM_END ? "" : zlibFailure("compression", ret, stream);
    deflateEnd(&stream);
    if (!failure.empty()) throw std::runtime_error(failure);
    return out;
}

// Mirrors compressString. Input that ends early makes inflate stop without reaching Z_STREAM_END,
// so it throws instead of returning part of the text.
std::string decompressString(const std::string& bytes) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw std::runtime_error("inflateInit failed while decompressing.");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    std::vector<char> window(kZlibWindow);
    int ret;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(window.data());
        stream.avail_out = static_cast<uInt>(window.size());
        ret = inflate(&stream, 0);
        if (out.size() < stream.total_out) out.append(window.data(), stream.total_out - out.size());
    } while (ret == Z_OK);
    const std::string failure = ret == Z_STREAM_END ? "" : zlibFailure("decompression", ret, stream);
    inflateEnd(&stream);
    if (!failure.empty()) throw std::runtime_error(failure);
    return out;
}

void updateBodyVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    // Body user data is always the owning node (or null); the owner may supply its own rules.
    const auto* node = static_cast<const eng::Node*>(cpBodyGetUserData(body));
    // A null node, or one that isn't a BodyVelocityOwner, makes the cast null, and the body then
    // follows the passed gravity and damping.
    updateBodyVelocity(body, dynamic_cast<const BodyVelocityOwner*>(node), gravity, damping, dt);
}

void updateBodyVelocity(cpBody* body, const BodyVelocityOwner* owner, cpVect gravity, cpFloat damping,
                        cpFloat dt) {
    // Infinite limits leave the clamps below without effect for bodies that have no owner.
    cpFloat velocityLimit = INFINITY;
    cpFloat angularLimit = INFINITY;
    if (owner) {
        // The owner's values replace the passed ones rather than adding to them.
        gravity = owner->getBodyGravity();
        damping = owner->dampingOver(dt);
        velocityLimit = owner->getBodyVelocityLimit();
        angularLimit = owner->getBodyAngularVelocityLimit();
    }
    // As the library's own update, but clamped and without clearing force and
    // torque. The inverse mass and moment are stored as 1/m and 1/i.
    const cpFloat inverseMass = 1.0f / cpBodyGetMass(body);
    const cpFloat inverseMoment = 1.0f / cpBodyGetMoment(body);
    // New velocity is v * damping + (gravity + force / mass) * dt. With v = 10, damping 0.9,
    // gravity -100, no force and dt 0.1 that is 9 - 10 = -1.
    const cpVect velocity =
        cpvclamp(cpvadd(cpvmult(cpBodyGetVelocity(body), damping),
                        cpvmult(cpvadd(gravity, cpvmult(cpBodyGetForce(body), inverseMass)), dt)),
                 velocityLimit);
    const cpFloat angular =
        cpfclamp(cpBodyGetAngularVelocity(body) * damping + cpBodyGetTorque(body) * inverseMoment * dt,
                 -angularLimit, angularLimit);
    physics_internals::setVelocityInStep(body, velocity, angular);
}
