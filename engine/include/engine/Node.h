#pragma once
// The scene-graph node: transform (position, anchor, clockwise rotation in
// degrees, scale including negative mirror scales), z order, tag, name, visibility,
// opacity, colour, content size, children, timers and actions.
//
// Children are kept sorted by z order, ties in the order they were added.
// Removing a node that is not a child does nothing.
#include <functional>
#include <string>

#include "engine/Array.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace eng {

class Action;
class Renderer;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Transform.
    virtual void setPosition(const Point& position) {
        position_ = position;
        transformDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    virtual void setRotation(float degrees) {
        rotation_ = degrees;
        transformDirty_ = true;
    }
    float getRotation() const { return rotation_; }
    virtual void setScale(float scale) {
        scaleX_ = scaleY_ = scale;
        transformDirty_ = true;
    }
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float s) {
        scaleX_ = s;
        transformDirty_ = true;
    }
    virtual void setScaleY(float s) {
        scaleY_ = s;
        transformDirty_ = true;
    }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchor_; }
    const Point& getAnchorPointInPoints() const { return anchorInPoints_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // Layers and scenes place their origin, not their anchor, at the position.
    void ignoreAnchorPointForPosition(bool ignore) {
        ignoreAnchor_ = ignore;
        transformDirty_ = true;
    }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Point convertToWorldSpace(const Point& nodePoint) const {
        return nodeToWorldTransform().apply(nodePoint);
    }
    Point convertToNodeSpace(const Point& worldPoint) const {
        return worldToNodeTransform().apply(worldPoint);
    }
    // As above, with points relative to the anchor.
    Point convertToWorldSpaceAR(const Point& nodePoint) const {
        return convertToWorldSpace(nodePoint + anchorInPoints_);
    }
    Point convertToNodeSpaceAR(const Point& worldPoint) const {
        return convertToNodeSpace(worldPoint) - anchorInPoints_;
    }
    // Bounding box in the parent's coordinates.
    Rect boundingBox() const;

    // Appearance.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // A name for tools to find the node by (a caption-less button, say); empty by default.
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);
    // Orders nodes of equal z that differ only in GL depth.
    void setVertexZ(float z) { vertexZ_ = z; }
    float getVertexZ() const { return vertexZ_; }

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    Array* getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_ ? children_->count() : 0; }
    Node* getParent() const { return parent_; }

    // Life cycle hooks.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every timer and action of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Timers.
    Scheduler* getScheduler() const;
    virtual void update(float) {}
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Timers are keyed by this node's address, the one pause and clean-up use,
    // even when the class has other bases before Node.
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0.0f, unsigned int repeat = kRepeatForever,
                  float delay = 0.0f) {
        T* self = static_cast<T*>(this);
        getScheduler()->schedule([self, method](float dt) { (self->*method)(dt); }, static_cast<Node*>(this),
                                 Scheduler::keyFor(method), interval, repeat, delay, !running_);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0.0f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        getScheduler()->unschedule(Scheduler::keyFor(method), static_cast<Node*>(this));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return getScheduler()->isScheduled(Scheduler::keyFor(method),
                                           static_cast<void*>(const_cast<Node*>(this)));
    }
    // Lambda timers identified by key.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0.0f,
                  unsigned int repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay) {
        schedule(std::move(fn), key, 0.0f, 0, delay);
    }
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Drawing: visit walks the tree (children below z 0, self, the rest);
    // draw paints this node alone with the given world transform.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity);
    void visit(Renderer* renderer);
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity);
    // Opacity a child inherits: when on, children draw with parent's opacity multiplied in.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

  protected:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    Point position_;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Point anchor_;
    Point anchorInPoints_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    int tag_ = kInvalidTag;
    std::string name_;
    int zOrder_ = 0;
    float vertexZ_ = 0;
    unsigned long orderOfArrival_ = 0;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    Node* parent_ = nullptr;
    Array* children_ = nullptr;
    bool running_ = false;
    bool reorderDirty_ = false;
};

}  // namespace eng
