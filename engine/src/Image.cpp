// Image decoding and PNG writing through SDL2_image.
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

#include "PngWriter.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace eng {

namespace {
constexpr const char* kTag = "Image";
}

Image::~Image() {
    if (surface_) SDL_FreeSurface(surface_);
}

Image::Image(Image&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

bool Image::initWithImageFile(const std::string& file) {
    auto* files = FileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        logMessage(LogLevel::Error, kTag, "image file not found: %s", file.c_str());
        return false;
    }
    const auto data = files->getFileData(path);
    if (data.empty()) {
        logMessage(LogLevel::Error, kTag, "image file empty or unreadable: %s", path.c_str());
        return false;
    }
    return initWithImageData(data, path);
}

bool Image::initWithImageData(const std::vector<unsigned char>& data, const std::string& nameForLog) {
    if (data.empty()) {
        logMessage(LogLevel::Error, kTag, "no image data: %s", nameForLog.c_str());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        logMessage(LogLevel::Error, kTag, "cannot decode image %s: %s", nameForLog.c_str(), IMG_GetError());
        return false;
    }
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(decoded)) {
        // Already in the one format images keep: no converted copy.
        SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE);
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = decoded;
        return true;
    }
    const bool ok = initWithSurface(decoded);
    SDL_FreeSurface(decoded);
    return ok;
}

bool Image::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, 0);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = s;
    return true;
}

bool Image::initWithSurface(const SDL_Surface* surface) {
    if (!surface) return false;
    SDL_Surface* converted =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) {
        logMessage(LogLevel::Error, kTag, "cannot convert image: %s", SDL_GetError());
        return false;
    }
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = converted;
    return true;
}

int Image::getWidth() const {
    return surface_ ? surface_->w : 0;
}
int Image::getHeight() const {
    return surface_ ? surface_->h : 0;
}

Color4B Image::getPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, const Color4B& c) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    auto* p = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fillRect(int x, int y, int w, int h, const Color4B& color) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) setPixel(i, j, color);
    }
}

bool Image::saveToFile(const std::string& path) const {
    if (!surface_) return false;
    if (!PngWriter::write(surface_, path)) {
        logMessage(LogLevel::Error, kTag, "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

SDL_Surface* Image::releaseSurface() {
    return std::exchange(surface_, nullptr);
}

}  // namespace eng
