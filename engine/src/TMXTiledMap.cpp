// Builds the layer nodes of a TMX map.
#include "engine/TMXTiledMap.h"

#include "engine/Log.h"

namespace eng {

// Builds a node tree with one TMXLayer child for each layer of the parsed map, in file order. init
// parses the file and passes the result to initWithMapInfo, which does the building for both ways
// of creation. The map info is kept in mapInfo_, and object group and tile property lookups go
// straight to it, so they need a successful init first.
TMXTiledMap* TMXTiledMap::createWithMapInfo(TMXMapInfo* mapInfo) {
    auto* map = new TMXTiledMap();
    if (map->initWithMapInfo(mapInfo)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

bool TMXTiledMap::init(const std::string& tmxFile) {
    TMXMapInfo* info = TMXMapInfo::create(tmxFile);
    return info && initWithMapInfo(info);
}

bool TMXTiledMap::initWithMapInfo(TMXMapInfo* mapInfo) {
    if (!mapInfo) return false;
    mapInfo_ = mapInfo;
    const Size& mapSize = mapInfo->getMapSize();
    const Size& tileSize = mapInfo->getTileSize();
    setContentSize(Size(mapSize.width * tileSize.width, mapSize.height * tileSize.height));
    int index = 0;
    for (Ref* object : *mapInfo->getLayers()) {
        auto* layerInfo = static_cast<TMXLayerInfo*>(object);
        // The tileset is chosen by the layer's smallest gid. A layer without tiles has minGID 0
        // and gets a null tileset.
        TMXTilesetInfo* tileset = layerInfo->minGID ? mapInfo->tilesetForGID(layerInfo->minGID) : nullptr;
        TMXLayer* layer = TMXLayer::create(tileset, layerInfo, mapInfo);
        if (!layer) {
            logMessage(LogLevel::Error, "TMX", "%s: layer \"%s\" cannot be built",
                       mapInfo->getTMXFileName().c_str(), layerInfo->name.c_str());
            // One failed layer fails the whole map; createWithMapInfo then deletes it along with
            // the layers already added.
            return false;
        }
        layer->setupTiles();
        layer->setPosition(layerInfo->offset);
        addChild(layer, index, index);
        ++index;
    }
    return true;
}

TMXLayer* TMXTiledMap::layerNamed(const std::string& name) const {
    if (!getChildren()) return nullptr;
    for (Ref* object : *getChildren()) {
        // Other nodes may have been added as children, so the type is checked here.
        auto* layer = dynamic_cast<TMXLayer*>(object);
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::objectGroupNamed(const std::string& name) const {
    return mapInfo_->objectGroupNamed(name);
}

Dictionary* TMXTiledMap::propertiesForGID(uint32_t gid) const {
    return mapInfo_->getTileProperties()->objectAs<Dictionary>(static_cast<intptr_t>(gid));
}

}  // namespace eng
