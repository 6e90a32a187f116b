#pragma once
// Blended rectangle copies straight into 32-bit pixels, byte for byte as
// SDL's software renderer blends a texture copied at its size: SDL's own
// path sets up a blit for every copy, which cost more than the blending on
// a busy frame's HUD and sprites.
#include <SDL.h>

#include "SoftTriangles.h"

namespace eng::soft {

// Blends the whole of `source` onto `target` with its top-left corner at
// (x, y), cut to `clip` (pixels, within the target), modulated by `colour`,
// as SDL_RenderCopy with SDL_BLENDMODE_BLEND does.
void blendCopy(const Pixels& target, const SDL_Rect& clip, int x, int y, const Pixels& source,
               const SDL_Color& colour);

// Whether blendCopy gives what this SDL gives here. SDL picks its blitter by
// build and processor, and their rounding differs; tried once on a probe.
bool blendCopyMatchesSdl();

}  // namespace eng::soft
