// SDL2 drawing back end: batching, device copies of textures, render targets.
#include "engine/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace eng {

namespace {

constexpr const char* kTag = "SdlRenderer";

SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

uint8_t toByte(float v) {
    return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->surface_) {
        logMessage(LogLevel::Error, kTag, "cannot create surface: %s", SDL_GetError());
        return nullptr;
    }
    if (!r->createDevice()) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logMessage(LogLevel::Error, kTag, "no video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_SHOWN);
    if (!r->window_) {
        logMessage(LogLevel::Error, kTag, "cannot open window: %s", SDL_GetError());
        return nullptr;
    }
    if (!r->createDevice()) return nullptr;
    return r;
}

bool SdlRenderer::createDevice() {
    if (surface_) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        logMessage(LogLevel::Error, kTag, "cannot create renderer: %s", SDL_GetError());
        return false;
    }
    screenHeight_ = static_cast<float>(getHeight());
    return true;
}

SdlRenderer::~SdlRenderer() {
    // The device frees its textures; the textures only forget them.
    for (auto& [texture, copy] : copies_) texture->forgetDeviceTexture();
    copies_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlRenderer::recreateDevice(bool keepRenderTargets) {
    flush();
    std::vector<std::pair<RefPtr<Texture2D>, Image>> kept;
    if (keepRenderTargets) {
        for (auto& [texture, copy] : copies_) {
            if (texture->isRenderTarget()) kept.emplace_back(texture, Image());
        }
        for (auto& [texture, pixels] : kept) pixels = readTexturePixels(texture.get());
    }
    batchTexture_ = nullptr;
    targets_.clear();
    for (auto& [texture, copy] : copies_) texture->forgetDeviceTexture();
    copies_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (!createDevice()) return false;
    for (auto& [texture, pixels] : kept) {
        SDL_Texture* device = pixels.isValid() ? deviceTexture(texture.get()) : nullptr;
        if (device)
            SDL_UpdateTexture(device, nullptr, pixels.getSurface()->pixels, pixels.getSurface()->pitch);
    }
    return true;
}

void SdlRenderer::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        logMessage(LogLevel::Warn, kTag, "render device lost; recreating");
        recreateDevice(false);
    }
}

int SdlRenderer::getWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::getHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::setViewTransform(float scaleX, float scaleY, const Point& viewportOrigin) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    viewportOrigin_ = viewportOrigin;
}

void SdlRenderer::applyView() {
    if (!followGLView_ || !GLView::hasSharedGLView()) return;
    const GLView* view = GLView::sharedGLView();
    scaleX_ = view->getScaleX();
    scaleY_ = view->getScaleY();
    viewportOrigin_ = view->getViewPortRect().origin;
}

void SdlRenderer::beginFrame() {
    if (!renderer_) return;
    applyView();
    screenHeight_ = static_cast<float>(getHeight());
    drawCalls_ = 0;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    targets_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    flush();
    SDL_RenderPresent(renderer_);
}

SDL_FPoint SdlRenderer::toPixels(const Point& p) const {
    if (!targets_.empty()) {
        const float s = targets_.back().scale;
        return {p.x * s, p.y * s};
    }
    return {viewportOrigin_.x + p.x * scaleX_, screenHeight_ - (viewportOrigin_.y + p.y * scaleY_)};
}

SDL_Texture* SdlRenderer::deviceTexture(Texture2D* texture) {
    if (!texture || !renderer_) return nullptr;
    auto it = copies_.find(texture);
    if (it != copies_.end() && it->second.version == texture->getVersion()) return it->second.texture;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* device = it != copies_.end() ? it->second.texture : nullptr;
    if (device) {
        int dw = 0, dh = 0;
        SDL_QueryTexture(device, nullptr, nullptr, &dw, &dh);
        if (dw != w || dh != h || texture->isRenderTarget()) {
            SDL_DestroyTexture(device);
            device = nullptr;
        }
    }
    if (!device) {
        device = SDL_CreateTexture(
            renderer_, SDL_PIXELFORMAT_RGBA32,
            texture->isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
        if (!device) {
            logMessage(LogLevel::Error, kTag, "cannot create a %dx%d texture: %s", w, h, SDL_GetError());
            if (it != copies_.end()) copies_.erase(it);
            texture->forgetDeviceTexture();
            return nullptr;
        }
        if (texture->isRenderTarget()) {
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, device);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            SDL_SetRenderTarget(renderer_, previous);
        }
    }
    if (SDL_Surface* pixels = texture->getSurface())
        SDL_UpdateTexture(device, nullptr, pixels->pixels, pixels->pitch);
    copies_[texture] = {device, texture->getVersion()};
    texture->setDeviceTexture(this, device);
    return device;
}

void SdlRenderer::textureDestroyed(Texture2D* texture) {
    auto it = copies_.find(texture);
    if (it == copies_.end()) return;
    if (batchTexture_ == texture) {
        flush();
        batchTexture_ = nullptr;
    }
    SDL_DestroyTexture(it->second.texture);
    copies_.erase(it);
}

