#pragma once
// Writes RGBA pixels as a PNG file quickly: frames and test pictures are
// written often, so the rows go through the cheapest filter that still packs
// well and the fastest compression, at some cost in file size.
#include <string>

struct SDL_Surface;

namespace eng {

class PngWriter {
  public:
    // False when the surface is not SDL_PIXELFORMAT_RGBA32 or the file cannot be written.
    static bool write(const SDL_Surface* rgba, const std::string& path);
};

}  // namespace eng
