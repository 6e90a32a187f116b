#pragma once
// Decoded RGBA pixels (8 bits a channel, straight alpha), row 0 at the top.
// Loads PNG, JPEG, GIF and BMP through SDL2_image, writes PNG. Owns its SDL
// surface. The size a file's header claims is checked before any decoding:
// a side beyond the texture limit is refused, and so is a file whose size
// cannot be read from its header.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Surface;

namespace eng {

class Image {
  public:
    Image() = default;
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    // The largest side of a texture.
    static constexpr int kMaxSide = 4096;

    // The width and height the file's header claims; false when the format
    // is none of the above or the header is cut short.
    static bool readHeaderSize(const std::vector<unsigned char>& data, int& width, int& height);

    // The file is found through FileUtils. False with a log line on failure.
    bool initWithImageFile(const std::string& file);
    bool initWithImageData(const std::vector<unsigned char>& data, const std::string& nameForLog = "");
    // Transparent black pixels.
    bool initWithSize(int width, int height);
    // Takes a converted copy of the surface (any pixel format).
    bool initWithSurface(const SDL_Surface* surface);

    bool isValid() const { return surface_ != nullptr; }
    int getWidth() const;
    int getHeight() const;
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);
    void fillRect(int x, int y, int w, int h, const Color4B& color);
    bool saveToFile(const std::string& path) const;
    // Surface in SDL_PIXELFORMAT_RGBA32; null when not loaded.
    SDL_Surface* getSurface() const { return surface_; }
    // Hands the surface over to the caller, who frees it.
    SDL_Surface* releaseSurface();

  private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace eng
