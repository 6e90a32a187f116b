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

// Whether drawTriangle draws these the way SDL would: whole-pixel positions
// and one colour for the three corners.
bool drawable(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

// Draws the triangle inside `clip` (pixels, already within the target) with
// the texture's nearest texels, modulated by the corners' colour.
// `boxes`, when given, are the texture's (see AlphaBoxes).
void drawTriangle(const Pixels& target, const SDL_Rect& clip, const Pixels& texture, const SDL_Vertex& a,
                  const SDL_Vertex& b, const SDL_Vertex& c, BlendMode blend, AlphaBoxes* boxes = nullptr);

}  // namespace eng::soft
