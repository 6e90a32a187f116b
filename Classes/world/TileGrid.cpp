#include "world/TileGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// How far past a cell's edge (in cells) a segment still counts as in it: a
// segment along a cell edge, or a hit point on one, reaches both cells.
constexpr double kEdge = 1e-6;
// Fractions this close may be the same point reached through two shapes.
constexpr double kTie = 1e-9;

struct Collected {
    cpBitmask categories;
    std::vector<cpShape*>* shapes;
};

void collect(cpShape* shape, void* data) {
    auto* collected = static_cast<Collected*>(data);
    if (cpBodyGetType(cpShapeGetBody(shape)) == CP_BODY_TYPE_STATIC && !cpShapeGetSensor(shape) &&
        cpShapeGetFilter(shape).categories == collected->categories)
        collected->shapes->push_back(shape);
}

// The same test as the space's queries make.
bool rejects(cpShapeFilter a, cpShapeFilter b) {
    return (a.group != 0 && a.group == b.group) || (a.categories & b.mask) == 0 ||
           (b.categories & a.mask) == 0;
}

// floor(x) held to [-1, n], so that far-off points give no overflow (without
// a call to floor: this runs a few times per cell crossed).
int cellOf(double x, int n) {
    if (!(x >= -1)) return -1;
    if (x >= n) return n;
    const int truncated = static_cast<int>(x);
    return truncated > x ? truncated - 1 : truncated;
}

}  // namespace

void TileGrid::clear() {
    origin_ = cpvzero;
    columns_ = rows_ = 0;
    shapeCount_ = 0;
    starts_.clear();
    shapes_.clear();
}

void TileGrid::build(cpSpace* space, cpBitmask categories) {
    clear();
    if (!space || !(cell_ > 0)) return;
    std::vector<cpShape*> found;
    Collected collected{categories, &found};
    cpSpaceEachShape(space, collect, &collected);
    if (found.empty()) return;
    cpBB extent = cpShapeGetBB(found.front());
    for (cpShape* shape : found) extent = cpBBMerge(extent, cpShapeGetBB(shape));
    origin_ = cpv(extent.l, extent.b);
    columns_ = std::max(1, static_cast<int>(std::ceil((extent.r - extent.l) / cell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil((extent.t - extent.b) / cell_)));
    // The cells a box covers: a box ending on a cell edge stays out of the next cell.
    auto span = [this](double low, double high, double origin, int n, int& first, int& last) {
        first = std::clamp(static_cast<int>(std::floor((low - origin) / cell_)), 0, n - 1);
        last = std::clamp(static_cast<int>(std::ceil((high - origin) / cell_)) - 1, first, n - 1);
    };
    std::vector<uint32_t> counts(static_cast<size_t>(columns_) * rows_ + 1, 0);
    auto eachCell = [&](cpShape* shape, auto&& visit) {
        const cpBB bb = cpShapeGetBB(shape);
        int c0, c1, r0, r1;
        span(bb.l, bb.r, origin_.x, columns_, c0, c1);
        span(bb.b, bb.t, origin_.y, rows_, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) visit(static_cast<size_t>(r) * columns_ + c);
    };
    for (cpShape* shape : found) eachCell(shape, [&](size_t i) { ++counts[i + 1]; });
    for (size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
    starts_ = counts;
    shapes_.resize(counts.back());
    for (cpShape* shape : found) {
        const Entry entry{cpShapeGetBB(shape), cpShapeGetFilter(shape), shape};
        eachCell(shape, [&](size_t i) { shapes_[counts[i]++] = entry; });
    }
    shapeCount_ = found.size();
}

void TileGrid::testCell(int column, int row, cpVect a, cpVect b, cpShapeFilter filter,
                        cpSegmentQueryInfo& best) const {
    const size_t i = static_cast<size_t>(row) * columns_ + column;
    for (uint32_t k = starts_[i]; k < starts_[i + 1]; ++k) {
        const Entry& entry = shapes_[k];
        if (rejects(entry.filter, filter)) continue;
        // The space's own test before a shape's: its box met before the best hit so far.
        if (!(cpBBSegmentQuery(entry.bb, a, b) < best.alpha)) continue;
        cpSegmentQueryInfo info;
        if (cpShapeSegmentQuery(entry.shape, a, b, 0, &info) && info.alpha < best.alpha) best = info;
    }
}

const cpShape* TileGrid::segmentQueryFirst(cpVect a, cpVect b, cpShapeFilter filter,
                                           cpSegmentQueryInfo* out) const {
    cpSegmentQueryInfo best = {nullptr, b, cpvzero, 1.0};
    if (!shapes_.empty()) {
        // In cell units from the grid's corner; the walk goes band by band
        // across the segment's longer axis (u), taking in each band the cells
        // its stretch covers along the other (v).
        const cpVect from = cpvmult(cpvsub(a, origin_), 1 / cell_);
        const cpVect to = cpvmult(cpvsub(b, origin_), 1 / cell_);
        const bool alongY = std::fabs(to.y - from.y) >= std::fabs(to.x - from.x);
        const double au = alongY ? from.y : from.x, du = (alongY ? to.y : to.x) - au;
        const double av = alongY ? from.x : from.y, dv = (alongY ? to.x : to.y) - av;
        const int bands = alongY ? rows_ : columns_, across = alongY ? columns_ : rows_;
        const int step = du < 0 ? -1 : 1;
        const double perU = du != 0 ? 1 / du : 0;
        int band = cellOf(step > 0 ? au - kEdge : au + kEdge, bands);
        int last = cellOf(step > 0 ? au + du + kEdge : au + du - kEdge, bands);
        if (step > 0) {
            band = std::max(band, 0);
            last = std::min(last, bands - 1);
        } else {
            band = std::min(band, bands - 1);
            last = std::max(last, 0);
        }
        for (; step > 0 ? band <= last : band >= last; band += step) {
            double t0 = 0, t1 = 1, leave = 1;
            if (du != 0) {
                const double enter = (band - kEdge - au) * perU, exit = (band + 1 + kEdge - au) * perU;
                t0 = std::clamp(std::min(enter, exit), 0.0, 1.0);
                t1 = std::clamp(std::max(enter, exit), 0.0, 1.0);
                leave = ((step > 0 ? band + 1 : band) - au) * perU;
            }
            const double v0 = av + dv * t0, v1 = av + dv * t1;
            const int first = std::max(cellOf(std::min(v0, v1) - kEdge, across), 0);
            const int end = std::min(cellOf(std::max(v0, v1) + kEdge, across), across - 1);
            for (int cell = first; cell <= end; ++cell) {
                if (alongY)
                    testCell(cell, band, a, b, filter, best);
                else
                    testCell(band, cell, a, b, filter, best);
            }
            // Every point of the segment up to where it leaves this band has been seen; a hit
            // on the band's edge may meet a shape of the next band as soon (to rounding).
            if (best.shape && best.alpha < leave - kTie) break;
        }
    }
    if (out) *out = best;
    return best.shape;
}
