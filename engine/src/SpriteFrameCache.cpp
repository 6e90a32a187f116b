// Sprite-sheet loading (property-list formats 0 to 3) and frame lookup.
#include "engine/SpriteFrameCache.h"

#include <cmath>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistParser.h"
#include "engine/String.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

constexpr const char* kTag = "SpriteFrameCache";
SpriteFrameCache* gFrameCache = nullptr;

// Replaces the extension, or adds one if there is none. A dot counts only after the last slash:
// "ui/hero.plist" gives "ui/hero.png", and "a.b/hero" gives "a.b/hero.png".
std::string withPngExtension(const std::string& plist) {
    const auto dot = plist.rfind('.');
    const auto slash = plist.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

// Keeps the trailing slash, so that a file name can be appended directly.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

float number(const Dictionary* d, const char* key) {
    return static_cast<float>(PlistParser::numberValue(d->objectForKey(key)));
}

// One frame as the sheet describes it, in pixels. ok tells whether a rectangle was obtained;
// addFrames skips the entry if not.
struct FrameData {
    Rect rect;
    bool rotated = false;
    Point offset;
    Size sourceSize;
    bool ok = false;
};

// Reads one frame entry in the layout of the given format. In formats 1 to 3 only the rectangle is
// required: an unreadable offset becomes zero, and an unreadable source size becomes the size of
// the rectangle.
FrameData readFrame(const Dictionary* d, int format) {
    FrameData f;
    auto text = [d](const char* key) { return PlistParser::textValue(d->objectForKey(key)); };
    switch (format) {
        case 0:
            f.rect = {number(d, "x"), number(d, "y"), number(d, "width"), number(d, "height")};
            f.offset = {number(d, "offsetX"), number(d, "offsetY")};
            f.sourceSize = {number(d, "originalWidth"), number(d, "originalHeight")};
            // Older sheets give negative original sizes.
            f.sourceSize.width = std::abs(f.sourceSize.width);
            f.sourceSize.height = std::abs(f.sourceSize.height);
            f.ok = true;
            break;
        case 1:
        case 2:
            f.ok = PlistParser::parseRect(text("frame"), f.rect);
            if (!PlistParser::parsePoint(text("offset"), f.offset)) f.offset = {};
            if (!PlistParser::parseSize(text("sourceSize"), f.sourceSize)) f.sourceSize = f.rect.size;
            // Rotation is read for format 2 only; the key is ignored in format 1.
            f.rotated = format == 2 && PlistParser::boolValue(d->objectForKey("rotated"));
            break;
        case 3: {
            Size spriteSize;
            f.ok = PlistParser::parseRect(text("textureRect"), f.rect);
            // A readable spriteSize replaces the size from textureRect, which then supplies just
            // the origin. This has to come before the source size fallback, which copies
            // f.rect.size.
            if (PlistParser::parseSize(text("spriteSize"), spriteSize)) f.rect.size = spriteSize;
            if (!PlistParser::parsePoint(text("spriteOffset"), f.offset)) f.offset = {};
            if (!PlistParser::parseSize(text("spriteSourceSize"), f.sourceSize)) f.sourceSize = f.rect.size;
            f.rotated = PlistParser::boolValue(d->objectForKey("textureRotated"));
            break;
        }
        default:
            break;
    }
    // Covers format 0, which has no fallback of its own, and sizes that could be read but are zero
    // or negative.
    if (f.sourceSize.width <= 0 || f.sourceSize.height <= 0) f.sourceSize = f.rect.size;
    return f;
}

}  // namespace

// Created on first use, and anew on the first call after a purge. Pointers to the cache must not
// be kept across a purge.
SpriteFrameCache* SpriteFrameCache::sharedSpriteFrameCache() {
    if (!gFrameCache) gFrameCache = new SpriteFrameCache();
    return gFrameCache;
}

void SpriteFrameCache::purgeSharedSpriteFrameCache() {
    delete gFrameCache;
    gFrameCache = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // A sheet loaded before is not read again. To reread it, call removeSpriteFramesFromFile
    // first.
    if (loadedSheets_.count(plist)) return true;
    Dictionary* sheet = PlistParser::dictionaryFromFile(plist);
    if (!sheet) {
        logMessage(LogLevel::Error, kTag, "no frames from %s", plist.c_str());
        return false;
    }
    std::string textureName;
    if (auto* meta = sheet->objectAs<Dictionary>("metadata")) {
        textureName = PlistParser::textValue(meta->objectForKey("textureFileName"));
        // The name comes out of the sheet's data, so it is checked before any file is opened. A
        // refused name is treated like a missing one and falls back to the sheet's own name with
        // .png.
        if (!textureName.empty() && !FileUtils::isSafeDataName(textureName)) {
            logMessage(LogLevel::Warn, kTag, "%s: refusing texture name %s", plist.c_str(),
                       textureName.c_str());
            textureName.clear();
        }
    }
    if (textureName.empty()) textureName = withPngExtension(plist);
    // The texture sits next to the sheet unless it is found elsewhere.
    Texture2D* texture = nullptr;
    const std::string besideSheet = folderOf(plist) + textureName;
    // For a sheet without a folder both names are equal, and the lookup below is enough.
    if (besideSheet != textureName && FileUtils::sharedFileUtils()->isFileExist(besideSheet)) {
        texture = TextureCache::sharedTextureCache()->addImage(besideSheet);
    }
    // Also serves names derived from the sheet's path, which already carry the folder, such as
    // "ui/hero.png".
    if (!texture) texture = TextureCache::sharedTextureCache()->addImage(textureName);
    if (!texture) {
        logMessage(LogLevel::Error, kTag, "%s: texture %s missing; no frames", plist.c_str(),
                   textureName.c_str());
        return false;
    }
    if (!addFrames(sheet, texture, plist)) return false;
    // Marked only after frames were added, so that a failed load can be tried again.
    loadedSheets_.insert(plist);
    return true;
}

