// Texture-coordinate and corner math for textured rectangles.
#include "engine/QuadBuilder.h"

#include <utility>

#include "engine/Texture2D.h"

namespace eng {

// Corners come out as picture bottom-left, bottom-right, top-left, top-right, the same order build
// uses for its vertices. The rect is scaled to pixels, then divided by the texture size: at scale
// 2 on a 100x50 texture, rect (10, 5, 20, 10) gives left 0.2, right 0.6, top 0.2, bottom 0.6.
void QuadBuilder::texCoords(const Texture2D* texture, const Rect& rect, bool rotated, Point out[4]) {
    const float s = Texture2D::contentScaleFactor();
    // A missing texture or a zero size divides by 1, never by 0.
    const float w =
        texture && texture->getPixelsWide() > 0 ? static_cast<float>(texture->getPixelsWide()) : 1;
    const float h =
        texture && texture->getPixelsHigh() > 0 ? static_cast<float>(texture->getPixelsHigh()) : 1;
    const float x = rect.origin.x * s, y = rect.origin.y * s;
    const float rw = rect.size.width * s, rh = rect.size.height * s;
    if (!rotated) {
        const float left = x / w, right = (x + rw) / w, top = y / h, bottom = (y + rh) / h;
        out[0] = {left, bottom};
        out[1] = {right, bottom};
        out[2] = {left, top};
        out[3] = {right, top};
    } else {
        // Stored turned clockwise: the picture's left edge is the region's top.
        const float left = x / w, right = (x + rh) / w, top = y / h, bottom = (y + rw) / h;
        // The rect keeps the picture's unturned size, so its height spans texture x and its width
        // spans texture y.
        out[0] = {left, top};
        out[1] = {left, bottom};
        out[2] = {right, top};
        out[3] = {right, bottom};
    }
}

Rect QuadBuilder::subRect(const Rect& frameRect, bool rotated, const Rect& part) {
    if (!rotated) {
        return {frameRect.origin.x + part.origin.x, frameRect.origin.y + part.origin.y, part.size.width,
                part.size.height};
    }
    // Turned clockwise: picture x runs down the texture, picture "from top" runs right to left.
    const float pictureHeight = frameRect.size.height;
    // For a frame at (100, 50) sized 30x20, part (5, 2, 10, 4) lands at (114, 55). The size stays
    // unswapped because texCoords swaps it.
    return {frameRect.origin.x + pictureHeight - part.origin.y - part.size.height,
            frameRect.origin.y + part.origin.x, part.size.width, part.size.height};
}

void QuadBuilder::build(const AffineTransform& m, const Rect& local, const Point uv[4], const Color4B& color,
                        Vertex out[4]) {
    // Local y grows upwards, so y0 takes the bottom coordinates.
    const float x0 = local.getMinX(), x1 = local.getMaxX(), y0 = local.getMinY(), y1 = local.getMaxY();
    out[0] = {m.apply({x0, y0}), color, uv[0]};
    out[1] = {m.apply({x1, y0}), color, uv[1]};
    out[2] = {m.apply({x0, y1}), color, uv[2]};
    out[3] = {m.apply({x1, y1}), color, uv[3]};
}

void QuadBuilder::flipX(Point uv[4]) {
    std::swap(uv[0], uv[1]);
    std::swap(uv[2], uv[3]);
}

void QuadBuilder::flipY(Point uv[4]) {
    std::swap(uv[0], uv[2]);
    std::swap(uv[1], uv[3]);
}

}  // namespace eng
