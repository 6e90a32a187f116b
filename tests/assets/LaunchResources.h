#pragma once
// Sets file lookup and the content scale as the game's launch does for one
// resource folder, optionally with the two sprite sheets loaded, and leaves
// clean caches and the default lookup behind.
#include <string>
#include <vector>

#include "AssetNames.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace assets {

class LaunchResources {
  public:
    explicit LaunchResources(const ResourceFolder& folder) {
        eng::Director::sharedDirector()->setContentScaleFactor(folder.scale);
        std::vector<std::string> paths = {folder.folder};
        for (const std::string& p : soundAndFileSearchPaths()) paths.push_back(p);
        files()->setResourceDirectory("");
        files()->setSearchPaths(paths);
    }
    ~LaunchResources() {
        eng::AutoreleasePool::sharedPool()->clear();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        files()->setSearchPaths({});
        eng::Director::sharedDirector()->setContentScaleFactor(1.0f);
    }
    LaunchResources(const LaunchResources&) = delete;
    LaunchResources& operator=(const LaunchResources&) = delete;

    bool loadSheets() const {
        auto* cache = eng::SpriteFrameCache::sharedSpriteFrameCache();
        const bool menu = cache->addSpriteFramesWithFile(kMenuSheet);
        const bool parts = cache->addSpriteFramesWithFile(kPartsSheet);
        return menu && parts;
    }

    static eng::FileUtils* files() { return eng::FileUtils::sharedFileUtils(); }
};

// Test names for the folders ("sd", "hd", "hdr").
inline std::string folderName(const ResourceFolder& folder) {
    return folder.folder;
}

}  // namespace assets
