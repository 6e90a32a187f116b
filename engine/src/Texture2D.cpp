// Texture pixels in memory and the hand-off of device copies.
#include "engine/Texture2D.h"

#include <SDL.h>
#include <png.h>

#include <cstring>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Renderer.h"

namespace eng {

Texture2D::~Texture2D() {
    dropDeviceTexture();
    if (surface_) SDL_FreeSurface(surface_);
}

bool Texture2D::initWithImage(const Image& image) {
    if (!image.isValid()) return false;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(image.getSurface(), SDL_PIXELFORMAT_RGBA32, 0);
    return copy && initWithSurface(copy);
}

bool Texture2D::initWithSurface(SDL_Surface* surface) {
    if (!surface) return false;
    replacePixels(surface);
    return true;
}

bool Texture2D::initAsRenderTarget(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
    renderTarget_ = true;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    return true;
}

bool Texture2D::initWithFileOfSize(const std::string& path, int pixelsWide, int pixelsHigh) {
    if (path.empty() || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    filePath_ = path;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    ++version_;
    return true;
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    auto* t = new Texture2D();
    if (!t->initWithImage(image)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createRenderTarget(int pixelsWide, int pixelsHigh) {
    auto* t = new Texture2D();
    if (!t->initAsRenderTarget(pixelsWide, pixelsHigh)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

void Texture2D::replacePixels(SDL_Surface* surface) {
    if (!surface) return;
    if (surface_ && surface_ != surface) SDL_FreeSurface(surface_);
    surface_ = surface;
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    pixelsWide_ = surface->w;
    pixelsHigh_ = surface->h;
    renderTarget_ = false;
    undecodable_ = false;
    ++version_;
    findOpaqueBlocks();
}

void Texture2D::findOpaqueBlocks() {
    if (!surface_ || SDL_MUSTLOCK(surface_)) {
        findOpaqueBlocks(nullptr, 0);
        return;
    }
    findOpaqueBlocks(static_cast<const uint8_t*>(surface_->pixels), surface_->pitch);
}

void Texture2D::findOpaqueBlocks(const uint8_t* pixels, int pitch) {
    blocksWide_ = (pixelsWide_ + kOpaqueBlock - 1) / kOpaqueBlock;
    const int blocksHigh = (pixelsHigh_ + kOpaqueBlock - 1) / kOpaqueBlock;
    opaqueBlocks_.assign(static_cast<size_t>(blocksWide_) * blocksHigh, pixels != nullptr);
    if (!pixels) return;
    // RGBA32 keeps alpha in the fourth byte of every pixel.
    for (int y = 0; y < pixelsHigh_; ++y) {
        const auto* row = pixels + static_cast<size_t>(y) * pitch;
        const size_t blockRow = static_cast<size_t>(y / kOpaqueBlock) * blocksWide_;
        for (int x = 0; x < pixelsWide_; ++x)
            if (row[x * 4 + 3] != 255) opaqueBlocks_[blockRow + x / kOpaqueBlock] = false;
    }
}

bool Texture2D::isOpaque(int x, int y, int w, int h) const {
    if (renderTarget_ || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > pixelsWide_ || y + h > pixelsHigh_ ||
        opaqueBlocks_.empty())
        return false;
    for (int by = y / kOpaqueBlock; by <= (y + h - 1) / kOpaqueBlock; ++by)
        for (int bx = x / kOpaqueBlock; bx <= (x + w - 1) / kOpaqueBlock; ++bx)
            if (!opaqueBlocks_[static_cast<size_t>(by) * blocksWide_ + bx]) return false;
    return true;
}

SDL_Surface* Texture2D::loadSurface() {
    if (surface_ || renderTarget_ || filePath_.empty() || undecodable_) return surface_;
    Image image;
    if (!image.initWithImageFile(filePath_)) {
        undecodable_ = true;  // tried once, not on every frame
        return nullptr;
    }
    SDL_Surface* pixels = image.releaseSurface();
    if (pixels->w != pixelsWide_ || pixels->h != pixelsHigh_) {
        // The file changed under us: take it as new pixels.
        replacePixels(pixels);
        return surface_;
    }
    surface_ = pixels;
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    if (opaqueBlocks_.empty()) findOpaqueBlocks();  // first decoded here
    return surface_;
}

namespace {

// Whether libpng's simplified reader gives a file's pixels exactly as stored
// (and so as SDL_image gives them): eight bits a channel at most, and no
// chunk that would have it convert colours (gamma, colour space, profile).
bool readsAsStored(const std::vector<unsigned char>& data) {
    constexpr size_t kSignature = 8;
    if (data.size() < kSignature + 8 + 13 || data[kSignature + 8 + 8] > 8) return false;  // IHDR bit depth
    for (size_t at = kSignature; at + 8 <= data.size();) {
        const uint32_t length = (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
                                (uint32_t{data[at + 2]} << 8) | uint32_t{data[at + 3]};
        const std::string type(reinterpret_cast<const char*>(&data[at + 4]), 4);
        if (type == "IDAT" || type == "IEND") return true;
        if (type == "gAMA" || type == "cHRM" || type == "sRGB" || type == "iCCP") return false;
        if (length > data.size()) return false;
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

}  // namespace

bool Texture2D::decodeInto(uint8_t* pixels, int pitch) {
    if (surface_ || renderTarget_ || filePath_.empty() || undecodable_ || !pixels || pitch < pixelsWide_ * 4)
        return false;
    const std::vector<unsigned char> data = FileUtils::sharedFileUtils()->getFileData(filePath_);
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!readsAsStored(data) || !png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        png_image_free(&png);
        return false;
    }
    if (static_cast<int>(png.width) != pixelsWide_ || static_cast<int>(png.height) != pixelsHigh_) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_finish_read(&png, nullptr, pixels, pitch, nullptr)) {
        png_image_free(&png);
        return false;
    }
    if (opaqueBlocks_.empty()) findOpaqueBlocks(pixels, pitch);
    return true;
}

void Texture2D::pixelsUploaded() {
    if (!surface_ || filePath_.empty()) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

Size Texture2D::getContentSize() const {
    const float scale = contentScaleFactor();
    return {pixelsWide_ / scale, pixelsHigh_ / scale};
}

void Texture2D::setAntiAliased(bool on) {
    antiAliased_ = on;
}

void Texture2D::setDeviceTexture(Renderer* owner, void* handle) {
    if (deviceOwner_ && deviceOwner_ != owner) dropDeviceTexture();
    deviceOwner_ = owner;
    device_ = handle;
}

void Texture2D::forgetDeviceTexture() {
    deviceOwner_ = nullptr;
    device_ = nullptr;
}

void Texture2D::dropDeviceTexture() {
    if (deviceOwner_) deviceOwner_->textureDestroyed(this);
    forgetDeviceTexture();
}

float Texture2D::contentScaleFactor() {
    if (!Director::hasSharedDirector()) return 1.0f;
    const float scale = Director::sharedDirector()->getContentScaleFactor();
    return scale > 0 ? scale : 1.0f;
}

}  // namespace eng
