#include "world/TileGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "shell/PhysicsInternals.h"

namespace {

// How far past a cell's edge (in cells) a segment still counts as in it: a
// segment along a cell edge, or a hit point on one, reaches both cells.
constexpr double kEdge = 1e-6;
// Fractions this close may be the same point reached through two shapes.
constexpr double kTie = 1e-9;
// A start this far outside a shape's box is outside the shape, whatever the
// rounding, so the library would go straight to the shape's segment test.
constexpr double kOutside = 1e-6;
// The walk's v in fixed point (cells, kFixedBits of fraction), and how far
// off the grid a v may be and still fit.
constexpr int kFixedBits = 32;
constexpr double kFixedOne = 4294967296.0;
constexpr double kFarAcross = 1e9;
// Bands the walk passes at once where they hold nothing near the segment.
constexpr int kSkipBands = 4;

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

bool sameFilter(cpShapeFilter a, cpShapeFilter b) {
    return a.group == b.group && a.categories == b.categories && a.mask == b.mask;
}

// floor(x) held to [-1, n], so that far-off points give no overflow.
int cellOf(double x, int n) {
    return static_cast<int>(std::clamp(x, -1.0, static_cast<double>(n)) + 1.0) - 1;
}

bool startsOutside(const cpBB& bb, cpVect a) {
    return a.x < bb.l - kOutside || a.x > bb.r + kOutside || a.y < bb.b - kOutside || a.y > bb.t + kOutside;
}

}  // namespace

TileGrid::BandBits::BandBits(int bands, int cells)
    : stride_((static_cast<size_t>(cells) + 7) / 8 + sizeof(uint64_t)), bits_(stride_ * bands, 0) {}

void TileGrid::BandBits::set(int band, int cell) {
    bits_[band * stride_ + cell / 8] |= static_cast<uint8_t>(1u << (cell % 8));
}

void TileGrid::clear() {
    origin_ = cpvzero;
    columns_ = rows_ = 0;
    shapeCount_ = 0;
    starts_.clear();
    rowBits_ = columnBits_ = rowGroupBits_ = columnGroupBits_ = BandBits();
    shapes_.clear();
    filters_.clear();
    oneFilter_ = false;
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
    perCell_ = 1 / cell_;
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
    rowBits_ = rowGroupBits_ = BandBits(rows_, columns_);
    columnBits_ = columnGroupBits_ = BandBits(columns_, rows_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            const size_t i = static_cast<size_t>(r) * columns_ + c;
            if (starts_[i + 1] == starts_[i]) continue;
            rowBits_.set(r, c);
            columnBits_.set(c, r);
            for (int k = std::max(r - kSkipBands + 1, 0); k <= r; ++k) rowGroupBits_.set(k, c);
            for (int k = std::max(c - kSkipBands + 1, 0); k <= c; ++k) columnGroupBits_.set(k, r);
        }
    shapes_.resize(counts.back());
    filters_.resize(counts.back());
    oneFilter_ = true;
    for (cpShape* shape : found) {
        Entry entry{cpShapeGetBB(shape), shape, 0, {}, {}};
        const cpShapeFilter filter = cpShapeGetFilter(shape);
        oneFilter_ = oneFilter_ && sameFilter(filter, cpShapeGetFilter(found.front()));
        physics_internals::PolygonFace faces[kMostFaces];
        const int count = physics_internals::polygonFaces(shape, faces, kMostFaces);
        for (int k = 0; k < count; ++k) {
            // As the library works them out for each query.
            const cpVect n = faces[k].n;
            entry.faces[k] = {n, cpvdot(faces[k].v0, n), cpvcross(n, faces[(k - 1 + count) % count].v0),
                              cpvcross(n, faces[k].v0)};
            const cpBB& bb = entry.bb;
            const cpFloat y = faces[k].v0.y, x = faces[k].v0.x;
            if (n.x == 0 && ((n.y == 1 && y == bb.t) || (n.y == -1 && y == bb.b)))
                entry.edges[k] = Edge::Across;
            else if (n.y == 0 && ((n.x == 1 && x == bb.r) || (n.x == -1 && x == bb.l)))
                entry.edges[k] = Edge::Upright;
        }
        entry.faceCount = static_cast<uint8_t>(count);
        eachCell(shape, [&](size_t i) {
            filters_[counts[i]] = filter;
            shapes_[counts[i]++] = entry;
        });
    }
    shapeCount_ = found.size();
}

