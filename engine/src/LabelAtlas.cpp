// Char-map labels.
#include "engine/LabelAtlas.h"

#include "engine/Log.h"
#include "engine/QuadBuilder.h"
#include "engine/TextureCache.h"

namespace eng {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               unsigned int itemWidth, unsigned int itemHeight, unsigned int startChar) {
    return createWithTexture(text, TextureCache::sharedTextureCache()->addImage(charMapFile), itemWidth,
                             itemHeight, startChar);
}

LabelAtlas* LabelAtlas::createWithTexture(const std::string& text, Texture2D* texture, unsigned int itemWidth,
                                          unsigned int itemHeight, unsigned int startChar) {
    auto* label = new LabelAtlas();
    if (!label->init(text, texture, itemWidth, itemHeight, startChar)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelAtlas::init(const std::string& text, Texture2D* texture, unsigned int itemWidth,
                      unsigned int itemHeight, unsigned int startChar) {
    if (!texture || itemWidth == 0 || itemHeight == 0) {
        if (texture) logMessage(LogLevel::Error, "LabelAtlas", "zero cell size");
        return false;
    }
    texture_ = texture;
    itemWidth_ = static_cast<float>(itemWidth);
    itemHeight_ = static_cast<float>(itemHeight);
    startChar_ = startChar;
    drawWidth_ = itemWidth_;
    const Size size = texture->getContentSize();
    columns_ = static_cast<int>(size.width / itemWidth_);
    rows_ = static_cast<int>(size.height / itemHeight_);
    text_ = text;
    updateContentSize();
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    updateContentSize();
}

void LabelAtlas::setDrawWidth(float advance) {
    drawWidth_ = advance;
    updateContentSize();
}

void LabelAtlas::updateContentSize() {
    setContentSize(Size(static_cast<float>(text_.size()) * drawWidth_, itemHeight_));
}

int LabelAtlas::cellOf(unsigned char c) const {
    if (c < startChar_) return -1;
    const int index = static_cast<int>(c - startChar_);
    return index < columns_ * rows_ ? index : -1;
}

size_t LabelAtlas::getDrawnCharacterCount() const {
    size_t n = 0;
    for (unsigned char c : text_) n += cellOf(c) >= 0 ? 1 : 0;
    return n;
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!renderer || !texture_) return;
    const Color4B color{color_.r, color_.g, color_.b, opacity};
    for (size_t i = 0; i < text_.size(); ++i) {
        const int cell = cellOf(static_cast<unsigned char>(text_[i]));
        if (cell < 0) continue;
        const Rect source((cell % columns_) * itemWidth_, (cell / columns_) * itemHeight_, itemWidth_,
                          itemHeight_);
        Point uv[4];
        QuadBuilder::texCoords(texture_.get(), source, false, uv);
        Vertex quad[4];
        QuadBuilder::build(nodeToWorld, Rect(static_cast<float>(i) * drawWidth_, 0, itemWidth_, itemHeight_),
                           uv, color, quad);
        renderer->drawQuad(texture_.get(), quad, blend_);
    }
}

}  // namespace eng
