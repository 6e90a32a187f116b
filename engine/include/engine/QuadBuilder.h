#pragma once
// Texture coordinates and corner positions of textured rectangles, shared by
// the sprite, nine-slice and atlas label drawing.
#include "engine/Geometry.h"
#include "engine/Renderer.h"

namespace eng {

class Texture2D;

class QuadBuilder {
  public:
    // Texture coordinates of the corners (bottom-left, bottom-right, top-left,
    // top-right) of a rectangle in points; a rotated rectangle is stored
    // turned 90 degrees clockwise in the texture.
    static void texCoords(const Texture2D* texture, const Rect& rect, bool rotated, Point out[4]);
    // The texture rectangle of a part of a frame; `part` is in the upright
    // picture's points from its top-left corner. The result has the frame's
    // rotation (its size is the part's upright size).
    static Rect subRect(const Rect& frameRect, bool rotated, const Rect& part);
    // Fills the quad for a local rectangle drawn with the texture region.
    static void build(const AffineTransform& nodeToWorld, const Rect& local, const Point uv[4],
                      const Color4B& color, Vertex out[4]);
    static void flipX(Point uv[4]);
    static void flipY(Point uv[4]);
};

}  // namespace eng
