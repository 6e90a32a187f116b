// Sprite frames: a texture region with trim information.
#include "engine/SpriteFrame.h"

namespace eng {

// A frame that is neither trimmed nor turned: zero offset, and an original size equal to the
// rectangle's.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return createObject<SpriteFrame>(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
    return createObject<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

// Divides sheet pixels by the content scale factor; at factor 2 a width of 64 becomes 32.
// Rectangle, offset and original size need the same factor, because Sprite combines them when it
// places the quad.
SpriteFrame* SpriteFrame::createWithPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                           const Point& offsetInPixels, const Size& originalSizeInPixels) {
    const float s = Texture2D::contentScaleFactor();
    const Rect rect(rectInPixels.origin.x / s, rectInPixels.origin.y / s, rectInPixels.size.width / s,
                    rectInPixels.size.height / s);
    return create(texture, rect, rotated, offsetInPixels * (1.0f / s),
                  Size(originalSizeInPixels.width / s, originalSizeInPixels.height / s));
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                       const Size& originalSize) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

// The reverse of createWithPixels. It uses the factor in force now, so it gives back the original
// pixels only while that factor is unchanged.
Rect SpriteFrame::getRectInPixels() const {
    const float s = Texture2D::contentScaleFactor();
    return {rect_.origin.x * s, rect_.origin.y * s, rect_.size.width * s, rect_.size.height * s};
}

}  // namespace eng
