#pragma once
// One tileset of a TMX map: where its tiles lie in its image.
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class TMXTilesetInfo : public Ref {
  public:
    static TMXTilesetInfo* create() { return createObject<TMXTilesetInfo>(); }
    bool init() { return true; }

    // Rectangle of the tile in the image, in pixels, y down from the top; a
    // zero rectangle for a GID outside this tileset.
    Rect rectForGID(uint32_t gid) const;
    // Tiles in the image (0 while the image size is unknown).
    uint32_t getTileCount() const;
    uint32_t getColumns() const;
    bool containsGID(uint32_t gid) const { return gid >= firstGid && gid - firstGid < getTileCount(); }

    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    unsigned int spacing = 0;
    unsigned int margin = 0;
    // Plain file name of the image, looked up through the file search paths.
    std::string sourceImage;
    // Pixels; from the file, replaced by the texture's size once it is loaded.
    Size imageSize;
};

}  // namespace eng
