#pragma once
// Debug drawing: lines, points, polygons and circles in a node's space, in
// the current draw colour. Call from a node's draw() with its transform.
#include <cstddef>

#include "engine/Geometry.h"

namespace eng {

class Renderer;

class DrawPrimitives {
  public:
    static void setDrawColor(const Color4B& color);
    static void setDrawColor4F(float r, float g, float b, float a);
    static Color4B getDrawColor();

    static void drawPoint(Renderer* renderer, const AffineTransform& transform, const Point& point);
    static void drawLine(Renderer* renderer, const AffineTransform& transform, const Point& from,
                         const Point& to);
    static void drawRect(Renderer* renderer, const AffineTransform& transform, const Point& origin,
                         const Point& destination);
    static void drawPoly(Renderer* renderer, const AffineTransform& transform, const Point* points,
                         size_t count, bool closed);
    // Filled in the given colour.
    static void drawSolidPoly(Renderer* renderer, const AffineTransform& transform, const Point* points,
                              size_t count, const Color4B& color);
    // `angle` in radians turns where the segments start (and the radius line).
    static void drawCircle(Renderer* renderer, const AffineTransform& transform, const Point& center,
                           float radius, float angle, unsigned int segments, bool drawLineToCenter);
};

}  // namespace eng
