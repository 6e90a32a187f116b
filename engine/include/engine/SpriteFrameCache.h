#pragma once
// Sprite frames by name, read from sprite-sheet property lists (formats 0 to
// 3). A sheet that is missing or malformed logs a line and adds no frames.
#include <map>
#include <set>
#include <string>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace eng {

class Dictionary;

class SpriteFrameCache {
  public:
    static SpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    // The texture is the sheet's "metadata/textureFileName", else the plist
    // name with ".png". False when nothing could be loaded.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithDictionary(Dictionary* sheet, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // nullptr (with a log line) when absent; hasSpriteFrame asks quietly.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    size_t count() const { return frames_.size(); }

    void removeSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);

  private:
    SpriteFrameCache() = default;
    bool addFrames(Dictionary* sheet, Texture2D* texture, const std::string& sheetName);
    SpriteFrame* findFrame(const std::string& name) const;

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::set<std::string>> framesOfSheet_;
    std::set<std::string> loadedSheets_;
};

}  // namespace eng
