#pragma once
// Textured triangles drawn straight into 32-bit pixels the way SDL's software
// renderer rasterises them (vertices on whole pixels, pixel centres, the
// top-left rule, the nearest texel, SDL's modulation and blend arithmetic),
// with a tight loop per row: SDL's own path tests, converts and blends every
// pixel of the triangle's box through its generic code, which made rotated
// sprites (blast smoke, spinning shrapnel) the bulk of a busy frame.
#include <SDL.h>

#include <cstdint>

#include "engine/Renderer.h"

namespace eng::soft {

// Rows of 4-byte pixels, R, G, B, A in memory order (SDL_PIXELFORMAT_RGBA32).
struct Pixels {
    uint8_t* data = nullptr;
    int pitch = 0;
    int wide = 0;
    int high = 0;
};

// Whether drawTriangle draws these the way SDL would: whole-pixel positions
// and one colour for the three corners.
bool drawable(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

// Draws the triangle inside `clip` (pixels, already within the target) with
// the texture's nearest texels, modulated by the corners' colour.
void drawTriangle(const Pixels& target, const SDL_Rect& clip, const Pixels& texture, const SDL_Vertex& a,
                  const SDL_Vertex& b, const SDL_Vertex& c, BlendMode blend);

}  // namespace eng::soft
