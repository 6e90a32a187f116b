#pragma once
// A TMX map as a node: one TMXLayer child per tile layer (z order and tag =
// the layer's index in the file), the object groups and the map properties.
// Content size = map size in tiles x tile size.
#include <string>

#include "engine/Node.h"
#include "engine/TMXLayer.h"
#include "engine/TMXMapInfo.h"
#include "engine/TMXObjectGroup.h"

namespace eng {

class TMXTiledMap : public Node {
  public:
    // nullptr with a log line when the file is missing, malformed or its
    // tileset images cannot be loaded.
    static TMXTiledMap* create(const std::string& tmxFile) { return createObject<TMXTiledMap>(tmxFile); }
    static TMXTiledMap* createWithMapInfo(TMXMapInfo* mapInfo);
    bool init(const std::string& tmxFile);
    bool initWithMapInfo(TMXMapInfo* mapInfo);

    TMXLayer* layerNamed(const std::string& name) const;
    TMXObjectGroup* objectGroupNamed(const std::string& name) const;
    Array* getObjectGroups() const { return mapInfo_->getObjectGroups(); }
    const Size& getMapSize() const { return mapInfo_->getMapSize(); }
    const Size& getTileSize() const { return mapInfo_->getTileSize(); }
    Dictionary* getProperties() const { return mapInfo_->getProperties(); }
    String* propertyNamed(const std::string& name) const { return getProperties()->objectAs<String>(name); }
    // Properties of one tile of a tileset; nullptr when it has none.
    Dictionary* propertiesForGID(uint32_t gid) const;
    TMXMapInfo* getMapInfo() const { return mapInfo_.get(); }

  private:
    RefPtr<TMXMapInfo> mapInfo_;
};

}  // namespace eng
