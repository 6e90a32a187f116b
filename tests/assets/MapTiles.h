#pragma once
// The map code's own collision table, seen from the map checks: tile kind by
// GID, the polygon of each kind, and the tileset tiles drawn without collision.
#include <cstdint>
#include <set>

namespace assets {

constexpr int kTileSize = 64;
constexpr int kAreaSize = 5;

// 0 when the GID is not solid.
int tileKind(uint32_t gid);
// Tiles the tilesets draw without collision (backdrops and decorations).
const std::set<uint32_t>& nonSolidGids();
// Whether a point, relative to the tile's centre (y up), lies inside the
// polygon of the kind (edges included); false for kind 0.
bool insideKind(int kind, float x, float y);

}  // namespace assets
