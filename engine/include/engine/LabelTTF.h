#pragma once
// Text drawn with a TrueType font through SDL2_ttf into a texture. The text
// is rendered white and tinted by the colour, so only a change of text, font,
// size, box or alignment renders again. Font size is in points (rendered at
// size x content scale pixels). With a box (dimensions), lines wrap at word
// boundaries to its width and align inside it; text past its height is cut.
//
// Font names "Arial-BoldMT", "Arial", "Avenir", "Helvetica" and any unknown
// name map to DejaVu Sans; names with "Bold" to DejaVu Sans Bold; a ".ttf"
// name found through FileUtils is used as it is.
#include <string>

#include "engine/Sprite.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class LabelTTF : public Sprite {
  public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Center,
                        TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // How many times the text was rendered (tests).
    unsigned int getRenderCount() const { return renderCount_; }
    // The font file a name maps to.
    static std::string fontPathFor(const std::string& fontName);

  private:
    void render();

    std::string text_;
    std::string fontName_ = "Arial";
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    unsigned int renderCount_ = 0;
};

}  // namespace eng
