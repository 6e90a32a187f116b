#pragma once
// The picture tests' drawing surface: a fresh director and view over a
// software renderer of the frame size, the design size on a fixed height,
// content scale 1.
#include <memory>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/SdlRenderer.h"

namespace picture {

// Null when no renderer could be made.
inline std::unique_ptr<eng::SdlRenderer> startOffscreenFrame(int width, int height, int designWidth,
                                                             int designHeight) {
    eng::Director::purgeSharedDirector();
    eng::GLView::purgeSharedGLView();
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createOffscreen(width, height);
    if (!renderer) return renderer;
    eng::GLView* view = eng::GLView::sharedGLView();
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(designWidth, designHeight, eng::ResolutionPolicy::FixedHeight);
    eng::Director* director = eng::Director::sharedDirector();
    director->setContentScaleFactor(1);
    director->setRenderer(renderer.get());
    return renderer;
}

inline std::unique_ptr<eng::SdlRenderer> startOffscreenFrame(int width, int height) {
    return startOffscreenFrame(width, height, width, height);
}

}  // namespace picture
