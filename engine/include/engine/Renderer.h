#pragma once
// What the director and the nodes draw through. Vertices are given in design
// coordinates (y up) after the node's world transform; the back end maps them
// to pixels of the current target (the screen or a render texture). A
// director without a renderer runs headless and nodes skip drawing.
#include <cstddef>
#include <cstdint>

#include "engine/Geometry.h"

namespace eng {

class Image;
class Texture2D;

enum class BlendMode {
    Alpha,     // src * srcA + dst * (1 - srcA)
    Additive,  // src * srcA + dst
    None,      // src replaces dst
};

// One corner: design position, colour multiplied into the texel, texture
// coordinate in 0..1 of the texture's pixel size (v = 0 is the first row).
struct Vertex {
    Point pos;
    Color4B color;
    Point tex;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Triangles (three indices each); texture may be null for plain colour.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                               const int* indices, size_t indexCount, BlendMode blend) = 0;
    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, const Vertex corners[4], BlendMode blend);
    // A strip: each vertex after the second makes a triangle with the two before it.
    void drawTriangleStrip(Texture2D* texture, const Vertex* vertices, size_t count, BlendMode blend);
    // Connected line segments in one colour (closed joins the last point to the first).
    virtual void drawLines(const Point* points, size_t count, const Color4B& color, bool closed) = 0;
    virtual void drawPoints(const Point* points, size_t count, const Color4B& color) = 0;

    // Render textures: drawing goes to the target until the matching pop.
    // In a target, design point (x, y) lands on pixel (x, y) x content scale
    // counted from the first row, the layout a texture drawn upside down has.
    virtual bool pushRenderTarget(Texture2D* target) = 0;
    virtual void popRenderTarget() = 0;
    virtual void clearRenderTarget(Texture2D* target, const Color4F& color) = 0;
    // Pixels of a render target in stored order; false when not available.
    virtual bool readRenderTarget(Texture2D* target, Image& out) = 0;

    // Drawing is limited to the rectangle (design coordinates of the current
    // target) until the matching pop; nested clips intersect.
    virtual void pushClipRect(const Rect& /*designRect*/) {}
    virtual void popClipRect() {}
    // Called by a texture that goes away or whose pixels changed, so the back
    // end drops its device copy.
    virtual void textureDestroyed(Texture2D*) {}
    // Frees the device copies of file textures, read from their files again
    // when next drawn: a scene that draws few of them (a match after the
    // menus) then holds only what it draws.
    virtual void dropFileTextureCopies() {}
};

}  // namespace eng
