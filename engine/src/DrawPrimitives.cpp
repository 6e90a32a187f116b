// Debug primitives on top of the renderer's lines and triangles.
#include "engine/DrawPrimitives.h"

#include <cmath>
#include <vector>

#include "engine/Renderer.h"

namespace eng {

namespace {
// Shared by the outline, line and point calls and kept until set again; drawSolidPoly takes its
// own color instead.
Color4B gDrawColor{255, 255, 255, 255};

// Maps the points through t into a new vector; the caller's array is left alone.
std::vector<Point> transformed(const AffineTransform& t, const Point* points, size_t count) {
    std::vector<Point> out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) out.push_back(t.apply(points[i]));
    return out;
}
}  // namespace

void DrawPrimitives::setDrawColor(const Color4B& color) {
    gDrawColor = color;
}

void DrawPrimitives::setDrawColor4F(float r, float g, float b, float a) {
    // Clamps to 0..1, scales and rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, 1.2 becomes 255
    // and -0.1 becomes 0. The clamp keeps the conversion to uint8_t in range.
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::fmax(0.0f, std::fmin(1.0f, v)) * 255.0f + 0.5f);
    };
    gDrawColor = {byte(r), byte(g), byte(b), byte(a)};
}

Color4B DrawPrimitives::getDrawColor() {
    return gDrawColor;
}

void DrawPrimitives::drawPoint(Renderer* renderer, const AffineTransform& t, const Point& point) {
    if (!renderer) return;
    const Point p = t.apply(point);
    renderer->drawPoints(&p, 1, gDrawColor);
}

void DrawPrimitives::drawLine(Renderer* renderer, const AffineTransform& t, const Point& from,
                              const Point& to) {
    if (!renderer) return;
    const Point p[2] = {t.apply(from), t.apply(to)};
    renderer->drawLines(p, 2, gDrawColor, false);
}

// The two points are opposite corners: (10, 20) and (30, 50) give (10, 20), (30, 20), (30, 50),
// (10, 50). Corners are transformed one by one in drawPoly, so a rotated rectangle stays rotated.
// The null check is there too.
void DrawPrimitives::drawRect(Renderer* renderer, const AffineTransform& t, const Point& origin,
                              const Point& destination) {
    const Point p[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPoly(renderer, t, p, 4, true);
}

// Fewer than two points make no line and are ignored. closed asks the renderer to join the last
// point to the first.
void DrawPrimitives::drawPoly(Renderer* renderer, const AffineTransform& t, const Point* points, size_t count,
                              bool closed) {
    if (!renderer || !points || count < 2) return;
    const auto p = transformed(t, points, count);
    renderer->drawLines(p.data(), p.size(), gDrawColor, closed);
}

void DrawPrimitives::drawSolidPoly(Renderer* renderer, const AffineTransform& t, const Point* points,
                                   size_t count, const Color4B& color) {
    if (!renderer || !points || count < 3) return;
    std::vector<Vertex> vertices;
    // The third field stays at its default, as the triangles are drawn with a null first argument.
    for (size_t i = 0; i < count; ++i) vertices.push_back({t.apply(points[i]), color, {}});
    // A fan: fine for the convex shapes debug drawing uses.
    std::vector<int> indices;
    // Triangles share corner 0, so count points give count - 2 of them: four points give 0, 1, 2
    // and 0, 2, 3. Writing i + 1 < count avoids subtracting from an unsigned count.
    for (size_t i = 1; i + 1 < count; ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    renderer->drawTriangles(nullptr, vertices.data(), vertices.size(), indices.data(), indices.size(),
                            BlendMode::Alpha);
}

void DrawPrimitives::drawCircle(Renderer* renderer, const AffineTransform& t, const Point& center,
                                float radius, float angle, unsigned int segments, bool drawLineToCenter) {
    if (!renderer || segments == 0) return;
    std::vector<Point> p;
    // Room for the repeated first point and the optional centre.
    p.reserve(segments + 2);
    const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
    // Runs to segments inclusive, so the last point falls on the first and the outline closes
    // although it is drawn open. Four segments of radius 10 from angle 0 give (10, 0), (0, 10),
    // (-10, 0), (0, -10) and (10, 0).
    for (unsigned int i = 0; i <= segments; ++i) {
        const float a = angle + step * static_cast<float>(i);
        p.push_back(t.apply({center.x + radius * std::cos(a), center.y + radius * std::sin(a)}));
    }
    // Continues from the end of the circle, which adds a radius at the start angle.
    if (drawLineToCenter) p.push_back(t.apply(center));
    renderer->drawLines(p.data(), p.size(), gDrawColor, false);
}

}  // namespace eng
