// Render textures through the director's renderer.
#include "engine/RenderTexture.h"

#include <SDL.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace eng {

namespace {

// Checks that a director exists before asking for it, so without one the result is null and
// callers skip their work.
Renderer* currentRenderer() {
    return Director::hasSharedDirector() ? Director::sharedDirector()->getRenderer() : nullptr;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (!rt->init(width, height)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        logMessage(LogLevel::Error, "RenderTexture", "bad size %dx%d", width, height);
        return false;
    }
    const float scale = Texture2D::contentScaleFactor();
    // Converts the size to whole pixels, rounding to nearest: a width of 101 at scale 1.5 makes
    // 152 pixels.
    texture_ = Texture2D::createRenderTarget(static_cast<int>(std::lround(width * scale)),
                                             static_cast<int>(std::lround(height * scale)));
    if (!texture_) return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    // The target's rows are stored bottom first, so the sprite has to flip them to show upright.
    sprite_->setFlipY(true);
    return true;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Between begin and end this uses the renderer begin kept. If its push failed that is null,
    // and clearing does nothing.
    if (Renderer* renderer = drawing_ ? activeRenderer_ : currentRenderer()) {
        renderer->clearRenderTarget(texture_.get(), Color4F{r, g, b, a});
    }
}

void RenderTexture::begin() {
    // A second begin before end is ignored, so one end closes the drawing.
    if (drawing_) return;
    activeRenderer_ = currentRenderer();
    drawing_ = true;
    // Null here records that nothing was pushed, which makes visitNode draw nothing and end pop
    // nothing. drawing_ stays true, so end is still needed.
    if (activeRenderer_ && !activeRenderer_->pushRenderTarget(texture_.get())) activeRenderer_ = nullptr;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::visitNode(Node* node) {
    if (node && drawing_ && activeRenderer_) node->visit(activeRenderer_);
}

void RenderTexture::end() {
    if (!drawing_) return;
    if (activeRenderer_) activeRenderer_->popRenderTarget();
    activeRenderer_ = nullptr;
    drawing_ = false;
}

Image RenderTexture::newImage() const {
    Image stored;
    Renderer* renderer = currentRenderer();
    if (!renderer || !renderer->readRenderTarget(texture_.get(), stored)) return Image();
    // Rows are kept bottom first; turn them upright.
    Image upright;
    if (!upright.initWithSize(stored.getWidth(), stored.getHeight())) return Image();
    SDL_Surface* from = stored.getSurface();
    SDL_Surface* to = upright.getSurface();
    for (int y = 0; y < from->h; ++y) {
        // Row 0 of a 3-row image goes to row 2. Each row is copied separately because the two
        // surfaces may have different pitches.
        SDL_memcpy(static_cast<uint8_t*>(to->pixels) + (from->h - 1 - y) * to->pitch,
                   static_cast<const uint8_t*>(from->pixels) + y * from->pitch,
                   static_cast<size_t>(from->w) * 4);
    }
    return upright;
}

bool RenderTexture::saveToFile(const std::string& path) const {
    const Image image = newImage();
    if (!image.isValid()) {
        logMessage(LogLevel::Error, "RenderTexture", "nothing to save to %s", path.c_str());
        return false;
    }
    return image.saveToFile(path);
}

void RenderTexture::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    // While the texture is the current target it must not also be drawn from.
    if (!renderer || drawing_) return;
    const AffineTransform world = nodeToWorld.concat(sprite_->nodeToParentTransform());
    // Opacities multiply as fractions of 255: 128 with 128 gives 64.
    sprite_->draw(renderer, world, static_cast<uint8_t>(opacity * sprite_->getOpacity() / 255));
}

}  // namespace eng
