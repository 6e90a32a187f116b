/*
 * Builds a resampled copy of a whole buffer, reading each output frame at a fractional input
 * position and blending the two frames around it.
 */
#include "PcmResampler.h"

#include <cmath>
#include <cstring>

namespace eng {

std::vector<uint8_t> PcmResampler::resampleS16(const uint8_t* data, size_t bytes, int channels, float pitch) {
    // Written as a negation so that a NaN pitch is refused as well.
    if (!data || channels <= 0 || !(pitch > 0)) return {};
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
    const size_t frames = bytes / frameBytes;
    if (frames == 0) return {};
    std::vector<int16_t> in(frames * channels);
    // Copied because the byte pointer may not be aligned for int16_t; an incomplete last frame is
    // dropped.
    std::memcpy(in.data(), data, frames * frameBytes);
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::floor(frames / pitch)));
    std::vector<int16_t> out(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        const double pos = i * static_cast<double>(pitch);
        const size_t a = std::min(frames - 1, static_cast<size_t>(pos));
        // Past the end, the last frame blends with itself. At pitch 1.5, output frame 1 reads
        // position 1.5: half of frame 1, half of frame 2.
        const size_t b = std::min(frames - 1, a + 1);
        const double f = pos - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            const double v = in[a * channels + c] * (1.0 - f) + in[b * channels + c] * f;
            out[i * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    std::vector<uint8_t> result(out.size() * sizeof(int16_t));
    std::memcpy(result.data(), out.data(), result.size());
    return result;
}

}  // namespace eng
