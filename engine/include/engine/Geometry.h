/*
 * Supplies the small value types for coordinates, colours and 2D transforms, with nearly all their
 * arithmetic inline. A rectangle is built from a point and a size, and its tests compare the edges
 * derived from them, so they expect width and height not to be negative. Transforms map points;
 * concat folds two mappings into one and inverse gives the mapping back. The types own no
 * resources and share no state, so copies are independent.
 */
#pragma once
// Points, sizes, rectangles, colours and 2D affine transforms in design units.
// y grows upwards; rotations of nodes are degrees clockwise.
#include <cmath>
#include <cstdint>

namespace eng {

struct Point {
    float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}
    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator-() const { return {-x, -y}; }
    Point& operator+=(const Point& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const Point& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison without tolerance: results of different calculations may differ by
    // rounding, and a NaN coordinate makes a point unequal even to itself.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    float length() const { return std::sqrt(x * x + y * y); }
    float dot(const Point& o) const { return x * o.x + y * o.y; }
    float distance(const Point& o) const { return (*this - o).length(); }
};
using Vec2 = Point;

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    // All four edges count as inside, so with rectangles spanning x 0 to 10 and 10 to 20, a point
    // at x = 10 can be in both.
    bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Tests for a gap on either axis and negates it; rectangles that only touch at an edge or
    // corner therefore intersect.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// Full intensity is 1 here, where the byte colours use 255.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// | a c tx |
// | b d ty |
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after other: result(p) = this(other(p)).
    AffineTransform concat(const AffineTransform& other) const {
        // Order matters: with this scaling by 2 and other moving x by 10, tx becomes 2 * 10 = 20,
        // so x = 1 maps to 22, the same as 2 * (1 + 10).
        return {a * other.a + c * other.b,        b * other.a + d * other.b,
                a * other.c + c * other.d,        b * other.c + d * other.d,
                a * other.tx + c * other.ty + tx, b * other.tx + d * other.ty + ty};
    }
    AffineTransform inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as a zero scale, has no inverse; identity is
        // returned and also avoids dividing by zero.
        if (det == 0) return {};
        const float inv = 1.0f / det;
        // The translation is the negated original passed through the inverted 2x2 part: scale 2
        // with tx = 10 gives scale 0.5 and tx = -5, taking 16 back to 3.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
};

}  // namespace eng
