// Design resolution policies and view/design conversion.
#include "engine/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

namespace eng {

namespace {
GLView* gView = nullptr;
}

GLView* GLView::sharedGLView() {
    if (!gView) gView = new GLView();
    return gView;
}

bool GLView::hasSharedGLView() {
    return gView != nullptr;
}

void GLView::purgeSharedGLView() {
    delete gView;
    gView = nullptr;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = {width, height};
    if (designSet_) {
        apply();
    } else {
        designSize_ = frameSize_;
        viewPort_ = {0, 0, width, height};
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    requestedDesign_ = {width, height};
    policy_ = policy;
    designSet_ = true;
    apply();
}

void GLView::apply() {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) return;
    Size design = requestedDesign_;
    scaleX_ = frameSize_.width / design.width;
    scaleY_ = frameSize_.height / design.height;
    switch (policy_) {
        case ResolutionPolicy::NoBorder:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            design.width = std::ceil(frameSize_.width / scaleX_);
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            design.height = std::ceil(frameSize_.height / scaleY_);
            break;
        case ResolutionPolicy::ExactFit:
            break;
    }
    designSize_ = design;
    const float w = design.width * scaleX_, h = design.height * scaleY_;
    viewPort_ = {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
    Director* director = Director::sharedDirector();
    director->setWinSize(designSize_);
    director->setVisibleRect(getVisibleOrigin(), getVisibleSize());
}

Size GLView::getVisibleSize() const {
    if (designSet_ && policy_ == ResolutionPolicy::NoBorder) {
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    }
    return designSize_;
}

Point GLView::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

Point GLView::convertViewToDesign(const Point& p) const {
    return {(p.x - viewPort_.origin.x) / scaleX_, (frameSize_.height - p.y - viewPort_.origin.y) / scaleY_};
}

Point GLView::convertDesignToView(const Point& p) const {
    return {p.x * scaleX_ + viewPort_.origin.x, frameSize_.height - (p.y * scaleY_ + viewPort_.origin.y)};
}

void GLView::setContentScaleFactor(float scale) {
    if (scale > 0) Director::sharedDirector()->setContentScaleFactor(scale);
}

float GLView::getContentScaleFactor() const {
    return Director::sharedDirector()->getContentScaleFactor();
}

}  // namespace eng
