#pragma once
// Hands touch events to delegates. Targeted delegates are served first, one
// touch at a time, in priority order (lower value first; among equal
// priorities the newest registration first). A targeted delegate claims a
// touch by returning true from ccTouchBegan and then receives that touch's
// moves and its end or cancel; a swallowing delegate's claimed touches reach
// nobody after it. Standard delegates then get the touches left over, as a
// set, in the same priority order.
//
// Delegates may be added, removed or re-prioritised from inside a callback:
// a removed delegate is not called again, an added one takes part from the
// next event on. Delegates are not owned; when a delegate is also a Ref it is
// kept alive while it is being called.
#include <memory>
#include <vector>

namespace eng {

class Touch;
class TouchDelegate;

class TouchDispatcher {
  public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a delegate that is already registered replaces its registration.
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;
    size_t delegateCount() const;

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

  private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool targeted = false;
        bool swallows = false;
        bool removed = false;
        std::vector<Touch*> claimed;
    };
    using HandlerPtr = std::shared_ptr<Handler>;

    void dispatch(const std::vector<Touch*>& touches, Phase phase);
    bool deliverTargeted(Handler& handler, Touch* touch, Phase phase);
    void deliverStandard(Handler& handler, const std::vector<Touch*>& touches, Phase phase);
    void insert(std::vector<HandlerPtr>& list, HandlerPtr handler);
    void markRemoved(TouchDelegate* delegate);
    void purge();

    std::vector<HandlerPtr> targeted_;
    std::vector<HandlerPtr> standard_;
    int depth_ = 0;
};

}  // namespace eng
