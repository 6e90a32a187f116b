#pragma once
// Changes the pitch of 16-bit PCM by resampling (linear interpolation): pitch
// 2 plays twice as fast and an octave up. The mixer has no per-voice pitch,
// so pitched effects play from resampled copies.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class PcmResampler {
  public:
    // data holds interleaved signed 16-bit frames of `channels` samples.
    static std::vector<uint8_t> resampleS16(const uint8_t* data, size_t bytes, int channels, float pitch);
};

}  // namespace eng
