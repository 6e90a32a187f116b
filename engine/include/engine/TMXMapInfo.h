#pragma once
// Reads a TMX tile map (orthogonal maps; CSV, XML or base64 tile data with
// optional zlib/gzip compression; embedded or external tilesets) into layer,
// tileset and object-group descriptions. A file that is malformed, or whose
// data does not fit the sizes it declares, gives no object and a log line.
#include <string>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/TMXLayerInfo.h"
#include "engine/TMXObjectGroup.h"
#include "engine/TMXTilesetInfo.h"

namespace eng {

class TMXMapInfo : public Ref {
  public:
    enum class Orientation { Orthogonal };

    // The file is found through FileUtils.
    static TMXMapInfo* create(const std::string& tmxFile) { return createObject<TMXMapInfo>(tmxFile); }
    // `name` only labels log lines.
    static TMXMapInfo* createWithXML(const std::string& xml, const std::string& name = "<memory>");

    TMXMapInfo();
    ~TMXMapInfo() override;
    bool init(const std::string& tmxFile);
    bool initWithXML(const std::string& xml, const std::string& name);

    const std::string& getTMXFileName() const { return fileName_; }
    Orientation getOrientation() const { return orientation_; }
    const Size& getMapSize() const { return mapSize_; }
    const Size& getTileSize() const { return tileSize_; }
    // TMXLayerInfo, in file order.
    Array* getLayers() const { return layers_; }
    // TMXTilesetInfo, in file order.
    Array* getTilesets() const { return tilesets_; }
    // TMXObjectGroup, in file order.
    Array* getObjectGroups() const { return objectGroups_; }
    Dictionary* getProperties() const { return properties_; }
    // Per-tile properties: integer key GID -> Dictionary of String.
    Dictionary* getTileProperties() const { return tileProperties_; }

    TMXLayerInfo* layerNamed(const std::string& name) const;
    TMXObjectGroup* objectGroupNamed(const std::string& name) const;
    // The tileset with the highest first GID not above gid; nullptr for none.
    TMXTilesetInfo* tilesetForGID(uint32_t gid) const;

    // Largest tile count of a layer that is accepted.
    static constexpr size_t kMaxLayerTiles = size_t{1} << 24;

  private:
    bool parse(const std::string& xml);
    void clear();

    std::string fileName_;
    Orientation orientation_ = Orientation::Orthogonal;
    Size mapSize_;
    Size tileSize_;
    Array* layers_ = nullptr;
    Array* tilesets_ = nullptr;
    Array* objectGroups_ = nullptr;
    Dictionary* properties_ = nullptr;
    Dictionary* tileProperties_ = nullptr;
};

}  // namespace eng
