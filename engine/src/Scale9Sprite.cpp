// Nine-slice drawing.
#include "engine/Scale9Sprite.h"

#include <algorithm>

#include "engine/QuadBuilder.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

// Returns null for a null frame, so the create functions can pass on a failed lookup unchecked.
Scale9Sprite* make(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    if (!s->init(frame, capInsets)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(file);
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    // The whole texture serves as one frame.
    return make(SpriteFrame::create(texture, Rect(0, 0, size.width, size.height)), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return make(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return make(SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name), capInsets);
}

Scale9Sprite::Scale9Sprite() {
    Node::setAnchorPoint(Point(0.5f, 0.5f));
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    frame_ = frame;
    capInsets_ = capInsets;
    // The sprite starts at the picture's own size; stretching begins once the content size is
    // changed.
    setContentSize(frame->getRect().size);
    return true;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!renderer || !frame_) return;
    const Size original = frame_->getRect().size;
    if (original.width <= 0 || original.height <= 0 || contentSize_.width <= 0 || contentSize_.height <= 0)
        return;

    // The insets rect is the stretchable middle, measured from the picture's top left, and the
    // caps are what remains around it.
    float left = capInsets_.origin.x, top = capInsets_.origin.y;
    float right = original.width - capInsets_.origin.x - capInsets_.size.width;
    float bottom = original.height - capInsets_.origin.y - capInsets_.size.height;
    // A default rect means no insets were given, so the picture is cut into equal thirds.
    if (capInsets_ == Rect()) {
        left = right = original.width / 3;
        top = bottom = original.height / 3;
    }
    // Left and top are clamped first and the opposite caps get what is left, so two caps never
    // exceed the picture and the middle is never negative.
    left = std::clamp(left, 0.0f, original.width);
    right = std::clamp(right, 0.0f, original.width - left);
    top = std::clamp(top, 0.0f, original.height);
    bottom = std::clamp(bottom, 0.0f, original.height - top);

    // Caps on screen: their own size, shrunk together when the box is smaller.
    const float hFit = left + right > contentSize_.width ? contentSize_.width / (left + right) : 1.0f;
    // Same rule as for the width: caps of 20 and 20 in a box of 30 shrink by 0.75 to 15 each,
    // leaving no middle.
    const float vFit = top + bottom > contentSize_.height ? contentSize_.height / (top + bottom) : 1.0f;
    const float xs[4] = {0, left * hFit, contentSize_.width - right * hFit, contentSize_.width};
    const float ys[4] = {0, bottom * vFit, contentSize_.height - top * vFit, contentSize_.height};
    // Slice edges in the picture, x from the left and y from the top.
    const float srcX[4] = {0, left, original.width - right, original.width};
    // Runs downwards because row 0 is the bottom row on screen while the picture is measured from
    // its top. A height of 30 with caps of 10 gives 30, 20, 10, 0, so row 0 reads from 20 to 30.
    const float srcTop[4] = {original.height, original.height - bottom, top, 0};

    const Color4B color{color_.r, color_.g, color_.b, opacity};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Slices without area on screen are skipped, such as the middle when the caps fill the
            // box.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            const Rect part(srcX[col], srcTop[row + 1], srcX[col + 1] - srcX[col],
                            srcTop[row] - srcTop[row + 1]);
            Point uv[4];
            // subRect finds the slice inside the frame's region, then texCoords turns its corners;
            // both need the same rotated flag.
            QuadBuilder::texCoords(frame_->getTexture(),
                                   QuadBuilder::subRect(frame_->getRect(), frame_->isRotated(), part),
                                   frame_->isRotated(), uv);
            Vertex quad[4];
            QuadBuilder::build(nodeToWorld,
                               Rect(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]), uv,
                               color, quad);
            renderer->drawQuad(frame_->getTexture(), quad, blend_);
        }
    }
}

}  // namespace eng
