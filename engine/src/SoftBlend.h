#pragma once
// One texel blended over one pixel with SDL's modulated arithmetic (colour
// and alpha modulation, alpha premultiplied, then the blend, each product
// rounded down in 255ths), in 16-bit SSE2 lanes. Shared by the rasteriser
// and the rectangle copies, which SDL blends the same way once modulated.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace eng::soft {

// x / 255 rounded down in each 16-bit lane, exact for x up to 255 * 255.
[[gnu::always_inline]] inline __m128i divide255(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}

// The corners' or the copy's colour (r, g, b, a) as lanes for blendModulated.
inline __m128i modulationLanes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return _mm_set_epi16(0, 0, 0, 0, a, b, g, r);
}

[[gnu::always_inline]] inline void blendModulated(uint8_t* d, const uint8_t* s, __m128i modulation) {
    const __m128i zero = _mm_setzero_si128();
    int32_t texel = 0, pixel = 0;
    std::memcpy(&texel, s, 4);
    std::memcpy(&pixel, d, 4);
    const __m128i source =
        divide255(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(texel), zero), modulation));
    // Premultiplied: red, green and blue times alpha, alpha times 255 (kept).
    const __m128i alpha = _mm_shufflelo_epi16(source, 0xFF);
    const __m128i alphaLane = _mm_set_epi16(0, 0, 0, 0, -1, 0, 0, 0);
    const __m128i factor =
        _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
    const __m128i premultiplied = divide255(_mm_mullo_epi16(source, factor));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(pixel), zero);
    // Each sum stays within a byte: a premultiplied channel is at most alpha.
    const __m128i out = _mm_add_epi16(premultiplied, divide255(_mm_mullo_epi16(under, keep)));
    pixel = _mm_cvtsi128_si32(_mm_packus_epi16(out, zero));
    std::memcpy(d, &pixel, 4);
}

}  // namespace eng::soft
#endif
