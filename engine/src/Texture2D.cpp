// Texture pixels in memory and the hand-off of device copies.
#include "engine/Texture2D.h"

#include <SDL.h>

#include "engine/Director.h"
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
    ++version_;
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
