#pragma once
// A fading ribbon behind a moving point. The streak's position is the point
// it follows; the ribbon's points stay where they were laid, in the parent's
// space. update(dt) ages the points (a point lasts the fade time), drops the
// dead ones and lays a new point once the position moved at least the
// minimum segment. Drawn as a textured triangle strip `stroke` points wide.
#include <deque>
#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace eng {

class MotionStreak : public Node {
  public:
    // A missing texture file logs a line and draws plain colour.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture);
    bool init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

    void update(float dt) override;
    // Drops every point (after a jump).
    void reset();
    void tintWithColor(const Color3B& color) { setColor(color); }

    void setStroke(float stroke) { stroke_ = stroke; }
    float getStroke() const { return stroke_; }
    void setFadeTime(float fade) { fade_ = fade; }
    float getFadeTime() const { return fade_; }
    void setMinSeg(float minSeg) { minSeg_ = minSeg; }
    float getMinSeg() const { return minSeg_; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    void setBlendAdditive(bool additive) { blend_ = additive ? BlendMode::Additive : BlendMode::Alpha; }
    size_t getPointCount() const { return points_.size(); }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  private:
    struct StreakPoint {
        Point pos;
        float life;  // 1 when laid, 0 when gone
    };

    float fade_ = 0;
    float minSeg_ = 0;
    float stroke_ = 0;
    RefPtr<Texture2D> texture_;
    BlendMode blend_ = BlendMode::Alpha;
    std::deque<StreakPoint> points_;
};

}  // namespace eng
