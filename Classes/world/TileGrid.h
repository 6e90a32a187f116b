#pragma once
// The map's tile shapes filed by grid cell, so that a segment query for tiles
// tests only the shapes of the cells the segment crosses instead of walking
// the space's static tree. Each candidate is tested with cpShapeSegmentQuery
// and the first hit wins as in cpSpaceSegmentQueryFirst, so the answer (shape,
// point, normal, fraction) is the space's own.
//
// The grid holds the shapes it was built from without owning them: build it
// once the map's tiles are in the space and clear it before they leave.
#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <vector>

class TileGrid {
  public:
    static constexpr cpFloat kDefaultCell = 64;

    explicit TileGrid(cpFloat cell = kDefaultCell) : cell_(cell) {}

    // Files the static shapes (not sensors) of the space whose categories are
    // exactly `categories`; what was filed before is dropped.
    void build(cpSpace* space, cpBitmask categories);
    void clear();
    bool empty() const { return shapes_.empty(); }
    size_t getShapeCount() const { return shapeCount_; }

    // The first filed shape the segment from a to b (radius 0) hits among
    // those the filter passes, as cpSpaceSegmentQueryFirst would find it
    // among them; null when none. `out` (may be null) is filled as Chipmunk
    // fills it, with the end point and fraction 1 on a miss.
    const cpShape* segmentQueryFirst(cpVect a, cpVect b, cpShapeFilter filter, cpSegmentQueryInfo* out) const;

  private:
    // Tests the shapes of one cell, keeping the nearest hit in best.
    void testCell(int column, int row, cpVect a, cpVect b, cpShapeFilter filter,
                  cpSegmentQueryInfo& best) const;

    cpFloat cell_;
    cpVect origin_ = cpvzero;
    int columns_ = 0;
    int rows_ = 0;
    size_t shapeCount_ = 0;
    // The shapes of cell (column, row) are shapes_[starts_[i]] to shapes_[starts_[i + 1]],
    // i = row * columns_ + column.
    std::vector<uint32_t> starts_;
    // A filed shape with what the queries test first, as it was when filed (tiles never change).
    struct Entry {
        cpBB bb;
        cpShapeFilter filter;
        cpShape* shape;
    };
    std::vector<Entry> shapes_;
};
