#pragma once
// The map's tile shapes filed by grid cell, so that a segment query for tiles
// tests only the shapes of the cells the segment crosses instead of walking
// the space's static tree. The nearest hit wins as in cpSpaceSegmentQueryFirst,
// so the answer (shape, point, normal, fraction) is the space's own: polygons
// whose box the segment starts outside of are tested by the library's own
// arithmetic on faces copied when filed, every other case by
// cpShapeSegmentQuery.
//
// The grid holds the shapes it was built from without owning them: build it
// once the map's tiles are in the space and clear it before they leave.
#include <chipmunk/chipmunk.h>

#include <bit>
#include <cstdint>
#include <cstring>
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
    // The same where `best` is a hit found first among other shapes (or a
    // miss): a filed shape replaces it when hit no later, as the space's
    // static shapes win a tie against its moving ones. The walk ends at
    // `best`'s fraction.
    void segmentQueryBefore(cpVect a, cpVect b, cpShapeFilter filter, cpSegmentQueryInfo& best) const;

  private:
    // A polygon face with what the test needs of it, worked out once.
    struct Face {
        cpVect n;
        cpFloat v0n;                // the face's corner along its normal
        cpFloat spanLow, spanHigh;  // the face's ends across its normal
    };
    // Tile polygons have few faces; a shape with more is left to the library.
    static constexpr int kMostFaces = 6;
    // Whether a face lies on its box's bottom or top (across), left or right (upright).
    enum class Edge : uint8_t { None, Across, Upright };
    // A filed shape with what the queries test, as it was when filed (tiles never change),
    // its faces inline so that a query reads one stretch of memory.
    struct Entry {
        cpBB bb;
        cpShape* shape;
        uint8_t faceCount;  // 0: tested through cpShapeSegmentQuery
        Edge edges[kMostFaces];
        Face faces[kMostFaces];
    };

    // Walks the cells the segment crosses up to best's fraction, keeping the nearest hit in best.
    void walk(cpVect a, cpVect b, cpShapeFilter filter, cpSegmentQueryInfo& best) const;
    template <bool AlongY>
    void walkAlong(cpVect a, cpVect b, cpShapeFilter filter, cpSegmentQueryInfo& best) const;
    // Tests the shapes of one cell, keeping the nearest hit in best.
    void testCell(size_t cell, cpVect a, cpVect b, cpShapeFilter filter, cpSegmentQueryInfo& best) const;
    // Whether the space's tree would test the shape of a hit given by `face` (-1: the library's
    // test), when its best hit so far is at `before`.
    static bool meetsBoxFirst(const Entry& entry, int face, cpVect a, cpVect b, const cpSegmentQueryInfo& hit,
                              cpFloat before);
    // cpShapeSegmentQuery (radius 0) for a polygon the segment starts outside of: the face
    // that gives the hit, or -1.
    int facesHit(const Entry& entry, cpVect a, cpVect b, cpSegmentQueryInfo& info) const;

    cpFloat cell_;
    cpFloat perCell_ = 0;
    cpVect origin_ = cpvzero;
    int columns_ = 0;
    int rows_ = 0;
    size_t shapeCount_ = 0;
    // The shapes of cell (column, row) are shapes_[starts_[i]] to shapes_[starts_[i + 1]],
    // i = row * columns_ + column.
    std::vector<uint32_t> starts_;
    // Which cells hold a shape, a bit each, band by band (rows, or columns):
    // small enough to stay in the cache while a query crosses empty cells.
    class BandBits {
      public:
        BandBits() = default;
        BandBits(int bands, int cells);
        void set(int band, int cell);
        // Whether any of the band's cells first to last holds a shape.
        bool any(int band, int first, int last) const {
            if (first > last) return false;
            // A band's stretch covers a few cells, so their bits are in one load.
            if (last - first > 48) return true;
            static_assert(std::endian::native == std::endian::little);
            uint64_t word;
            std::memcpy(&word, bits_.data() + band * stride_ + first / 8, sizeof word);
            return ((word >> (first % 8)) & ((uint64_t{2} << (last - first)) - 1)) != 0;
        }

      private:
        size_t stride_ = 0;  // bytes a band, with room for a word's load past its last cell
        std::vector<uint8_t> bits_;
    };
    BandBits rowBits_, columnBits_;
    // The same for runs of bands: band k holds what bands k to k + 3 hold.
    BandBits rowGroupBits_, columnGroupBits_;
    std::vector<Entry> shapes_;
    // The entries' filters, asked only when they differ.
    std::vector<cpShapeFilter> filters_;
    // Every filed shape has this filter, so a query's filter is tested once.
    bool oneFilter_ = false;
};
