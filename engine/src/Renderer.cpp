// Quad and strip helpers expressed as indexed triangles.
#include "engine/Renderer.h"

#include <cmath>
#include <vector>

namespace eng {

void Renderer::drawQuad(Texture2D* texture, const Vertex corners[4], BlendMode blend) {
    static constexpr int kIndices[6] = {0, 1, 2, 3, 2, 1};
    const Point edge = corners[1].pos - corners[0].pos;
    const Point uvEdge = corners[1].tex - corners[0].tex;
    const bool turned =
        (std::fabs(edge.x) > std::fabs(edge.y)) != (std::fabs(uvEdge.x) > std::fabs(uvEdge.y));
    if (!texture || !turned) {
        drawTriangles(texture, corners, 4, kIndices, 6, blend);
        return;
    }
    // Texture turned a quarter against the screen (rotated frames, rotated
    // nodes): SDL's software renderer copies such quads as plain rectangles
    // and transposes them, so send a fan around the centre instead.
    static constexpr int kFan[12] = {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0};
    Vertex v[5] = {corners[0], corners[1], corners[2], corners[3], {}};
    v[4].pos = (corners[0].pos + corners[3].pos) * 0.5f;
    v[4].tex = (corners[0].tex + corners[3].tex) * 0.5f;
    v[4].color = corners[0].color;
    drawTriangles(texture, v, 5, kFan, 12, blend);
}

void Renderer::drawTriangleStrip(Texture2D* texture, const Vertex* vertices, size_t count, BlendMode blend) {
    if (count < 3) return;
    std::vector<int> indices;
    indices.reserve((count - 2) * 3);
    for (size_t i = 2; i < count; ++i) {
        indices.push_back(static_cast<int>(i - 2));
        indices.push_back(static_cast<int>(i - 1));
        indices.push_back(static_cast<int>(i));
    }
    drawTriangles(texture, vertices, count, indices.data(), indices.size(), blend);
}

}  // namespace eng
