#pragma once
// Textured triangles drawn straight into 32-bit pixels the way SDL's software
// renderer rasterises them (vertices on whole pixels, pixel centres, the
// top-left rule, the nearest texel, SDL's modulation and blend arithmetic),
// with a tight loop per row: SDL's own path tests, converts and blends every
// pixel of the triangle's box through its generic code, which made rotated
// sprites (blast smoke, spinning shrapnel) the bulk of a busy frame.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/Renderer.h"

namespace eng::soft {

// Rows of 4-byte pixels, R, G, B, A in memory order (SDL_PIXELFORMAT_RGBA32).
struct Pixels {
    uint8_t* data = nullptr;
    int pitch = 0;
    int wide = 0;
    int high = 0;
};

// The box of texels with any alpha inside rectangles of textures, kept per
// rectangle: a blended triangle draws only the pixels whose texels fall in
// it, the others would change nothing (a smoke puff's clear rim is half its
// square). To be forgotten whenever a texture's pixels change or go.
class AlphaBoxes {
  public:
    struct Box {
        int64_t u0, v0, u1, v1;  // u1 < u0: no texel with alpha
    };
    // The box within [s0, s1] x [t0, t1], texels on the texture.
    Box of(const Pixels& texture, int64_t s0, int64_t t0, int64_t s1, int64_t t1);
    void forget() { boxes_.clear(); }

  private:
    struct Key {
        const uint8_t* data;
        int64_t s0, t0, s1, t1;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, Box, KeyHash> boxes_;
};

// Whether the triangle is drawn here the way SDL would: whole-pixel positions
// and one colour for the three corners.
bool drawable(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

// A triangle made ready to draw: its edges, texel corners and the box of
// pixels it may touch. Its rows are drawn independently of each other, so
// bands of them can be drawn apart (and on other threads) to the same pixels.
struct Triangle {
    int64_t s[3], t[3];  // texel corners
    int64_t area;
    // Edge i's value at pixel (x, y) is base[i] + x * dx[i] + y * dy[i]; inside
    // while value + bias[i] >= 0.
    int64_t base[3], dx[3], dy[3], bias[3];
    SDL_Rect box;  // within the clip
    Pixels texture;
    SDL_Color colour;
    BlendMode blend;
    bool hasAlpha;
    AlphaBoxes::Box alpha;  // when hasAlpha: only texels in it change pixels
};

// Readies the triangle for drawing inside `clip` (pixels, already within the
// target); false when it would draw nothing. `boxes`, when given, are the
// texture's (see AlphaBoxes) and are looked up here, not while drawing.
bool prepareTriangle(const SDL_Rect& clip, const Pixels& texture, const SDL_Vertex& a, const SDL_Vertex& b,
                     const SDL_Vertex& c, BlendMode blend, AlphaBoxes* boxes, Triangle& out);

// Draws the triangle's rows in [rowFrom, rowTo) with the texture's nearest
// texels, modulated by the corners' colour.
void fillTriangle(const Pixels& target, const Triangle& triangle, int rowFrom, int rowTo);

}  // namespace eng::soft
