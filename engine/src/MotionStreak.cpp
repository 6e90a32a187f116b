// Motion streak: point ageing and the triangle strip.
#include "engine/MotionStreak.h"

#include <cmath>
#include <vector>

#include "engine/TextureCache.h"

namespace eng {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    return create(fade, minSeg, stroke, color, TextureCache::sharedTextureCache()->addImage(textureFile));
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    auto* streak = new MotionStreak();
    if (!streak->init(fade, minSeg, stroke, color, texture)) {
        delete streak;
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

bool MotionStreak::init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    fade_ = fade;
    minSeg_ = minSeg;
    stroke_ = stroke;
    texture_ = texture;
    setColor(color);
    ignoreAnchorPointForPosition(true);
    return true;
}

void MotionStreak::reset() {
    points_.clear();
}

void MotionStreak::update(float dt) {
    if (fade_ <= 0) {
        points_.clear();
        return;
    }
    const float decay = dt / fade_;
    for (auto& p : points_) p.life -= decay;
    while (!points_.empty() && points_.front().life <= 0) points_.pop_front();
    if (points_.empty() || points_.back().pos.distance(position_) >= minSeg_) {
        points_.push_back({position_, 1.0f});
    }
    // Bound the ribbon whatever the frame rate (a point per frame at 60 fps).
    const size_t maxPoints = static_cast<size_t>(fade_ * 60.0f) + 2;
    while (points_.size() > maxPoints) points_.pop_front();
}

void MotionStreak::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!renderer || points_.size() < 2) return;
    // The points are in the parent's space: undo the node's own placement.
    const AffineTransform parentToWorld = nodeToWorld.concat(nodeToParentTransform().inverse());
    const size_t n = points_.size();
    std::vector<Vertex> strip;
    strip.reserve(n * 2);
    const float half = stroke_ / 2;
    for (size_t i = 0; i < n; ++i) {
        const Point prev = points_[i == 0 ? 0 : i - 1].pos;
        const Point next = points_[i + 1 < n ? i + 1 : n - 1].pos;
        Point dir = next - prev;
        const float len = dir.length();
        dir = len > 0 ? dir * (1.0f / len) : Point(1, 0);
        const Point normal(-dir.y, dir.x);
        const float life = std::fmax(0.0f, std::fmin(1.0f, points_[i].life));
        const Color4B c{color_.r, color_.g, color_.b, static_cast<uint8_t>(opacity * life)};
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        strip.push_back({parentToWorld.apply(points_[i].pos + normal * half), c, {0, v}});
        strip.push_back({parentToWorld.apply(points_[i].pos - normal * half), c, {1, v}});
    }
    renderer->drawTriangleStrip(texture_.get(), strip.data(), strip.size(), blend_);
}

}  // namespace eng
