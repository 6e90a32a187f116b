#pragma once
// A clipped window onto a larger container node that the finger drags. The
// view claims touches that start inside it, without swallowing them, so
// menus inside rows still see them. Releasing the drag keeps a little inertia
// and settles the container back inside its bounds.
#include "engine/Layer.h"

namespace eng {

class ScrollView;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

class ScrollView : public Layer {
  public:
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    bool init() override { return initWithViewSize({200, 200}); }

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    // The container's size; offsets keep it covering the view when bounded.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounce) { bounceable_ = bounce; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clip) { clipping_ = clip; }
    bool isClippingToBounds() const { return clipping_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // The container's position relative to the view's lower-left corner.
    void setContentOffset(const Point& offset, bool animated = false);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // The view's rectangle in world coordinates.
    Rect getViewRect() const;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    using Layer::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;
    void update(float dt) override;
    void onEnter() override;

    // Distance a touch must move before it counts as a drag.
    static constexpr float kMoveThreshold = 7.0f;

  protected:
    Point clampOffset(const Point& offset) const;
    void relocateContainer(bool animated);
    virtual void didScroll();

    Node* container_ = nullptr;
    Size viewSize_;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    Touch* touch_ = nullptr;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Point velocity_;
    bool settling_ = false;
    Point settleTarget_;
};

}  // namespace eng
