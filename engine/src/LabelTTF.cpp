// TrueType labels: line breaking, alignment and rendering to a texture.
#include "engine/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "FontCache.h"
#include "engine/FileUtils.h"

namespace eng {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length of the UTF-8 sequence starting with this byte (1 for stray bytes).
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Breaks a word wider than the box between characters.
void breakLongWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<std::string>& lines,
                   std::string& current) {
    for (size_t i = 0; i < word.size();) {
        const size_t n = std::min(utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
        const std::string candidate = current + word.substr(i, n);
        if (!current.empty() && textWidth(font, candidate) > maxWidth) {
            lines.push_back(current);
            current = word.substr(i, n);
        } else {
            current = candidate;
        }
        i += n;
    }
}

std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string current;
            size_t i = 0;
            while (i <= paragraph.size()) {
                const size_t space = paragraph.find(' ', i);
                const std::string word =
                    paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
                const std::string candidate = current.empty() ? word : current + " " + word;
                if (textWidth(font, candidate) <= maxWidth) {
                    current = candidate;
                } else if (!current.empty() && textWidth(font, word) <= maxWidth) {
                    lines.push_back(current);
                    current = word;
                } else {
                    if (!current.empty()) current += " ";
                    breakLongWord(font, word, maxWidth, lines, current);
                }
                if (space == std::string::npos) break;
                i = space + 1;
            }
            lines.push_back(current);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

bool containsBold(const std::string& name) {
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower.find("bold") != std::string::npos;
}

}  // namespace

LabelTTF* LabelTTF::create() {
    return createObject<LabelTTF>();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::init() {
    return initWithString("", "Arial", 12);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Sprite::init();
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    render();
    return true;
}

std::string LabelTTF::fontPathFor(const std::string& fontName) {
    if (fontName.size() > 4 && fontName.compare(fontName.size() - 4, 4, ".ttf") == 0) {
        const std::string found = FileUtils::sharedFileUtils()->fullPathForFilename(fontName);
        if (!found.empty()) return found;
    }
    return std::string(kFontFolder) + (containsBold(fontName) ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    render();
}

void LabelTTF::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    render();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == vAlignment_) return;
    vAlignment_ = alignment;
    render();
}

void LabelTTF::render() {
    ++renderCount_;
    const float scale = Texture2D::contentScaleFactor();
    TTF_Font* font =
        FontCache::shared().font(fontPathFor(fontName_), static_cast<int>(std::lround(fontSize_ * scale)));
    const int boxW = static_cast<int>(std::lround(dimensions_.width * scale));
    const int boxH = static_cast<int>(std::lround(dimensions_.height * scale));
    if (!font || text_.empty()) {
        texture_.reset();
        setTextureRect(Rect(0, 0, dimensions_.width, dimensions_.height));
        return;
    }
    const std::vector<std::string> lines = layoutLines(font, text_, boxW);
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, textWidth(font, line));
    const int textH = lineSkip * static_cast<int>(lines.size());
    const int surfaceW = boxW > 0 ? boxW : std::max(1, widest);
    const int surfaceH = boxH > 0 ? boxH : std::max(1, textH);

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, surfaceW, surfaceH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        texture_.reset();
        return;
    }
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int y = 0;
    if (vAlignment_ == TextVAlignment::Center) y = (surfaceH - textH) / 2;
    if (vAlignment_ == TextVAlignment::Bottom) y = surfaceH - textH;
    for (const auto& line : lines) {
        if (!line.empty()) {
            if (SDL_Surface* rendered =
                    TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                int x = 0;
                if (hAlignment_ == TextHAlignment::Center) x = (surfaceW - rendered->w) / 2;
                if (hAlignment_ == TextHAlignment::Right) x = surfaceW - rendered->w;
                SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
                SDL_Rect to{x, y, rendered->w, rendered->h};
                SDL_BlitSurface(rendered, nullptr, canvas, &to);
                SDL_FreeSurface(rendered);
            }
        }
        y += lineSkip;
    }
    auto* texture = new Texture2D();
    texture->initWithSurface(canvas);
    texture_ = texture;
    RefCounting::release(texture);
    const Size size = texture->getContentSize();
    setTextureRect(Rect(0, 0, size.width, size.height));
}

}  // namespace eng
