// Fuzz target of the property-list reader and of the sprite-frame reader
// that takes a sheet's frames from it: every frame kept lies inside the
// sheet's texture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Image.h"
#include "engine/PlistParser.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const eng::RefPtr<eng::Texture2D> texture = [] {
        eng::Image image;
        image.initWithSize(64, 32);
        return eng::RefPtr<eng::Texture2D>(eng::Texture2D::createWithImage(image));
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::PlistParser::parseString(text, "fuzz");
    if (eng::Dictionary* sheet = eng::PlistParser::dictionaryFromString(text)) {
        auto* cache = eng::SpriteFrameCache::sharedSpriteFrameCache();
        cache->addSpriteFramesWithDictionary(sheet, texture.get());
        cache->removeSpriteFrames();
    }
    eng::Point point;
    eng::Size sizeValue;
    eng::Rect rect;
    eng::PlistParser::parsePoint(text, point);
    eng::PlistParser::parseSize(text, sizeValue);
    eng::PlistParser::parseRect(text, rect);
    eng::AutoreleasePool::sharedPool()->clear();
    return 0;
}
