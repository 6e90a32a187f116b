/*
 * Darkens the outgoing scene into a solid colour and then uncovers the incoming one. The base
 * class feeds applyProgress values from 0 to 1; that picks the visible scene and stores the
 * cover's opacity, which draw uses for a window-sized quad laid over the scenes.
 */
#include "engine/TransitionFade.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace eng {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return createObject<TransitionFade>(duration, scene, Color3B{0, 0, 0});
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createObject<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::init(duration, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::applyProgress(float p) {
    const bool firstHalf = p < 0.5f;
    // The scenes swap at p = 0.5, when the cover is fully opaque, so the change itself is not
    // seen.
    getInScene()->setVisible(!firstHalf);
    if (getOutScene()) getOutScene()->setVisible(firstHalf);
    // Climbs to 1 at the midpoint and falls again: p = 0.25 and p = 0.75 both give 0.5, and 127.5
    // rounds to an opacity of 128.
    const float cover = firstHalf ? p * 2.0f : (1.0f - p) * 2.0f;
    coverOpacity_ = static_cast<uint8_t>(std::lround(255.0f * cover));
}

void TransitionFade::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    TransitionScene::draw(renderer, nodeToWorld, opacity);
    if (!renderer || coverOpacity_ == 0) return;
    const Size size = Director::sharedDirector()->getWinSize();
    const Color4B c{color_.r, color_.g, color_.b, coverOpacity_};
    const Vertex corners[4] = {{nodeToWorld.apply({0, 0}), c, {}},
                               {nodeToWorld.apply({size.width, 0}), c, {}},
                               {nodeToWorld.apply({0, size.height}), c, {}},
                               {nodeToWorld.apply({size.width, size.height}), c, {}}};
    renderer->drawQuad(nullptr, corners, BlendMode::Alpha);
}

}  // namespace eng