void SdlRenderer::flush() {
    if (batchIndices_.empty() || !renderer_) {
        batchVertices_.clear();
        batchIndices_.clear();
        return;
    }
    SDL_Texture* device = nullptr;
    if (batchTexture_) {
        device = deviceTexture(batchTexture_);
        if (device) {
            SDL_SetTextureBlendMode(device, sdlBlend(batchBlend_));
            SDL_SetTextureScaleMode(
                device, batchTexture_->isAntiAliased() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        }
    }
    if (batchTexture_ && !device) {
        batchVertices_.clear();
        batchIndices_.clear();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchBlend_));
    SDL_RenderGeometry(renderer_, device, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    ++drawCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                                const int* indices, size_t indexCount, BlendMode blend) {
    if (!renderer_ || vertexCount == 0 || indexCount < 3) return;
    if (texture && texture == (targets_.empty() ? nullptr : targets_.back().texture)) {
        logMessage(LogLevel::Warn, kTag, "a render texture cannot draw into itself; skipped");
        return;
    }
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    const int base = static_cast<int>(batchVertices_.size());
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        batchVertices_.push_back(
            {toPixels(v.pos), {v.color.r, v.color.g, v.color.b, v.color.a}, {v.tex.x, v.tex.y}});
    }
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const int n = static_cast<int>(vertexCount);
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        batchIndices_.push_back(base + a);
        batchIndices_.push_back(base + b);
        batchIndices_.push_back(base + c);
    }
}

void SdlRenderer::drawLines(const Point* points, size_t count, const Color4B& color, bool closed) {
    if (!renderer_ || count < 2) return;
    flush();
    std::vector<SDL_FPoint> pixels;
    pixels.reserve(count + 1);
    for (size_t i = 0; i < count; ++i) pixels.push_back(toPixels(points[i]));
    if (closed) pixels.push_back(pixels.front());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(renderer_, pixels.data(), static_cast<int>(pixels.size()));
}

void SdlRenderer::drawPoints(const Point* points, size_t count, const Color4B& color) {
    if (!renderer_ || count == 0) return;
    flush();
    std::vector<SDL_FPoint> pixels;
    pixels.reserve(count);
    for (size_t i = 0; i < count; ++i) pixels.push_back(toPixels(points[i]));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawPointsF(renderer_, pixels.data(), static_cast<int>(pixels.size()));
}

bool SdlRenderer::pushRenderTarget(Texture2D* target) {
    if (!renderer_ || !target || !target->isRenderTarget()) return false;
    flush();
    SDL_Texture* device = deviceTexture(target);
    if (!device || SDL_SetRenderTarget(renderer_, device) != 0) {
        logMessage(LogLevel::Error, kTag, "cannot draw into a render texture: %s", SDL_GetError());
        return false;
    }
    targets_.push_back({target, Texture2D::contentScaleFactor(), target->getPixelsHigh()});
    return true;
}

void SdlRenderer::pushClipRect(const Rect& designRect) {
    if (!renderer_) return;
    flush();
    const SDL_FPoint a = toPixels({designRect.getMinX(), designRect.getMinY()});
    const SDL_FPoint b = toPixels({designRect.getMaxX(), designRect.getMaxY()});
    SDL_Rect clip;
    clip.x = static_cast<int>(std::floor(std::min(a.x, b.x)));
    clip.y = static_cast<int>(std::floor(std::min(a.y, b.y)));
    clip.w = std::max(0, static_cast<int>(std::ceil(std::max(a.x, b.x))) - clip.x);
    clip.h = std::max(0, static_cast<int>(std::ceil(std::max(a.y, b.y))) - clip.y);
    if (!clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clips_.back(), &clip, &both)) both = {clip.x, clip.y, 0, 0};
        clip = both;
    }
    clips_.push_back(clip);
    // An empty rectangle would mean "no clipping" to SDL: clip to one pixel off-screen instead.
    SDL_Rect applied = clip.w > 0 && clip.h > 0 ? clip : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &applied);
}

void SdlRenderer::popClipRect() {
    if (!renderer_ || clips_.empty()) return;
    flush();
    clips_.pop_back();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_Rect clip = clips_.back();
        if (clip.w <= 0 || clip.h <= 0) clip = {-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
}

void SdlRenderer::popRenderTarget() {
    if (!renderer_ || targets_.empty()) return;
    flush();
    targets_.pop_back();
    SDL_Texture* previous = targets_.empty() ? nullptr : deviceTexture(targets_.back().texture);
    SDL_SetRenderTarget(renderer_, previous);
}

void SdlRenderer::clearRenderTarget(Texture2D* target, const Color4F& color) {
    if (!renderer_ || !target || !target->isRenderTarget()) return;
    flush();
    SDL_Texture* device = deviceTexture(target);
    if (!device) return;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, device);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
}

Image SdlRenderer::readCurrentTarget(int width, int height) {
    Image image;
    if (!image.initWithSize(width, height)) return image;
    SDL_Surface* s = image.getSurface();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        logMessage(LogLevel::Error, kTag, "cannot read pixels: %s", SDL_GetError());
        return Image();
    }
    return image;
}

Image SdlRenderer::readPixels() {
    if (!renderer_) return Image();
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    Image image = readCurrentTarget(getWidth(), getHeight());
    SDL_SetRenderTarget(renderer_, previous);
    return image;
}

Image SdlRenderer::readTexturePixels(Texture2D* target) {
    if (!renderer_ || !target || !target->isRenderTarget()) return Image();
    flush();
    SDL_Texture* device = deviceTexture(target);
    if (!device) return Image();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, device);
    Image image = readCurrentTarget(target->getPixelsWide(), target->getPixelsHigh());
    SDL_SetRenderTarget(renderer_, previous);
    return image;
}

bool SdlRenderer::readRenderTarget(Texture2D* target, Image& out) {
    out = readTexturePixels(target);
    return out.isValid();
}

Color4B SdlRenderer::readPixel(int x, int y) {
    if (!renderer_ || x < 0 || y < 0 || x >= getWidth() || y >= getHeight()) return {0, 0, 0, 0};
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    uint8_t p[4] = {0, 0, 0, 0};
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, p, 4);
    SDL_SetRenderTarget(renderer_, previous);
    return {p[0], p[1], p[2], p[3]};
}

bool SdlRenderer::saveFrameAsPng(const std::string& path) {
    Image image = readPixels();
    return image.isValid() && image.saveToFile(path);
}

}  // namespace eng
