#pragma once
// A named picture in a texture: its rectangle (points, as drawn, i.e. before
// any rotation in the sheet), whether the sheet stores it turned 90 degrees
// clockwise, the offset of the trimmed picture from the centre of the
// untrimmed one, and the untrimmed size.
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace eng {

class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);
    // As above with everything in pixels (sheet files).
    static SpriteFrame* createWithPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                         const Point& offsetInPixels, const Size& originalSizeInPixels);

    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
              const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    Rect getRectInPixels() const;
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

  private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

}  // namespace eng