int TileGrid::facesHit(const Entry& entry, cpVect a, cpVect b, cpSegmentQueryInfo& info) const {
    // cpPolyShapeSegmentQuery with no radius, operation for operation: the
    // last face the segment enters within its ends gives the hit.
    int hit = -1;
    const Face* faces = entry.faces;
    for (int i = 0; i < entry.faceCount; ++i) {
        const cpVect n = faces[i].n;
        const cpFloat an = cpvdot(a, n);
        const cpFloat d = an - faces[i].v0n;
        if (d < 0) continue;
        const cpFloat t = d / cpfmax(an - cpvdot(b, n), CPFLOAT_MIN);
        if (t < 0 || 1 < t) continue;
        const cpVect point = cpvlerp(a, b, t);
        const cpFloat across = cpvcross(n, point);
        if (faces[i].spanLow <= across && across <= faces[i].spanHigh) {
            info = {entry.shape, cpvsub(point, cpvmult(n, 0.0)), n, t};
            hit = i;
        }
    }
    return hit;
}

bool TileGrid::meetsBoxFirst(const Entry& entry, int face, cpVect a, cpVect b, const cpSegmentQueryInfo& hit,
                             cpFloat before) {
    // The space's tree tests a shape only when the segment meets its box before the best hit
    // so far: a segment a rounding off a face may hit the shape and miss its box. A hit well
    // inside the box along both axes was met inside it, and one on a face along the box's
    // edge meets the box there at the same fraction (the same arithmetic), when it is well
    // inside the box along the edge: no need to ask the box then.
    const cpBB& bb = entry.bb;
    const cpVect p = hit.point;
    const bool insideX = p.x > bb.l + kOutside && p.x < bb.r - kOutside;
    const bool insideY = p.y > bb.b + kOutside && p.y < bb.t - kOutside;
    const Edge edge = face >= 0 ? entry.edges[face] : Edge::None;
    if (face >= 0 &&
        ((insideX && insideY) || (edge == Edge::Across && insideX) || (edge == Edge::Upright && insideY)))
        return true;
    return cpBBSegmentQuery(bb, a, b) < before;
}

void TileGrid::testCell(size_t cell, cpVect a, cpVect b, cpShapeFilter filter,
                        cpSegmentQueryInfo& best) const {
    for (uint32_t k = starts_[cell]; k < starts_[cell + 1]; ++k) {
        const Entry& entry = shapes_[k];
        if (!oneFilter_ && rejects(filters_[k], filter)) continue;
        cpSegmentQueryInfo info;
        int face = -1;
        const bool hit = entry.faceCount > 0 && startsOutside(entry.bb, a)
                             ? (face = facesHit(entry, a, b, info)) >= 0
                             : cpShapeSegmentQuery(entry.shape, a, b, 0, &info);
        if (hit && info.alpha < best.alpha && meetsBoxFirst(entry, face, a, b, info, best.alpha)) best = info;
    }
}

const cpShape* TileGrid::segmentQueryFirst(cpVect a, cpVect b, cpShapeFilter filter,
                                           cpSegmentQueryInfo* out) const {
    cpSegmentQueryInfo best = {nullptr, b, cpvzero, 1.0};
    walk(a, b, filter, best);
    if (out) *out = best;
    return best.shape;
}

void TileGrid::segmentQueryBefore(cpVect a, cpVect b, cpShapeFilter filter, cpSegmentQueryInfo& best) const {
    if (!best.shape) {
        walk(a, b, filter, best);
        return;
    }
    // A tile at the same fraction wins, as the space asks its static shapes first.
    cpSegmentQueryInfo tile = {nullptr, b, cpvzero, std::nextafter(best.alpha, 2.0)};
    walk(a, b, filter, tile);
    if (tile.shape) best = tile;
}

void TileGrid::walk(cpVect a, cpVect b, cpShapeFilter filter, cpSegmentQueryInfo& best) const {
    if (shapes_.empty() || (oneFilter_ && rejects(filters_.front(), filter))) return;
    if (std::fabs(b.y - a.y) >= std::fabs(b.x - a.x))
        walkAlong<true>(a, b, filter, best);
    else
        walkAlong<false>(a, b, filter, best);
}

