#pragma once
// The constants that pack angles, speeds, stick lengths and pings into the
// bytes of game messages, and their inverses.
#include <cmath>
#include <cstdint>

namespace protocol {

inline constexpr float angle2uShort = 182.04167f;
inline constexpr float uShort2Angle = 0.0054932479f;
inline constexpr float angle2Char = 0.70833331f;
inline constexpr float char2Angle = 1.4117647f;
inline constexpr float rad2Char = 40.584541f;
inline constexpr float char2Rad = 0.024639919f;
inline constexpr float ping2Char = 0.51f;
inline constexpr float char2Ping = 1.960785f;
inline constexpr double speed2Char = 0.51;
inline constexpr double char2Speed = 1.96078;

// Truncated toward zero and kept to its low 32 bits, as every packed field is
// before its low 8 or 16 bits are stored; values beyond any range give 0.
inline int32_t truncated(double value) {
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return 0;
    return static_cast<int32_t>(value);
}

// An aim in degrees as the unsigned 16-bit field: negative values give 0.
inline int32_t packAimU16(float degrees) {
    const int32_t packed = truncated(static_cast<double>(degrees * angle2uShort));
    return packed < 0 ? 0 : packed;
}

// A ping in ms, limited to 500, as its byte.
inline int32_t packPing(double ms) {
    return truncated(static_cast<float>(std::fmin(ms, 500.0)) * ping2Char);
}

}  // namespace protocol
