#pragma once
// A textured rectangle node. The texture rectangle is in points; the content
// size is the frame's untrimmed size, the trimmed picture sits at its offset
// inside it. Tint (setColor) multiplies the texels, opacity their alpha;
// flips and negative scales mirror. Default anchor (0.5, 0.5).
#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace eng {

class Sprite : public Node {
  public:
    // An empty sprite (no texture, draws nothing).
    static Sprite* create();
    // nullptr (and a log line) when the image cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // nullptr when no frame of that name is cached.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Keeps the rectangle; a null texture draws nothing.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // Rectangle in points; the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Texture, rectangle, rotation, offset and untrimmed size of the frame.
    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // Where the trimmed picture's lower-left corner sits in the content box.
    const Point& getOffsetPosition() const { return offsetPosition_; }

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    void setBlendAdditive(bool additive) { blend_ = additive ? BlendMode::Additive : BlendMode::Alpha; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;
    // The four corners as they would be drawn (bottom-left, bottom-right,
    // top-left, top-right) with the given transform and opacity.
    void buildQuad(const AffineTransform& nodeToWorld, uint8_t opacity, Vertex out[4]) const;

  protected:
    void updateOffsetPosition();

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rectRotated_ = false;
    Point unflippedOffset_;  // frame offset in points
    Point offsetPosition_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
