/*
 * Blends a rectangle of RGBA texels onto pixels row by row, using one of two arithmetics.
 * blendCopy cuts the rectangle to the clip, then hands each row to the 256ths loop when the colour
 * is all 255 and to the 255ths loop otherwise. The probe runs the same copies through SDL's
 * software renderer and through blendCopy and compares the bytes, so a caller can ask
 * blendCopyMatchesSdl whether the two agree here.
 */
#include "SoftCopies.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "SoftBlend.h"

namespace eng::soft {

namespace {

// The blitter SDL takes for an unmodulated blend: a clear texel leaves the
// pixel, an opaque one replaces it, the rest mix in 256ths, each product
// rounded down (the alpha as if its texel were 255).
void blendRow(uint8_t* d, const uint8_t* s, int count) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLane = _mm_set_epi16(0, 0, 0, 0, -1, 0, 0, 0);
#endif
    for (; count > 0; --count, d += 4, s += 4) {
        const unsigned a = s[3];
        if (a == 0) continue;
        if (a == 255) {
            std::memcpy(d, s, 4);
            continue;
        }
        const unsigned keep = 255 - a;
#if defined(__SSE2__)
        int32_t texel = 0, pixel = 0;
        std::memcpy(&texel, s, 4);
        std::memcpy(&pixel, d, 4);
        // OR-ing 255 into the fourth lane replaces the texel's alpha with 255, so that lane blends
        // like a colour channel of full strength.
        const __m128i source = _mm_or_si128(_mm_unpacklo_epi8(_mm_cvtsi32_si128(texel), zero),
                                            _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
        const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(pixel), zero);
        // Products reach at most 255 * 255, which fits an unsigned 16-bit lane, hence the logical
        // shift. With texel 200, alpha 128 and pixel 100: 200 * 128 >> 8 = 100, 100 * 127 >> 8 =
        // 49, giving 149.
        const __m128i out = _mm_add_epi16(
            _mm_srli_epi16(_mm_mullo_epi16(source, _mm_set1_epi16(static_cast<short>(a))), 8),
            _mm_srli_epi16(_mm_mullo_epi16(under, _mm_set1_epi16(static_cast<short>(keep))), 8));
        pixel = _mm_cvtsi128_si32(_mm_packus_epi16(out, zero));
        std::memcpy(d, &pixel, 4);
#else
        d[0] = static_cast<uint8_t>((s[0] * a >> 8) + (d[0] * keep >> 8));
        d[1] = static_cast<uint8_t>((s[1] * a >> 8) + (d[1] * keep >> 8));
        d[2] = static_cast<uint8_t>((s[2] * a >> 8) + (d[2] * keep >> 8));
        // For alphas 1 to 254 the first term is a - 1, so an opaque pixel ends at 253 and not 255:
        // with a = 128, 127 + 126.
        d[3] = static_cast<uint8_t>((255 * a >> 8) + (d[3] * keep >> 8));
#endif
    }
}

// The one for a modulated blend: colour, then alpha, then premultiplied
// alpha, in 255ths rounded down.
void blendRowModulated(uint8_t* d, const uint8_t* s, int count, const SDL_Color& c) {
#if defined(__SSE2__)
    // An unmodulated channel is modulated by 255, which keeps it.
    const __m128i modulation = modulationLanes(c.r, c.g, c.b, c.a);
    for (; count > 0; --count, d += 4, s += 4) blendModulated(d, s, modulation);
#else
    // Skipping a modulation by 255 changes nothing, as x * 255 / 255 is x.
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255, faded = c.a != 255;
    for (; count > 0; --count, d += 4, s += 4) {
        unsigned r = s[0], g = s[1], b = s[2], a = s[3];
        if (tinted) {
            r = r * c.r / 255;
            g = g * c.g / 255;
            b = b * c.b / 255;
        }
        // Alpha is modulated before the colours are multiplied by it, and each step rounds down by
        // itself, so merging or reordering them changes bytes. Alpha 128 faded by 190 gives 95;
        // red 200 then becomes 74, and over a pixel of 100 the result is 74 + 62 = 136.
        if (faded) a = a * c.a / 255;
        if (a < 255) {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
        }
        const unsigned keep = 255 - a;
        d[0] = static_cast<uint8_t>(r + keep * d[0] / 255);
        d[1] = static_cast<uint8_t>(g + keep * d[1] / 255);
        d[2] = static_cast<uint8_t>(b + keep * d[2] / 255);
        d[3] = static_cast<uint8_t>(a + keep * d[3] / 255);
    }
#endif
}

// Texels and pixels that meet every alpha with varied colours.
uint8_t probeTexel(int x, int y, int channel) {
    // Even rows run down from 255 and odd rows up from 0, so the 253 columns copied still cover
    // every alpha between them.
    if (channel == 3) return static_cast<uint8_t>(y % 2 ? x : 255 - x);
    return static_cast<uint8_t>(x * (3 + 2 * channel) + y * 57 + channel * 29);
}

uint8_t probePixel(int x, int y, int channel) {
    return static_cast<uint8_t>(x * 5 + y * 83 + channel * 71 + 17);
}

bool probe() {
    constexpr int kWide = 256, kHigh = 4;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                        SDL_TEXTUREACCESS_STREAMING, kWide, kHigh)
                                    : nullptr;
    void* texels = nullptr;
    int pitch = 0;
    // A failed step leaves this false, which skips the drawing but still reaches the clean-up
    // below.
    bool same = texture && SDL_LockTexture(texture, nullptr, &texels, &pitch) == 0;
    if (same) {
        for (int y = 0; y < kHigh; ++y)
            for (int x = 0; x < kWide; ++x)
                for (int c = 0; c < 4; ++c)
                    static_cast<uint8_t*>(texels)[y * pitch + x * 4 + c] = probeTexel(x, y, c);
        SDL_UnlockTexture(texture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // The first colour takes the unmodulated row loop; the others take the modulated one with a
    // tint, a fade and both.
    const SDL_Color colours[] = {
        {255, 255, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 190}, {17, 0, 240, 77}};
    std::vector<uint8_t> ours(static_cast<size_t>(kWide) * kHigh * 4);
    for (const SDL_Color& colour : colours) {
        if (!same) break;
        auto* pixels = static_cast<uint8_t*>(surface->pixels);
        // Both images start afresh for each colour, so one round's result never feeds the next.
        for (int y = 0; y < kHigh; ++y)
            for (int x = 0; x < kWide; ++x)
                for (int c = 0; c < 4; ++c) {
                    pixels[y * surface->pitch + x * 4 + c] = probePixel(x, y, c);
                    ours[(y * kWide + x) * 4 + c] = probePixel(x, y, c);
                }
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
        // Off the first column and short of the last: SDL's wide loops
        // meet a start and an end that are not whole groups.
        const SDL_Rect from{0, 0, kWide - 3, kHigh}, to{1, 0, kWide - 3, kHigh};
        same = SDL_RenderCopy(renderer, texture, &from, &to) == 0;
        // SDL may hold render commands back; the surface can be compared only once they have run.
        SDL_RenderFlush(renderer);
        const Pixels target{ours.data(), kWide * 4, kWide, kHigh};
        const Pixels source{static_cast<uint8_t*>(texels), pitch, kWide - 3, kHigh};
        blendCopy(target, {0, 0, kWide, kHigh}, 1, 0, source, colour);
        // Whole rows are compared, so a write into the untouched columns 0, 254 or 255 also counts
        // as a mismatch. Rows go one at a time because the surface's pitch may exceed 256 * 4.
        for (int y = 0; same && y < kHigh; ++y)
            same = std::memcmp(pixels + y * surface->pitch, ours.data() + y * kWide * 4, kWide * 4) == 0;
    }
    // The texture goes before its renderer, which would otherwise destroy it too, and the surface
    // last, since the renderer draws into it.
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return same;
}

}  // namespace

void blendCopy(const Pixels& target, const SDL_Rect& clip, int x, int y, const Pixels& source,
               const SDL_Color& colour) {
    // Half-open ranges: x = -5 with 20 texels and a clip starting at 0 gives x0 = 0 and x1 = 15,
    // and each row then starts at texel 5.
    const int x0 = std::max(x, clip.x), x1 = std::min(x + source.wide, clip.x + clip.w);
    const int y0 = std::max(y, clip.y), y1 = std::min(y + source.high, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    // The two loops round differently, so the choice shows: texel 255 at alpha 128 over 0 gives
    // 127 in 256ths but 128 in 255ths.
    const bool modulated = colour.r != 255 || colour.g != 255 || colour.b != 255 || colour.a != 255;
    for (int row = y0; row < y1; ++row) {
        uint8_t* d = target.data + static_cast<size_t>(row) * target.pitch + static_cast<size_t>(x0) * 4;
        const uint8_t* s =
            source.data + static_cast<size_t>(row - y) * source.pitch + static_cast<size_t>(x0 - x) * 4;
        if (modulated)
            blendRowModulated(d, s, x1 - x0, colour);
        else
            blendRow(d, s, x1 - x0);
    }
}

bool blendCopyMatchesSdl() {
    // The first call pays for the probe; later calls, from any thread, get the stored answer.
    static const bool matches = probe();
    return matches;
}

}  // namespace eng::soft
