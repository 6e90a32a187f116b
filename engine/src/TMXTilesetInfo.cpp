// Tile rectangles inside a tileset image.
#include "engine/TMXTilesetInfo.h"

namespace eng {

// Works out the grid of a tileset image from its margin, spacing and tile size, and turns a gid
// into its rectangle.
uint32_t TMXTilesetInfo::getColumns() const {
    // One spacing is added because none follows the last column: width 136, margin 1, spacing 2
    // and tile width 32 give 136 / 34 = 4 columns.
    const float usable = imageSize.width - 2.0f * static_cast<float>(margin) + static_cast<float>(spacing);
    const float step = tileSize.width + static_cast<float>(spacing);
    if (step <= 0 || usable < step) return 0;
    return static_cast<uint32_t>(usable / step);
}

uint32_t TMXTilesetInfo::getTileCount() const {
    const float usable = imageSize.height - 2.0f * static_cast<float>(margin) + static_cast<float>(spacing);
    const float step = tileSize.height + static_cast<float>(spacing);
    if (step <= 0 || usable < step) return 0;
    return getColumns() * static_cast<uint32_t>(usable / step);
}

Rect TMXTilesetInfo::rectForGID(uint32_t gid) const {
    if (!containsGID(gid)) return Rect();
    // With firstGid 101 and those 4 columns, gid 106 has index 5, so column 1 and x = 34 + 1 = 35.
    const uint32_t index = gid - firstGid;
    const uint32_t columns = getColumns();
    const float x = static_cast<float>(index % columns) * (tileSize.width + static_cast<float>(spacing)) +
                    static_cast<float>(margin);
    const float y = static_cast<float>(index / columns) * (tileSize.height + static_cast<float>(spacing)) +
                    static_cast<float>(margin);
    return Rect(x, y, tileSize.width, tileSize.height);
}

}  // namespace eng
