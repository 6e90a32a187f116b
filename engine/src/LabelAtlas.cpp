// Char-map labels.
#include "engine/LabelAtlas.h"

#include <SDL.h>

#include <cmath>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/QuadBuilder.h"
#include "engine/TextureCache.h"

namespace eng {

// If addImage yields no texture, init refuses it and the result is null.
LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               unsigned int itemWidth, unsigned int itemHeight, unsigned int startChar) {
    return createWithTexture(text, TextureCache::sharedTextureCache()->addImage(charMapFile), itemWidth,
                             itemHeight, startChar);
}

LabelAtlas* LabelAtlas::createWithTexture(const std::string& text, Texture2D* texture, unsigned int itemWidth,
                                          unsigned int itemHeight, unsigned int startChar) {
    auto* label = new LabelAtlas();
    if (!label->init(text, texture, itemWidth, itemHeight, startChar)) {
        // Deleted directly because autorelease has not been called yet; on success the caller gets
        // an autoreleased label and must retain it to keep it.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelAtlas::init(const std::string& text, Texture2D* texture, unsigned int itemWidth,
                      unsigned int itemHeight, unsigned int startChar) {
    // A missing texture fails silently here, while a zero cell size, which would be a divisor
    // below, is logged.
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
    // Partial cells at the edge are dropped: 100 points at 16 per cell give 6 columns.
    columns_ = static_cast<int>(size.width / itemWidth_);
    rows_ = static_cast<int>(size.height / itemHeight_);
    text_ = text;
    updateContentSize();
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    // Compared before the assignment, so setting the same text again keeps the laid-out texture.
    if (text != text_) laidOut_ = false;
    text_ = text;
    updateContentSize();
}

void LabelAtlas::setDrawWidth(float advance) {
    if (advance != drawWidth_) laidOut_ = false;
    drawWidth_ = advance;
    updateContentSize();
}

void LabelAtlas::updateContentSize() {
    // Counts bytes, so a multi-byte UTF-8 character takes several advances, and characters without
    // a cell still take one.
    setContentSize(Size(static_cast<float>(text_.size()) * drawWidth_, itemHeight_));
}

// Maps a byte to its cell, counted row by row, or -1 if the map has none. With startChar_ 48 and
// ten cells, '7' (55) gives 7 and 'A' (65) gives 17, which is out of range.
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

namespace {

// Straight-alpha "over": the same colour on screen as drawing the lower pixel,
// then the upper one, each blended.
void blendOver(const uint8_t* top, uint8_t* under) {
    const int ta = top[3];
    if (ta == 0) return;
    const int ua = under[3];
    if (ta == 255 || ua == 0) {
        for (int c = 0; c < 4; ++c) under[c] = top[c];
        return;
    }
    // Alphas in 255ths; out = ta + ua (1 - ta).
    const int outA = ta * 255 + ua * (255 - ta);
    for (int c = 0; c < 3; ++c)
        under[c] = static_cast<uint8_t>((top[c] * ta * 255 + under[c] * ua * (255 - ta) + outA / 2) / outA);
    under[3] = static_cast<uint8_t>((outA + 127) / 255);
}

}  // namespace

// Composes the whole text into one texture so that draw needs a single quad. False means the
// caller must draw character by character.
bool LabelAtlas::layOut() {
    if (laidOut_) return laidOutTexture_.get() != nullptr;
    // Set before the checks so that a failure is remembered as well, and not retried on every draw
    // until the text or advance changes.
    laidOut_ = true;
    laidOutTexture_ = nullptr;
    laidOutWidth_ = 0;
    // blendOver reproduces alpha blending only; overlapping characters would look different in
    // another mode.
    if (blend_ != BlendMode::Alpha || text_.empty()) return false;
    const float pointWidth = texture_->getContentSize().width;
    if (!(pointWidth > 0)) return false;
    // With 256 pixels across 128 points this is 2, so a 12-point cell is 24 pixels, while an
    // advance of 11.25 gives 22.5 and is turned down below.
    const float pixelsPerPoint = static_cast<float>(texture_->getPixelsWide()) / pointWidth;
    const float cellW = itemWidth_ * pixelsPerPoint, cellH = itemHeight_ * pixelsPerPoint;
    const float advance = drawWidth_ * pixelsPerPoint;
    // Cells off whole pixels would be placed other than where the quads put them.
    if (cellW != std::floor(cellW) || cellH != std::floor(cellH) || advance != std::floor(advance) ||
        advance < 0)
        return false;
    SDL_Surface* map = texture_->getSurface();
    if (!map) map = texture_->loadSurface();
    // The copy reads pixels directly as four bytes with alpha last, so another format or a surface
    // that needs locking is refused.
    if (!map || map->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(map)) return false;
    const int cw = static_cast<int>(cellW), ch = static_cast<int>(cellH), step = static_cast<int>(advance);
    // The last character needs its full cell, not just an advance: three characters with step 20
    // and cell 24 take 2 * 20 + 24 = 64. The text is not empty here, so size() - 1 cannot wrap.
    const int width = step * static_cast<int>(text_.size() - 1) + cw;
    Image image;
    if (!image.initWithSize(width, ch)) return false;
    SDL_Surface* out = image.getSurface();
    for (size_t i = 0; i < text_.size(); ++i) {
        const int cell = cellOf(static_cast<unsigned char>(text_[i]));
        if (cell < 0) continue;
        // With 16 columns, cell 17 is column 1 of row 1. columns_ is not zero here, as cellOf
        // would have returned -1.
        const int sx = (cell % columns_) * cw, sy = (cell / columns_) * ch;
        // Keeps the copy inside the surface if that is smaller than the grid implies.
        if (sx + cw > map->w || sy + ch > map->h) continue;
        const int dx = static_cast<int>(i) * step;
        for (int y = 0; y < ch; ++y) {
            const auto* from = static_cast<const uint8_t*>(map->pixels) + (sy + y) * map->pitch + sx * 4;
            auto* to = static_cast<uint8_t*>(out->pixels) + y * out->pitch + dx * 4;
            // Blended rather than copied, because an advance below the cell width makes neighbours
            // overlap; later characters go on top, as in drawPerCharacter.
            for (int x = 0; x < cw; ++x) blendOver(from + x * 4, to + x * 4);
        }
    }
    laidOutTexture_ = Texture2D::createWithImage(image);
    if (!laidOutTexture_) return false;
    laidOutTexture_->setAntiAliased(texture_->isAntiAliased());
    // Back to points, the unit in which draw builds its quad.
    laidOutWidth_ = static_cast<float>(width) / pixelsPerPoint;
    ++layoutCount_;
    return true;
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!renderer || !texture_) return;
    // Colour and opacity go into the vertices, not the laid-out texture, so changing them needs no
    // new layout.
    const Color4B color{color_.r, color_.g, color_.b, opacity};
    if (!layOut()) {
        drawPerCharacter(renderer, nodeToWorld, color);
        return;
    }
    const Rect whole(0, 0, laidOutWidth_, itemHeight_);
    Point uv[4];
    QuadBuilder::texCoords(laidOutTexture_.get(), whole, false, uv);
    Vertex quad[4];
    QuadBuilder::build(nodeToWorld, whole, uv, color, quad);
    renderer->drawQuad(laidOutTexture_.get(), quad, blend_);
}

void LabelAtlas::drawPerCharacter(Renderer* renderer, const AffineTransform& nodeToWorld,
                                  const Color4B& color) {
    for (size_t i = 0; i < text_.size(); ++i) {
        const int cell = cellOf(static_cast<unsigned char>(text_[i]));
        // A character without a cell leaves a gap, since positions follow the index i; layOut does
        // the same.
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
