#pragma once
// The old scene fades out to a colour (black by default) over the first half
// of the duration, then the new scene fades in from it over the second half.
#include "engine/Geometry.h"
#include "engine/TransitionScene.h"

namespace eng {

class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool init(float duration, Scene* scene, const Color3B& color);

    // Opacity of the colour cover now, 0..255.
    uint8_t getCoverOpacity() const { return coverOpacity_; }
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  protected:
    void applyProgress(float p) override;

  private:
    Color3B color_{0, 0, 0};
    uint8_t coverOpacity_ = 0;
};

}  // namespace eng
