// Image decoding and PNG writing through SDL2_image.
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "PngWriter.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace eng {

namespace {
constexpr const char* kTag = "Image";

uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

uint32_t littleEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

bool startsWith(const std::vector<unsigned char>& data, std::string_view mark) {
    return data.size() >= mark.size() &&
           std::equal(mark.begin(), mark.end(), data.begin(),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// The frame header of a JPEG: markers are walked by their lengths up to the
// first start-of-frame.
bool jpegSize(const std::vector<unsigned char>& data, uint32_t& width, uint32_t& height) {
    size_t at = 2;
    while (at + 4 <= data.size()) {
        if (data[at] != 0xFF) return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const size_t length = bigEndian(&data[at + 2], 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > data.size()) return false;
            height = bigEndian(&data[at + 5], 2);
            width = bigEndian(&data[at + 7], 2);
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// A GIF's logical screen and its first frame: the decoder makes a surface
// of the frame's size, which may exceed the screen's.
bool gifSize(const std::vector<unsigned char>& data, uint32_t& width, uint32_t& height) {
    if (data.size() < 13) return false;
    width = littleEndian(&data[6], 2);
    height = littleEndian(&data[8], 2);
    size_t at = 13;
    if (data[10] & 0x80) at += 3u * (2u << (data[10] & 0x07));
    while (at < data.size()) {
        if (data[at] == 0x2C) {
            if (at + 9 > data.size()) return false;
            width = std::max(width, littleEndian(&data[at + 5], 2));
            height = std::max(height, littleEndian(&data[at + 7], 2));
            return true;
        }
        if (data[at] != 0x21 || at + 2 >= data.size()) return false;
        // An extension: its label, then sub-blocks up to an empty one.
        at += 2;
        while (at < data.size() && data[at] != 0) at += 1 + data[at];
        ++at;
    }
    return false;
}

}  // namespace

bool Image::readHeaderSize(const std::vector<unsigned char>& data, int& width, int& height) {
    uint32_t w = 0;
    uint32_t h = 0;
    if (startsWith(data, "\x89PNG\r\n\x1a\n")) {
        // The first chunk is IHDR: width and height lead it.
        if (data.size() < 24 || !std::equal(data.begin() + 12, data.begin() + 16, "IHDR")) return false;
        w = bigEndian(&data[16], 4);
        h = bigEndian(&data[20], 4);
    } else if (startsWith(data, "\xFF\xD8")) {
        if (!jpegSize(data, w, h)) return false;
    } else if (startsWith(data, "GIF87a") || startsWith(data, "GIF89a")) {
        if (!gifSize(data, w, h)) return false;
    } else if (startsWith(data, "BM")) {
        if (data.size() < 26) return false;
        const uint32_t header = littleEndian(&data[14], 4);
        if (header == 12) {
            w = littleEndian(&data[18], 2);
            h = littleEndian(&data[20], 2);
        } else {
            // Signed sizes; a negative height stores the rows top-down.
            w = static_cast<uint32_t>(
                std::abs(static_cast<int64_t>(static_cast<int32_t>(littleEndian(&data[18], 4)))));
            h = static_cast<uint32_t>(
                std::abs(static_cast<int64_t>(static_cast<int32_t>(littleEndian(&data[22], 4)))));
        }
    } else {
        return false;
    }
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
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
    // Decoding allocates what the header claims: a forged size costs
    // gigabytes before the load fails.
    int width = 0;
    int height = 0;
    if (!readHeaderSize(data, width, height)) {
        logMessage(LogLevel::Error, kTag, "unknown image format or cut header: %s", nameForLog.c_str());
        return false;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        logMessage(LogLevel::Error, kTag, "image %s claims %d x %d pixels; the limit is %d a side",
                   nameForLog.c_str(), width, height, kMaxSide);
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        logMessage(LogLevel::Error, kTag, "cannot decode image %s: %s", nameForLog.c_str(), IMG_GetError());
        return false;
    }
    if (decoded->w > kMaxSide || decoded->h > kMaxSide) {
        // A format whose frames may outgrow the size its header claims.
        logMessage(LogLevel::Error, kTag, "image %s decoded to %d x %d pixels; the limit is %d a side",
                   nameForLog.c_str(), decoded->w, decoded->h, kMaxSide);
        SDL_FreeSurface(decoded);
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
