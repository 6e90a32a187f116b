#pragma once
// The description of one TMX tile layer as read from the file. The tile array
// is shared with the layers built from it (see TMXLayer::setOwnTiles).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class TMXLayerInfo : public Ref {
  public:
    // Tiled keeps flip and rotation flags in the top bits of a GID.
    static constexpr uint32_t kFlipMask = 0xF0000000u;

    static TMXLayerInfo* create() { return createObject<TMXLayerInfo>(); }
    bool init();
    ~TMXLayerInfo() override;

    Dictionary* getProperties() const { return properties_; }
    uint32_t tileAt(int x, int y) const;

    std::string name;
    Size layerSize;  // tiles
    bool visible = true;
    uint8_t opacity = 255;
    Point offset;  // points, y up
    // Row by row from the top, GIDs with the flip bits masked off.
    std::shared_ptr<std::vector<uint32_t>> tiles = std::make_shared<std::vector<uint32_t>>();
    uint32_t minGID = 0;
    uint32_t maxGID = 0;

  private:
    Dictionary* properties_ = nullptr;
};

}  // namespace eng
