#include "engine/Node.h"

#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"

namespace eng {
namespace {
unsigned long nextOrderOfArrival = 1;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}  // namespace

Node* Node::create() {
    return createObject<Node>();
}

Node::Node() = default;

Node::~Node() {
    if (userObject_) RefCounting::release(userObject_);
    if (children_) {
        for (Ref* child : *children_) static_cast<Node*>(child)->parent_ = nullptr;
        RefCounting::release(children_);
    }
    if (Director::hasSharedDirector()) {
        // Timers and actions hold raw pointers to us: drop them.
        getScheduler()->unscheduleAllForTarget(this);
        Director::sharedDirector()->getActionManager()->removeAllActionsFromTarget(this);
    }
}

void Node::setAnchorPoint(const Point& anchor) {
    anchor_ = anchor;
    anchorInPoints_ = {contentSize_.width * anchor.x, contentSize_.height * anchor.y};
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    anchorInPoints_ = {size.width * anchor_.x, size.height * anchor_.y};
    transformDirty_ = true;
}

AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    float x = position_.x;
    float y = position_.y;
    if (ignoreAnchor_) {
        x += anchorInPoints_.x;
        y += anchorInPoints_.y;
    }
    // Clockwise degrees on a y-up plane.
    const float radians = -rotation_ * kDegreesToRadians;
    const float c = rotation_ == 0 ? 1.0f : std::cos(radians);
    const float s = rotation_ == 0 ? 0.0f : std::sin(radians);
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    t.tx = x - (t.a * anchorInPoints_.x + t.c * anchorInPoints_.y);
    t.ty = y - (t.b * anchorInPoints_.x + t.d * anchorInPoints_.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

void Node::setUserObject(Ref* object) {
    if (object) RefCounting::retain(object);
    if (userObject_) RefCounting::release(userObject_);
    userObject_ = object;
}

void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::insertChild(Node* child, int zOrder) {
    if (!children_) children_ = Array::createWithCapacity(4), RefCounting::retain(children_);
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    // Keep children sorted by z; equal z keeps arrival order.
    size_t at = children_->count();
    while (at > 0 && static_cast<Node*>(children_->objectAtIndex(at - 1))->zOrder_ > zOrder) --at;
    children_->insertObject(child, at);
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}
void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this || child->parent_) return;
    insertChild(child, zOrder);
    child->tag_ = tag;
    child->parent_ = this;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool doCleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    child->parent_ = nullptr;
    children_->removeObject(child);
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || !children_ || child->parent_ != this || !children_->containsObject(child)) return;
    detachChild(child, doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, doCleanup);
}

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    if (!children_) return;
    RefPtr<Array> old(children_);
    RefCounting::release(children_);
    children_ = nullptr;
    for (Ref* ref : *old) {
        auto* child = static_cast<Node*>(ref);
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (doCleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this || !children_) return;
    RefPtr<Node> keep(child);
    children_->removeObject(child);
    insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const {
    if (!children_) return nullptr;
    for (Ref* ref : *children_) {
        auto* child = static_cast<Node*>(ref);
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

namespace {
template <class Fn>
void forEachChild(Array* children, Fn fn) {
    if (!children) return;
    // Hooks may add or remove children: walk a copy.
    RefPtr<Array> copy(Array::createWithArray(children));
    for (Ref* ref : *copy) fn(static_cast<Node*>(ref));
}
}  // namespace

void Node::onEnter() {
    running_ = true;
    forEachChild(children_, [](Node* c) { c->onEnter(); });
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    forEachChild(children_, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChild(children_, [](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    forEachChild(children_, [](Node* c) { c->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild(children_, [](Node* c) { c->cleanup(); });
}

Scheduler* Node::getScheduler() const {
    return Director::sharedDirector()->getScheduler();
}

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval,
                    unsigned int repeat, float delay) {
    getScheduler()->schedule(std::move(fn), this, key, interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}
void Node::unscheduleAllSelectors() {
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    Director::sharedDirector()->getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    Director::sharedDirector()->getActionManager()->resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    Director::sharedDirector()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::sharedDirector()->getActionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Director::sharedDirector()->getActionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::sharedDirector()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::sharedDirector()->getActionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::numberOfRunningActions() const {
    return Director::sharedDirector()->getActionManager()->numberOfRunningActionsInTarget(
        const_cast<Node*>(this));
}

void Node::visit(Renderer* renderer) {
    visit(renderer, AffineTransform::identity(), 255);
}

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    const AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    const uint8_t opacity = cascadeOpacity_ ? static_cast<uint8_t>(opacity_ * parentOpacity / 255) : opacity_;
    const uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    size_t i = 0;
    const size_t n = getChildrenCount();
    for (; i < n; ++i) {
        auto* child = static_cast<Node*>(children_->objectAtIndex(i));
        if (child->zOrder_ >= 0) break;
        child->visit(renderer, world, childOpacity);
    }
    draw(renderer, world, opacity);
    for (; i < n; ++i) {
        static_cast<Node*>(children_->objectAtIndex(i))->visit(renderer, world, childOpacity);
    }
}

void Node::draw(Renderer*, const AffineTransform&, uint8_t) {}

}  // namespace eng
