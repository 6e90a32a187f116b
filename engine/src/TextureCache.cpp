// Texture cache keyed by resolved file path.
#include "engine/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace eng {

namespace {
constexpr const char* kTag = "TextureCache";
TextureCache* gCache = nullptr;
// Larger sides make pngSize fail, which sends addImage to immediate decoding; the limit also keeps
// the cast to int in range.
constexpr int kMaxSide = 32768;

// The size a PNG file's header gives; false for anything else.
bool pngSize(const std::string& path, int& wide, int& high) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    // Enough for the signature, the first chunk's length and type, and the width and height at
    // bytes 16 and 20.
    uint8_t header[24] = {};
    const bool read = SDL_RWread(file, header, sizeof header, 1) == 1;
    SDL_RWclose(file);
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || !std::equal(std::begin(kSignature), std::end(kSignature), header) ||
        !std::equal(header + 12, header + 16, "IHDR"))
        return false;
    // PNG stores numbers with the high byte first: 0, 0, 2, 0 gives 512.
    auto bigEndian = [&](int at) {
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
               (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]};
    };
    const uint32_t w = bigEndian(16), h = bigEndian(20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    wide = static_cast<int>(w);
    high = static_cast<int>(h);
    return true;
}
}  // namespace

TextureCache* TextureCache::sharedTextureCache() {
    if (!gCache) gCache = new TextureCache();
    return gCache;
}

// Drops the cache's references; textures retained elsewhere live on, and the next
// sharedTextureCache call starts an empty cache.
void TextureCache::purgeSharedTextureCache() {
    delete gCache;
    gCache = nullptr;
}

TextureCache::~TextureCache() = default;

// A name that resolves to no file stays as it is, so keys given to addImage with an image still
// work.
std::string TextureCache::keyFor(const std::string& file) const {
    const std::string full = FileUtils::sharedFileUtils()->fullPathForFilename(file);
    return full.empty() ? file : full;
}

// Returns the cached texture or makes one; the cache keeps a reference, and a caller who needs the
// texture beyond its removal must retain it.
Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) {
        logMessage(LogLevel::Error, kTag, "no image name given");
        return nullptr;
    }
    // Trying the name as given first saves resolving full paths and custom keys. The second lookup
    // below catches different names for the same file.
    if (auto it = textures_.find(file); it != textures_.end()) return it->second.get();
    const std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(file);
    if (path.empty()) {
        logMessage(LogLevel::Error, kTag, "image not found: %s", file.c_str());
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    auto* texture = new Texture2D();
    int wide = 0, high = 0;
    if (pngSize(path, wide, high)) {
        // Decoded when first drawn.
        texture->initWithFileOfSize(path, wide, high);
    } else {
        Image image;
        // The decoded pixels become the texture's: no second copy.
        if (!image.initWithImageFile(path) || !texture->initWithSurface(image.releaseSurface())) {
            delete texture;
            return nullptr;
        }
    }
    // Only now, since the failure path above deletes the texture directly. The map takes its own
    // reference below.
    texture->autorelease();
    // A texture made from decoded pixels has no path yet; reloadAllTextures and pixelsUploaded
    // depend on it.
    texture->setFilePath(path);
    textures_[path] = texture;
    return texture;
}

// An existing key wins and the new image is ignored, so remove the key first to replace it. These
// textures get no file path, and reloadAllTextures passes them over.
Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    if (it == textures_.end()) it = textures_.find(keyFor(file));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& file) {
    // The path is resolved only if nothing was stored under the name itself.
    if (textures_.erase(file) == 0) textures_.erase(keyFor(file));
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

// A count of 1 means that only the map holds the texture. One just loaded is also held by the
// autorelease pool, so it survives until a call after the pool has drained.
void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures_) {
        if (texture->getFilePath().empty()) continue;
        Image image;
        if (!image.initWithImageFile(texture->getFilePath())) {
            logMessage(LogLevel::Warn, kTag, "cannot reload %s; keeping the old pixels", key.c_str());
            continue;
        }
        // Pixels are swapped inside the same object, so pointers held by others stay valid.
        texture->replacePixels(image.releaseSurface());
    }
}

}  // namespace eng
