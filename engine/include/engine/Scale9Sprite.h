#pragma once
// A nine-slice picture: the corners keep their size, the edges stretch along
// one axis and the centre along both when the preferred size changes. Cap
// insets are in points inside the picture, origin at its top-left corner
// (x, y = left and top caps; width, height = the stretched middle). A zero
// rectangle means thirds. When the preferred size is smaller than the two
// caps together, the caps shrink to fit.
#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"

namespace eng {

class Scale9Sprite : public Node {
  public:
    // nullptr when the image or frame is missing.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    Scale9Sprite();
    bool init(SpriteFrame* frame, const Rect& capInsets);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The picture's own size.
    Size getOriginalSize() const { return frame_ ? frame_->getRect().size : Size(); }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
