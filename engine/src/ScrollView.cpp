/*
 * Shows a window of fixed size onto a container node that may be larger, and moves that container
 * by touch. Children and the content size are handed on to the container, while the view's own
 * size is the visible area. The scroll offset is simply the container's position, with zero as its
 * upper bound and zero or less as its lower one. A touch drags the container directly; its
 * release, or an animated request, sets a target, and update then eases towards it frame by frame.
 * The delegate hears of these moves through didScroll.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/InputDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"

namespace eng {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    if (!container) {
        container = Layer::create();
        container->ignoreAnchorPointForPosition(false);
        container->setAnchorPoint({0, 0});
    }
    setContainer(container);
    setViewSize(viewSize);
    return true;
}

// Null or the present container changes nothing. Layer's own calls are used so that the container
// hangs on the view itself rather than on another container.
void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) Layer::removeChild(container_, true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    Layer::addChild(container_, 0, kInvalidTag);
}

// The base call is spelled out because this class's own setContentSize resizes the container
// instead.
void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

// Shrinking content can leave the offset out of range, so it is pulled back at once.
void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
    relocateContainer(false);
}

const Size& ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : viewSize_;
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    // Children go into the scrolling container, except the container itself.
    if (child == container_ || !container_) {
        Layer::addChild(child, zOrder, tag);
    } else {
        container_->addChild(child, zOrder, tag);
    }
}

// A view 300 wide over content 500 wide gives -200; at scale 0.5 the content fits and gives 0.
// Staying at or below zero keeps the bounds in the order std::clamp needs.
Point ScrollView::minContainerOffset() const {
    const Size content = getContentSize();
    const float sx = container_ ? container_->getScaleX() : 1.0f;
    const float sy = container_ ? container_->getScaleY() : 1.0f;
    return {std::min(0.0f, viewSize_.width - content.width * sx),
            std::min(0.0f, viewSize_.height - content.height * sy)};
}

Point ScrollView::maxContainerOffset() const {
    return {0, 0};
}

Point ScrollView::clampOffset(const Point& offset) const {
    const Point lo = minContainerOffset();
    const Point hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

// A bounceable view takes the offset unclamped. An animated call moves nothing yet: it leaves the
// target for update.
void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (!container_) return;
    const Point target = bounceable_ ? offset : clampOffset(offset);
    if (animated) {
        settling_ = true;
        settleTarget_ = target;
        velocity_ = {};
        return;
    }
    settling_ = false;
    container_->setPosition(target);
    didScroll();
}

Point ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Point();
}

void ScrollView::relocateContainer(bool animated) {
    const Point now = getContentOffset();
    const Point fixed = clampOffset(now);
    if (!(fixed == now)) setContentOffset(fixed, animated);
}

void ScrollView::didScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().applyToRect({0, 0, viewSize_.width, viewSize_.height});
}

void ScrollView::registerWithTouchDispatcher() {
    InputDispatcher::sharedInputDispatcher()->getTouchDispatcher()->addTargetedDelegate(
        this, getTouchPriority(), false);
}

// One touch is followed at a time, and a hidden ancestor refuses it. Taking hold stops any
// settling.
bool ScrollView::ccTouchBegan(Touch* touch) {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    if (touch_ || !getViewRect().containsPoint(touch->getLocation())) return false;
    touch_ = touch;
    dragging_ = true;
    touchMoved_ = false;
    settling_ = false;
    velocity_ = {};
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch) {
    if (touch != touch_ || !dragging_) return;
    Point delta = touch->getLocation() - touch->getPreviousLocation();
    if (!touchMoved_) {
        const Point total = touch->getLocation() - touch->getStartLocation();
        if (total.length() < kMoveThreshold) return;
        touchMoved_ = true;
        delta = total;  // the part below the threshold counts too
    }
    switch (direction_) {
        case ScrollViewDirection::Horizontal:
            delta.y = 0;
            break;
        case ScrollViewDirection::Vertical:
            delta.x = 0;
            break;
        case ScrollViewDirection::None:
            delta = {};
            break;
        case ScrollViewDirection::Both:
            break;
    }
    Point next = getContentOffset() + delta;
    if (bounceable_) {
        // Past the edge the content follows at half the finger's pace.
        const Point clamped = clampOffset(next);
        // The excess already there is halved again: from 0, a move of 10 lands on 5 and a second
        // one on 7.5.
        next = clamped + (next - clamped) * 0.5f;
    } else {
        next = clampOffset(next);
    }
    // Distance of the last move event, not a speed per second.
    velocity_ = delta;
    container_->setPosition(next);
    didScroll();
}

void ScrollView::ccTouchEnded(Touch* touch) {
    if (touch != touch_) return;
    touch_ = nullptr;
    dragging_ = false;
    if (!touchMoved_) velocity_ = {};
    settling_ = true;
    // The last move is carried on eight times over: 10 gives a target 80 further, cut to the
    // range. This also brings back content dragged past an edge.
    settleTarget_ = clampOffset(getContentOffset() + velocity_ * 8.0f);
}

void ScrollView::ccTouchCancelled(Touch* touch) {
    if (touch != touch_) return;
    touch_ = nullptr;
    dragging_ = false;
    velocity_ = {};
    settling_ = true;
    settleTarget_ = clampOffset(getContentOffset());
}

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!settling_ || dragging_ || !container_) return;
    const Point now = getContentOffset();
    const Point gap = settleTarget_ - now;
    if (gap.length() < 0.5f) {
        settling_ = false;
        container_->setPosition(settleTarget_);
    } else {
        // Ease out: close most of the gap each sixtieth of a second.
        const float k = 1.0f - std::pow(0.8f, dt * 60.0f);
        container_->setPosition(now + gap * k);
    }
    didScroll();
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    // Decided once, so that the pop matches the push.
    const bool clip = clipping_ && renderer;
    if (clip) {
        const AffineTransform world = parentToWorld.concat(nodeToParentTransform());
        renderer->pushClipRect(world.applyToRect({0, 0, viewSize_.width, viewSize_.height}));
    }
    Layer::visit(renderer, parentToWorld, parentOpacity);
    if (clip) renderer->popClipRect();
}

}  // namespace eng
