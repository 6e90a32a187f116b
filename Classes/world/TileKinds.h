#pragma once
// The fixed tile tables of the map files: which GIDs are solid with which
// kind of shape, which kinds seal a neighbour, and the polygon of each kind
// (vertices relative to the tile centre, clockwise, for 64-point tiles).
#include <chipmunk/chipmunk.h>

#include <span>
#include <unordered_map>

class TileKinds {
  public:
    // GIDs at or above this are never solid.
    static constexpr int kGidLimit = 200;

    // GID -> kind for every solid GID (140 entries).
    static const std::unordered_map<int, int>& table();
    // The kind of a GID, 0 when it has none.
    static int kindOf(int gid);
    // Kinds that count as closed sides of a neighbouring tile.
    static bool isBoundaryKind(int kind);
    // The polygon of a kind; empty for a kind without one.
    static std::span<const cpVect> polygon(int kind);
};
