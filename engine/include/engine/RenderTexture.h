#pragma once
// An off-screen picture to draw nodes into. Between begin() and end() the
// director's renderer draws into the texture; design point (x, y) lands on
// texture pixel (x, y) x content scale counted from the first row, so the
// texture holds the picture upside down and getSprite() shows it flipped
// back. Nodes drawn with a y scale of -1 give an upright texture for use in
// other sprites. Without a renderer (headless) drawing does nothing and the
// texture stays transparent.
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace eng {

class RenderTexture : public Node {
  public:
    // Size in points; nullptr for a non-positive size.
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);

    // Clears to the colour (components 0..1) at once.
    void clear(float r, float g, float b, float a);
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws a node (its own transform from the texture's origin); between begin and end.
    void visitNode(Node* node);
    void end();
    bool isDrawing() const { return drawing_; }

    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    // Upright pixels; an invalid image without a renderer.
    Image newImage() const;
    bool saveToFile(const std::string& path) const;

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  private:
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    Renderer* activeRenderer_ = nullptr;
    bool drawing_ = false;
};

}  // namespace eng