template <bool AlongY>
void TileGrid::walkAlong(cpVect a, cpVect b, cpShapeFilter filter, cpSegmentQueryInfo& best) const {
    // In cell units from the grid's corner; the walk goes band by band across
    // the segment's longer axis (u: rows when along y), taking in each band
    // the cells its stretch covers along the other (v). Points within kEdge of
    // a band count in both bands, and since |dv/du| <= 1 their v is within
    // kEdge of the v at the band's edge: each band's v stretch is widened by
    // twice kEdge, and by what the fixed-point sums below may round off.
    const cpVect from = cpvmult(cpvsub(a, origin_), perCell_);
    const cpVect to = cpvmult(cpvsub(b, origin_), perCell_);
    const double au = AlongY ? from.y : from.x, du = (AlongY ? to.y : to.x) - au;
    const double av = AlongY ? from.x : from.y, dv = (AlongY ? to.x : to.y) - av;
    const int bands = AlongY ? rows_ : columns_, across = AlongY ? columns_ : rows_;
    const BandBits& occupied = AlongY ? rowBits_ : columnBits_;
    const BandBits& skipping = AlongY ? rowGroupBits_ : columnGroupBits_;
    const int step = du < 0 ? -1 : 1;
    const double edge = step * kEdge;
    const double perU = du != 0 ? 1 / du : 0, slope = dv * perU;
    const double uLow = std::min(au, au + du), uHigh = std::max(au, au + du);
    // The segment's v where it crosses u (its end's, past its ends).
    auto vAt = [&](double u) { return av + (std::clamp(u, uLow, uHigh) - au) * slope; };
    int k = cellOf(au - edge, bands), last = cellOf(au + du + edge, bands);
    if (step > 0) {
        k = std::max(k, 0);
        last = std::min(last, bands - 1);
        if (k > last) return;
    } else {
        k = std::min(k, bands - 1);
        last = std::max(last, 0);
        if (k < last) return;
    }
    // Where the segment comes into the first band and leaves it, and where it
    // leaves the last; in between each band moves v by the same step.
    const double firstFar = step > 0 ? k + 1 : k, lastFar = step > 0 ? last + 1 : last;
    const double vFirst = vAt(step > 0 ? k : k + 1), vLast = vAt(lastFar);
    // Far off the grid across (v moves at most a cell a band): nothing to meet.
    if (!(std::fabs(vFirst) < kFarAcross && std::fabs(vLast) < kFarAcross)) return;
    auto fixed = [](double v) { return static_cast<int64_t>(v * kFixedOne); };
    const int64_t margin = static_cast<int64_t>(2 * kEdge * kFixedOne) + bands + 2;
    int64_t vIn = fixed(vFirst), vEdge = fixed(av + (firstFar - au) * slope);
    const int64_t vOutLast = fixed(vLast), vStep = fixed(slope * step);
    double leave = (firstFar - au) * perU - kTie;
    const double tStep = perU * step;
    auto cellsOf = [&](int64_t v0, int64_t v1, int& first, int& end) {
        first = static_cast<int>(std::max<int64_t>((std::min(v0, v1) - margin) >> kFixedBits, 0));
        end = static_cast<int>(std::min<int64_t>((std::max(v0, v1) + margin) >> kFixedBits, across - 1));
    };
    for (;;) {
        int first, end;
        // Empty space goes kSkipBands bands at a time while the last band is further on.
        if ((step > 0 ? last - k : k - last) >= kSkipBands) {
            const int64_t vFar = vEdge + (kSkipBands - 1) * vStep;
            cellsOf(vIn, vFar, first, end);
            if (!skipping.any(step > 0 ? k : k - (kSkipBands - 1), first, end)) {
                leave += (kSkipBands - 1) * tStep;
                if (best.alpha < leave) return;
                k += kSkipBands * step;
                vIn = vFar;
                vEdge = vFar + vStep;
                leave += tStep;
                continue;
            }
        }
        const int64_t vOut = k == last ? vOutLast : vEdge;
        cellsOf(vIn, vOut, first, end);
        if (occupied.any(k, first, end)) {
            for (int v = first; v <= end; ++v)
                testCell(
                    AlongY ? static_cast<size_t>(k) * columns_ + v : static_cast<size_t>(v) * columns_ + k, a,
                    b, filter, best);
        }
        if (k == last) return;
        // Every point of the segment up to where it leaves this band has been seen; a hit
        // on the band's edge may meet a shape of the next band as soon (to rounding).
        // (With no hit yet best.alpha is the bound, which only passes past the end.)
        if (best.alpha < leave) return;
        k += step;
        vIn = vOut;
        vEdge += vStep;
        leave += tStep;
    }
}
