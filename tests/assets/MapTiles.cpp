#include "MapTiles.h"

#include <cstddef>

#include "world/TileKinds.h"

namespace assets {

int tileKind(uint32_t gid) {
    return gid > 0x7fffffffu ? 0 : TileKinds::kindOf(static_cast<int>(gid));
}

const std::set<uint32_t>& nonSolidGids() {
    // The tilesets' backdrop, window, pipe, truss, lamp and panel tiles.
    static const std::set<uint32_t> gids = [] {
        std::set<uint32_t> out;
        for (uint32_t gid = 1; gid <= 19; ++gid) out.insert(gid);
        for (uint32_t gid : {70u, 71u, 72u}) out.insert(gid);
        for (uint32_t gid = 163; gid <= 167; ++gid) out.insert(gid);
        return out;
    }();
    return gids;
}

bool insideKind(int kind, float x, float y) {
    const auto poly = TileKinds::polygon(kind);
    if (poly.empty()) return false;
    // Clockwise: the point is inside when it is right of (or on) every edge.
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const cpVect a = poly[i];
        const cpVect b = poly[(i + 1) % poly.size()];
        if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) > 0) return false;
    }
    return true;
}

}  // namespace assets
