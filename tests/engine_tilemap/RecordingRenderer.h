/*
 * Copies the vertices and indices of each triangle draw into a Batch, in call order, and drops
 * lines, points and render target requests. The batches stay readable until beginFrame empties the
 * list; endFrame leaves them in place. quadCount and quadOrigins read the vertices as groups of
 * four, one group per quad, with the lower left corner first, so their answers hold only for draws
 * built that way.
 */
#pragma once
// A renderer that keeps what it is asked to draw, for checking tile and
// particle geometry without a window.
#include <vector>

#include "engine/Renderer.h"

struct RecordingRenderer : eng::Renderer {
    // The texture is only a pointer, so it must outlive any use of the batch; vertices and indices
    // are copies.
    struct Batch {
        eng::Texture2D* texture;
        std::vector<eng::Vertex> vertices;
        std::vector<int> indices;
        eng::BlendMode blend;
    };
    std::vector<Batch> batches;

    void beginFrame() override { batches.clear(); }
    void endFrame() override {}
    void drawTriangles(eng::Texture2D* texture, const eng::Vertex* vertices, size_t vertexCount,
                       const int* indices, size_t indexCount, eng::BlendMode blend) override {
        batches.push_back(
            {texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}, blend});
    }
    void drawLines(const eng::Point*, size_t, const eng::Color4B&, bool) override {}
    void drawPoints(const eng::Point*, size_t, const eng::Color4B&) override {}
    bool pushRenderTarget(eng::Texture2D*) override { return false; }
    void popRenderTarget() override {}
    void clearRenderTarget(eng::Texture2D*, const eng::Color4F&) override {}
    bool readRenderTarget(eng::Texture2D*, eng::Image&) override { return false; }

    size_t quadCount() const {
        size_t n = 0;
        for (const auto& b : batches) n += b.vertices.size() / 4;
        return n;
    }
    // Lower left corners of every quad drawn, in world coordinates.
    std::vector<eng::Point> quadOrigins() const {
        std::vector<eng::Point> out;
        for (const auto& b : batches)
            for (size_t i = 0; i + 3 < b.vertices.size(); i += 4) out.push_back(b.vertices[i].pos);
        return out;
    }
};