// Does not look at loadedSheets_: a second call reads the sheet again and replaces frames of the
// same names. It does mark the sheet as loaded, so the overload without a texture name then
// returns true at once.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Dictionary* sheet = PlistParser::dictionaryFromFile(plist);
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(textureFile);
    if (!sheet || !texture) {
        logMessage(LogLevel::Error, kTag, "no frames from %s with %s", plist.c_str(), textureFile.c_str());
        return false;
    }
    if (!addFrames(sheet, texture, plist)) return false;
    loadedSheets_.insert(plist);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* sheet, Texture2D* texture) {
    // Without a sheet name the frames are not listed in framesOfSheet_, so
    // removeSpriteFramesFromFile does not reach them.
    return sheet && texture && addFrames(sheet, texture, "");
}

// The common end of all three loaders. A bad entry is logged and skipped while the rest still
// load; the call fails if the frames dictionary is missing, the format is unknown, or a non-empty
// list gave no usable frame.
bool SpriteFrameCache::addFrames(Dictionary* sheet, Texture2D* texture, const std::string& sheetName) {
    auto* frames = sheet->objectAs<Dictionary>("frames");
    if (!frames) {
        logMessage(LogLevel::Error, kTag, "%s: no frames dictionary", sheetName.c_str());
        return false;
    }
    // A sheet without metadata is read as format 0.
    int format = 0;
    if (auto* meta = sheet->objectAs<Dictionary>("metadata"))
        format = PlistParser::intValue(meta->objectForKey("format"));
    if (format < 0 || format > 3) {
        logMessage(LogLevel::Error, kTag, "%s: unsupported format %d", sheetName.c_str(), format);
        return false;
    }
    // Pixels, because the sheet's rectangles are compared with it before createWithPixels converts
    // them.
    const Size texturePixels = texture->getContentSizeInPixels();
    size_t added = 0;
    for (size_t i = 0; i < frames->count(); ++i) {
        const std::string& name = frames->textKeyAt(i);
        auto* d = dynamic_cast<Dictionary*>(frames->objectAtIndex(i));
        if (!d) {
            logMessage(LogLevel::Warn, kTag, "%s: frame %s is not a dict", sheetName.c_str(), name.c_str());
            continue;
        }
        const FrameData f = readFrame(d, format);
        // The stored region is turned for rotated frames.
        const float storedW = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float storedH = f.rotated ? f.rect.size.width : f.rect.size.height;
        // The bounds use the stored sides. A rotated frame of 30 by 50 at x = 480 in a texture 512
        // wide reaches 480 + 50 = 530 and is skipped, although 480 + 30 would fit.
        if (!f.ok || f.rect.size.width < 0 || f.rect.size.height < 0 || f.rect.origin.x < 0 ||
            f.rect.origin.y < 0 || f.rect.origin.x + storedW > texturePixels.width ||
            f.rect.origin.y + storedH > texturePixels.height) {
            logMessage(LogLevel::Warn, kTag, "%s: frame %s has a bad rectangle; skipped", sheetName.c_str(),
                       name.c_str());
            continue;
        }
        SpriteFrame* frame =
            SpriteFrame::createWithPixels(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        if (!frame) continue;
        frames_[name] = frame;
        if (!sheetName.empty()) framesOfSheet_[sheetName].insert(name);
        ++added;
        if (format == 3) {
            if (auto* aliases = d->objectAs<Array>("aliases")) {
                for (Ref* a : *aliases) {
                    const std::string alias = PlistParser::textValue(a);
                    // An alias holds the frame's name, not the frame, so it follows a later
                    // replacement and stops resolving once that frame is removed.
                    if (!alias.empty()) aliases_[alias] = name;
                }
            }
        }
    }
    return added > 0 || frames->count() == 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

// Real frame names win over aliases, and an alias is followed one step only: its target has to be
// a real frame name.
SpriteFrame* SpriteFrameCache::findFrame(const std::string& name) const {
    if (auto it = frames_.find(name); it != frames_.end()) return it->second.get();
    if (auto a = aliases_.find(name); a != aliases_.end()) {
        if (auto it = frames_.find(a->second); it != frames_.end()) return it->second.get();
    }
    return nullptr;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findFrame(name);
    if (!frame) logMessage(LogLevel::Warn, kTag, "no sprite frame named %s", name.c_str());
    return frame;
}

// The same lookup as spriteFrameByName, but without the warning, for callers that only want to
// probe.
bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return findFrame(name) != nullptr;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    aliases_.clear();
    framesOfSheet_.clear();
    loadedSheets_.clear();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    // Removing an alias leaves the frame it points to in place.
    aliases_.erase(name);
}

// Aliases of the sheet stay in the map but find nothing until a frame of the target name is added
// again. Forgetting the sheet in loadedSheets_ lets it be loaded anew.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    if (auto it = framesOfSheet_.find(plist); it != framesOfSheet_.end()) {
        for (const auto& name : it->second) frames_.erase(name);
        framesOfSheet_.erase(it);
    }
    loadedSheets_.erase(plist);
}

}  // namespace eng
