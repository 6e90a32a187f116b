// Sprite construction, frames and drawing.
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/QuadBuilder.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace eng {

Sprite* Sprite::create() {
    return createObject<Sprite>();
}

// A failed init deletes the object directly, before it has entered the autorelease pool, and the
// caller gets null. The other factories that take arguments follow the same pattern.
Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    if (!s->initWithFile(file)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    if (!s->initWithFile(file, rect)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    if (!s->initWithTexture(texture)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    if (!s->initWithTexture(texture, rect, rotated)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (!s->initWithSpriteFrame(frame)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new Sprite();
    if (!s->initWithSpriteFrameName(name)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite::Sprite() {
    Node::setAnchorPoint(Point(0.5f, 0.5f));
}

Sprite::~Sprite() = default;

// Leaves a sprite with no texture and an empty rectangle, which draw() skips.
bool Sprite::init() {
    texture_.reset();
    setTextureRect(Rect());
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    texture_ = texture;
    // Clears the trim offset an earlier frame may have left: setTextureRect keeps that offset and
    // would shift the new image by it.
    unflippedOffset_ = {};
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    // An unknown name is logged by the cache and comes back as null, so the init fails and the
    // factory returns null.
    return initWithSpriteFrame(SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

// Swaps the image alone. Rectangle, content size and offset stay, so they have to fit the new
// texture too.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

// rect.size is the trimmed size in upright orientation, even when rotated is true; untrimmedSize
// becomes the content size. The content size has to be set before updateOffsetPosition, which
// reads it.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    // Has to be stored before the setTextureRect call, which works out the final offset from it.
    unflippedOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares texture and rectangle only; rotation, offset and original size are not looked at.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

// Centres the trimmed rectangle in the content size and shifts it by the trim offset, mirrored for
// each flip. With content width 100, rectangle width 60 and offset 5, x is 5 + 20 = 25, or -5 + 20
// = 15 when flipped. It starts from unflippedOffset_ each time, so repeated flips do not add up.
void Sprite::updateOffsetPosition() {
    Point relative = unflippedOffset_;
    if (flipX_) relative.x = -relative.x;
    if (flipY_) relative.y = -relative.y;
    offsetPosition_ = {relative.x + (contentSize_.width - rect_.size.width) / 2,
                       relative.y + (contentSize_.height - rect_.size.height) / 2};
}

void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
    updateOffsetPosition();
}

void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
    updateOffsetPosition();
}

void Sprite::buildQuad(const AffineTransform& nodeToWorld, uint8_t opacity, Vertex out[4]) const {
    Point uv[4];
    QuadBuilder::texCoords(texture_.get(), rect_, rectRotated_, uv);
    // Flipping here swaps texture coordinates only; the place of the quad was already mirrored
    // through offsetPosition_.
    if (flipX_) QuadBuilder::flipX(uv);
    if (flipY_) QuadBuilder::flipY(uv);
    // Sized by the trimmed rectangle, not the content size, so the border cut away in the sheet
    // costs no drawing.
    const Rect local(offsetPosition_.x, offsetPosition_.y, rect_.size.width, rect_.size.height);
    QuadBuilder::build(nodeToWorld, local, uv, Color4B{color_.r, color_.g, color_.b, opacity}, out);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!renderer || !texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Vertex quad[4];
    buildQuad(nodeToWorld, opacity, quad);
    renderer->drawQuad(texture_.get(), quad, blend_);
}

}  // namespace eng
