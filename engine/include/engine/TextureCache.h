#pragma once
// Textures by file: one Texture2D per resolved path, kept until removed.
// Missing or undecodable files give nullptr and a log line.
#include <map>
#include <string>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace eng {

class Image;

class TextureCache {
  public:
    static TextureCache* sharedTextureCache();
    // Drops every texture and the cache itself (tests, process end).
    static void purgeSharedTextureCache();

    // The name is found through FileUtils (fullPathForFilename).
    Texture2D* addImage(const std::string& file);
    // Puts a texture made from pixels under a key of the caller's choosing.
    Texture2D* addImage(const Image& image, const std::string& key);
    Texture2D* textureForKey(const std::string& file) const;
    void removeTextureForKey(const std::string& file);
    void removeTexture(Texture2D* texture);
    // The cache lets go; textures still used by sprites live on.
    void removeAllTextures();
    // Textures nothing else holds.
    void removeUnusedTextures();
    // Reads every file-backed texture again into the same objects (device lost).
    void reloadAllTextures();
    size_t count() const { return textures_.size(); }

    ~TextureCache();

  private:
    TextureCache() = default;
    std::string keyFor(const std::string& file) const;

    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace eng
