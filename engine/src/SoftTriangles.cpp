#include "SoftTriangles.h"

#include <algorithm>
#include <cmath>

#include "SoftBlend.h"

namespace eng::soft {

namespace {

// Positions beyond this (pixels) are left to SDL: the sums below stay in 64 bits.
constexpr float kFarthest = 1 << 20;

// Positions in half pixels, as SDL keeps them: a pixel centre is odd.
struct Corner {
    int64_t x, y;
};

int64_t cross(Corner a, Corner b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Pixel centres on a top or left edge belong to the triangle, those on the
// other edges to its neighbour.
bool topLeft(Corner a, Corner b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDiv(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return n % d < 0 ? q - 1 : q;
}

int64_t ceilDiv(int64_t n, int64_t d) {
    return -floorDiv(-n, d);
}

// n / d rounded down, n growing by dn per pixel: quotient and remainder
// stepped, no division per pixel.
struct Stepper {
    int64_t q, r, dq, dr, d;
    Stepper(int64_t n, int64_t dn, int64_t den) : d(den) {
        q = floorDiv(n, d);
        r = n - q * d;
        dq = floorDiv(dn, d);
        dr = dn - dq * d;
    }
    void step() {
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

// x * y / 255 rounded down, SDL's product of two channel values, for every pair.
struct Products {
    uint8_t of[256][256];
    Products() {
        for (unsigned x = 0; x < 256; ++x)
            for (unsigned y = 0; y < 256; ++y) of[x][y] = static_cast<uint8_t>(x * y / 255);
    }
};

const Products& products() {
    static const Products table;
    return table;
}

// The corners' colour as rows of the products: modulating a channel is one
// look-up. With SSE2 it is also kept in lanes, for blending (SoftBlend.h:
// the look-ups' rows, 64 KiB of them, miss the cache more than lanes cost).
struct Modulation {
    const uint8_t* r;
    const uint8_t* g;
    const uint8_t* b;
    const uint8_t* a;
#if defined(__SSE2__)
    __m128i lanes;
#endif
};

// One texel onto one pixel with SDL's arithmetic: colour and alpha
// modulation, alpha premultiplied for blending, then the blend.
template <BlendMode kBlend>
[[gnu::always_inline]] inline void put(uint8_t* d, const uint8_t* s, const Modulation& m, const Products& p) {
    const unsigned sa = m.a[s[3]];
    if (kBlend != BlendMode::None && sa == 0) return;
#if defined(__SSE2__)
    if constexpr (kBlend == BlendMode::Alpha) {
        blendModulated(d, s, m.lanes);
        return;
    }
#endif
    unsigned sr = m.r[s[0]], sg = m.g[s[1]], sb = m.b[s[2]];
    if (kBlend == BlendMode::None) {
        d[0] = static_cast<uint8_t>(sr);
        d[1] = static_cast<uint8_t>(sg);
        d[2] = static_cast<uint8_t>(sb);
        d[3] = static_cast<uint8_t>(sa);
        return;
    }
    // Premultiplied (a product with 255 keeps the value).
    const uint8_t* alpha = p.of[sa];
    sr = alpha[sr];
    sg = alpha[sg];
    sb = alpha[sb];
    if (kBlend == BlendMode::Additive) {
        d[0] = static_cast<uint8_t>(std::min(255u, sr + d[0]));
        d[1] = static_cast<uint8_t>(std::min(255u, sg + d[1]));
        d[2] = static_cast<uint8_t>(std::min(255u, sb + d[2]));
        return;
    }
    const uint8_t* keep = p.of[255 - sa];
    d[0] = static_cast<uint8_t>(sr + keep[d[0]]);
    d[1] = static_cast<uint8_t>(sg + keep[d[1]]);
    d[2] = static_cast<uint8_t>(sb + keep[d[2]]);
    d[3] = static_cast<uint8_t>(sa + keep[d[3]]);
}

// Narrows [first, last] to the steps e with low <= n + e * dn <= high.
void keepWithin(int64_t n, int64_t dn, int64_t low, int64_t high, int64_t& first, int64_t& last) {
    if (dn > 0) {
        first = std::max(first, ceilDiv(low - n, dn));
        last = std::min(last, floorDiv(high - n, dn));
    } else if (dn < 0) {
        first = std::max(first, ceilDiv(n - high, -dn));
        last = std::min(last, floorDiv(n - low, -dn));
    } else if (n < low || n > high) {
        last = first - 1;
    }
}

template <BlendMode kBlend>
void fill(const Pixels& target, int rowFrom, int rowTo, const Triangle& k, const Modulation& m) {
    const SDL_Rect& box = k.box;
    const Pixels& texture = k.texture;
    const AlphaBoxes::Box* alpha = k.hasAlpha ? &k.alpha : nullptr;
    const Products& p = products();
    const int64_t su0 = k.s[0] - k.s[2], su1 = k.s[1] - k.s[2];
    const int64_t tv0 = k.t[0] - k.t[2], tv1 = k.t[1] - k.t[2];
    const int64_t du = k.dx[0] * su0 + k.dx[1] * su1, dv = k.dx[0] * tv0 + k.dx[1] * tv1;
    const int64_t lastU = texture.wide - 1, lastV = texture.high - 1;
    // A texel inside the triangle lies between its corners' texels: with those
    // on the texture no texel needs holding to it.
    bool inside = true;
    for (int i = 0; i < 3; ++i)
        inside = inside && k.s[i] >= 0 && k.s[i] <= lastU && k.t[i] >= 0 && k.t[i] <= lastV;
    for (int y = std::max(box.y, rowFrom); y < std::min(box.y + box.h, rowTo); ++y) {
        int64_t from = box.x, to = static_cast<int64_t>(box.x) + box.w - 1;
        int64_t w[3];
        for (int i = 0; i < 3; ++i) {
            w[i] = k.base[i] + y * k.dy[i];
            const int64_t at = w[i] + k.bias[i];
            if (k.dx[i] > 0)
                from = std::max(from, ceilDiv(-at, k.dx[i]));
            else if (k.dx[i] < 0)
                to = std::min(to, floorDiv(at, -k.dx[i]));
            else if (at < 0)
                to = from - 1;
        }
        if (from > to) continue;
        const int64_t w0 = w[0] + from * k.dx[0], w1 = w[1] + from * k.dx[1];
        int64_t nu = w0 * su0 + w1 * su1 + k.s[2] * k.area, nv = w0 * tv0 + w1 * tv1 + k.t[2] * k.area;
        if (alpha) {
            // Only the pixels whose texels fall in the box.
            int64_t first = 0, last = to - from;
            keepWithin(nu, du, alpha->u0 * k.area, (alpha->u1 + 1) * k.area - 1, first, last);
            keepWithin(nv, dv, alpha->v0 * k.area, (alpha->v1 + 1) * k.area - 1, first, last);
            if (first > last) continue;
            nu += first * du;
            nv += first * dv;
            to = from + last;
            from += first;
        }
        Stepper u(nu, du, k.area);
        Stepper v(nv, dv, k.area);
        uint8_t* d = target.data + static_cast<size_t>(y) * target.pitch + static_cast<size_t>(from) * 4;
        if (inside) {
            // The texel's address stepped along with the quotients: fewer
            // values held through the loop.
            const uint8_t* texel = texture.data + v.q * texture.pitch + u.q * 4;
            const int64_t along = u.dq * 4 + v.dq * texture.pitch, across = texture.pitch;
            int64_t ur = u.r, vr = v.r;
            const int64_t udr = u.dr, vdr = v.dr, den = k.area;
            for (int64_t x = from; x <= to; ++x, d += 4) {
                put<kBlend>(d, texel, m, p);
                texel += along;
                ur += udr;
                if (ur >= den) {
                    ur -= den;
                    texel += 4;
                }
                vr += vdr;
                if (vr >= den) {
                    vr -= den;
                    texel += across;
                }
            }
            continue;
        }
        for (int64_t x = from; x <= to; ++x, d += 4) {
            const int64_t tu = std::clamp<int64_t>(u.q, 0, lastU), tv = std::clamp<int64_t>(v.q, 0, lastV);
            put<kBlend>(d, texture.data + tv * texture.pitch + tu * 4, m, p);
            u.step();
            v.step();
        }
    }
}

}  // namespace

size_t AlphaBoxes::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.data);
    for (int64_t v : {k.s0, k.t0, k.s1, k.t1}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

AlphaBoxes::Box AlphaBoxes::of(const Pixels& texture, int64_t s0, int64_t t0, int64_t s1, int64_t t1) {
    const Key key{texture.data, s0, t0, s1, t1};
    if (auto it = boxes_.find(key); it != boxes_.end()) return it->second;
    constexpr size_t kMostBoxes = 4096;
    if (boxes_.size() >= kMostBoxes) boxes_.clear();
    Box box{s1 + 1, t1 + 1, s0 - 1, t0 - 1};
    for (int64_t t = t0; t <= t1; ++t) {
        const uint8_t* row = texture.data + t * texture.pitch;
        for (int64_t s = s0; s <= s1; ++s)
            if (row[s * 4 + 3]) {
                box.u0 = std::min(box.u0, s);
                box.u1 = std::max(box.u1, s);
                box.v0 = std::min(box.v0, t);
                box.v1 = std::max(box.v1, t);
            }
    }
    boxes_.emplace(key, box);
    return box;
}

bool drawable(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    for (const SDL_Vertex* v : {&a, &b, &c}) {
        const float x = v->position.x, y = v->position.y;
        if (!(std::fabs(x) < kFarthest) || !(std::fabs(y) < kFarthest) || x != std::round(x) ||
            y != std::round(y) || !std::isfinite(v->tex_coord.x) || !std::isfinite(v->tex_coord.y) ||
            std::fabs(v->tex_coord.x) > 64 || std::fabs(v->tex_coord.y) > 64)
            return false;
    }
    auto same = [](const SDL_Color& p, const SDL_Color& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    return same(a.color, b.color) && same(a.color, c.color);
}

bool prepareTriangle(const SDL_Rect& clip, const Pixels& texture, const SDL_Vertex& a, const SDL_Vertex& b,
                     const SDL_Vertex& c, BlendMode blend, AlphaBoxes* boxes, Triangle& k) {
    if (!texture.data || texture.wide <= 0 || texture.high <= 0) return false;
    Corner p[3];
    const SDL_Vertex* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        p[i] = {static_cast<int64_t>(v[i]->position.x) * 2, static_cast<int64_t>(v[i]->position.y) * 2};
        k.s[i] = static_cast<int>(v[i]->tex_coord.x * static_cast<float>(texture.wide));
        k.t[i] = static_cast<int>(v[i]->tex_coord.y * static_cast<float>(texture.high));
    }
    // The texel corners on the far side of their box step one texel in, as
    // SDL keeps a triangle's texels inside that box.
    for (int64_t* axis : {k.s, k.t}) {
        const int64_t low = std::min({axis[0], axis[1], axis[2]}),
                      high = std::max({axis[0], axis[1], axis[2]});
        if (high > low)
            for (int i = 0; i < 3; ++i)
                if (axis[i] == high) --axis[i];
    }
    const int64_t area = cross(p[0], p[1], p[2].x, p[2].y);
    if (area == 0) return false;
    // Blending only: replacing writes clear texels too. The box is looked up
    // for texel corners on the texture (the texels between them are then on it).
    k.hasAlpha = false;
    const int64_t s0 = std::min({k.s[0], k.s[1], k.s[2]}), s1 = std::max({k.s[0], k.s[1], k.s[2]});
    const int64_t t0 = std::min({k.t[0], k.t[1], k.t[2]}), t1 = std::max({k.t[0], k.t[1], k.t[2]});
    if (boxes && blend != BlendMode::None && s0 >= 0 && t0 >= 0 && s1 < texture.wide && t1 < texture.high) {
        k.alpha = boxes->of(texture, s0, t0, s1, t1);
        if (k.alpha.u1 < k.alpha.u0) return false;
        k.hasAlpha = true;
    }
    const bool clockwise = area > 0;
    k.area = clockwise ? area : -area;
    // The triangle's box of pixels within the clip.
    const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}) / 2;
    const int64_t maxX = std::max({p[0].x, p[1].x, p[2].x}) / 2;
    const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}) / 2;
    const int64_t maxY = std::max({p[0].y, p[1].y, p[2].y}) / 2;
    const int64_t x0 = std::max<int64_t>(minX, clip.x), x1 = std::min<int64_t>(maxX, clip.x + clip.w);
    const int64_t y0 = std::max<int64_t>(minY, clip.y), y1 = std::min<int64_t>(maxY, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return false;
    k.box = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
             static_cast<int>(y1 - y0)};
    // Edge i is the one facing corner i; evaluated at pixel centres (2x + 1, 2y + 1).
    const int sign = clockwise ? 1 : -1;
    for (int i = 0; i < 3; ++i) {
        const Corner from = p[(i + 1) % 3], to = p[(i + 2) % 3];
        k.base[i] = sign * cross(from, to, 1, 1);
        k.dx[i] = sign * -2 * (to.y - from.y);
        k.dy[i] = sign * 2 * (to.x - from.x);
        k.bias[i] = topLeft(from, to, clockwise) ? 0 : -1;
    }
    k.texture = texture;
    k.colour = a.color;
    k.blend = blend;
    return true;
}

void fillTriangle(const Pixels& target, const Triangle& k, int rowFrom, int rowTo) {
    if (!target.data) return;
    const SDL_Color& colour = k.colour;
    const Products& p = products();
#if defined(__SSE2__)
    const Modulation m{p.of[colour.r], p.of[colour.g], p.of[colour.b], p.of[colour.a],
                       modulationLanes(colour.r, colour.g, colour.b, colour.a)};
#else
    const Modulation m{p.of[colour.r], p.of[colour.g], p.of[colour.b], p.of[colour.a]};
#endif
    switch (k.blend) {
        case BlendMode::None:
            fill<BlendMode::None>(target, rowFrom, rowTo, k, m);
            break;
        case BlendMode::Additive:
            fill<BlendMode::Additive>(target, rowFrom, rowTo, k, m);
            break;
        case BlendMode::Alpha:
            fill<BlendMode::Alpha>(target, rowFrom, rowTo, k, m);
            break;
    }
}

}  // namespace eng::soft
