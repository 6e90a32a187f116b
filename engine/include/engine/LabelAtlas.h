#pragma once
// Text from a char-map image: cells of itemWidth x itemHeight points laid in
// rows across the image, the first cell holding startChar. Each character
// moves the pen by the draw width (default itemWidth), which may be narrower
// than the cell. Characters without a cell are left out (their advance is
// kept). Content size = (characters x draw width, itemHeight); anchor (0, 0).
//
// The text is drawn as one quad of a texture of its own, laid out from the
// char map's cells (later characters over earlier ones) whenever the text or
// the advance changes, rather than as a quad per character every frame; an
// additive label, or one whose cells do not fall on whole pixels, draws a
// quad per character.
#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace eng {

class LabelAtlas : public Node {
  public:
    // nullptr when the image is missing or the cell size is zero.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                              unsigned int itemHeight, unsigned int startChar);
    static LabelAtlas* createWithTexture(const std::string& text, Texture2D* texture, unsigned int itemWidth,
                                         unsigned int itemHeight, unsigned int startChar);
    bool init(const std::string& text, Texture2D* texture, unsigned int itemWidth, unsigned int itemHeight,
              unsigned int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setDrawWidth(float advance);
    float getDrawWidth() const { return drawWidth_; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendAdditive(bool additive) {
        blend_ = additive ? BlendMode::Additive : BlendMode::Alpha;
        laidOut_ = false;
    }
    // Characters that have a cell in the image.
    size_t getDrawnCharacterCount() const;
    // How many times the text was laid out into its texture (tests).
    unsigned int getLayoutCount() const { return layoutCount_; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  private:
    // Cell index of a character, or -1.
    int cellOf(unsigned char c) const;
    void updateContentSize();
    // Lays the text out into text_'s texture; false when it must be drawn a quad per character.
    bool layOut();
    void drawPerCharacter(Renderer* renderer, const AffineTransform& nodeToWorld, const Color4B& color);

    std::string text_;
    RefPtr<Texture2D> texture_;
    float itemWidth_ = 0, itemHeight_ = 0;
    unsigned int startChar_ = 0;
    float drawWidth_ = 0;
    int columns_ = 0, rows_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    // The laid-out text, current while laidOut_; its width in points.
    RefPtr<Texture2D> laidOutTexture_;
    float laidOutWidth_ = 0;
    bool laidOut_ = false;
    unsigned int layoutCount_ = 0;
};

}  // namespace eng
