/*
 * Turns finger, key and motion events into calls on registered delegates, through one shared
 * dispatcher. The four touch entry points funnel into handle, which updates active_ (fingers being
 * tracked) and ignored_ (fingers dropped until they lift or begin again) before it passes a batch
 * to touchDispatcher_. Suspending copies the active ids to ignored_ and cancels their touches, so
 * a finger held across a suspension stays silent after resuming.
 */
#include "engine/InputDispatcher.h"

#include "engine/AccelerometerDelegate.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/KeypadDelegate.h"
#include "engine/Log.h"
#include "engine/Touch.h"

namespace eng {
namespace {
InputDispatcher* instance = nullptr;
}

InputDispatcher* InputDispatcher::sharedInputDispatcher() {
    if (!instance) instance = new InputDispatcher();
    return instance;
}

// Lets a caller test for the dispatcher without creating it, which sharedInputDispatcher would do.
bool InputDispatcher::hasSharedInputDispatcher() {
    return instance != nullptr;
}

void InputDispatcher::purgeSharedInputDispatcher() {
    delete instance;
    // Resetting the pointer lets a later sharedInputDispatcher call build a fresh instance.
    instance = nullptr;
}

// Without a GLView only the y axis is flipped: at a window height of 320, view y 20 becomes 300.
// With no Director either, the height counts as 0 and y is just negated.
Point InputDispatcher::convertViewToDesign(const Point& viewPoint) const {
    if (GLView::hasSharedGLView()) return GLView::sharedGLView()->convertViewToDesign(viewPoint);
    const float height = Director::hasSharedDirector() ? Director::sharedDirector()->getWinSize().height : 0;
    return {viewPoint.x, height - viewPoint.y};
}

// The pointer is borrowed from active_; null means the finger is not being tracked, which includes
// ignored fingers.
Touch* InputDispatcher::getActiveTouch(long id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.get();
}

void InputDispatcher::touchesBegin(const std::vector<long>& ids, const std::vector<Point>& points,
                                   Coordinates in) {
    handle(Phase::Began, ids, points, in);
}
void InputDispatcher::touchesMove(const std::vector<long>& ids, const std::vector<Point>& points,
                                  Coordinates in) {
    handle(Phase::Moved, ids, points, in);
}
void InputDispatcher::touchesEnd(const std::vector<long>& ids, const std::vector<Point>& points,
                                 Coordinates in) {
    handle(Phase::Ended, ids, points, in);
}
void InputDispatcher::touchesCancel(const std::vector<long>& ids, const std::vector<Point>& points,
                                    Coordinates in) {
    handle(Phase::Cancelled, ids, points, in);
}

void InputDispatcher::handle(Phase phase, const std::vector<long>& ids, const std::vector<Point>& points,
                             Coordinates in) {
    if (ids.size() != points.size()) {
        logMessage(LogLevel::Warn, "input", "touch event with %zu ids and %zu points ignored", ids.size(),
                   points.size());
        return;
    }
    std::vector<RefPtr<Touch>> batch;
    std::vector<long> stale;
    for (size_t i = 0; i < ids.size(); ++i) {
        const long id = ids[i];
        const Point p = in == Coordinates::View ? convertViewToDesign(points[i]) : points[i];
        if (phase == Phase::Began) {
            // The older touch with this id is only noted here; it is cancelled after the loop,
            // before the new one is announced.
            if (active_.count(id)) stale.push_back(id);
            // A new press ends any earlier ignoring of this id, and the suspension check below may
            // start it again.
            ignored_.erase(id);
            if (areTouchesSuspended()) {
                ignored_.insert(id);
                continue;
            }
            batch.emplace_back(Touch::create(id, p));
            continue;
        }
        if (ignored_.count(id)) {
            // A lift or cancel is the last event of an ignored finger, so its id is released here;
            // moves keep it ignored.
            if (phase != Phase::Moved) ignored_.erase(id);
            continue;
        }
        auto it = active_.find(id);
        if (it == active_.end()) continue;
        // The position is updated for ends and cancels too, so delegates see the final point in
        // every phase.
        it->second->moveTo(p);
        batch.push_back(it->second);
    }
    if (!stale.empty()) {
        logMessage(LogLevel::Debug, "input", "touch began again while down: the old one is cancelled");
        std::vector<Touch*> old;
        // These references keep the old touches alive once active_ lets go of them, as
        // touchDispatcher_ receives bare pointers.
        std::vector<RefPtr<Touch>> keep;
        for (long id : stale) {
            keep.push_back(active_[id]);
            old.push_back(active_[id].get());
            active_.erase(id);
        }
        touchDispatcher_.touchesCancelled(old);
    }
    if (batch.empty()) return;
    std::vector<Touch*> touches;
    for (auto& t : batch) {
        touches.push_back(t.get());
        // The map changes before delegates run: inside a began callback getActiveTouch already
        // finds the touch, and inside an ended or cancelled one it returns null. The batch holds
        // the reference that keeps an erased touch alive.
        if (phase == Phase::Began) active_[t->getID()] = t;
        if (phase == Phase::Ended || phase == Phase::Cancelled) active_.erase(t->getID());
    }
    switch (phase) {
        case Phase::Began:
            touchDispatcher_.touchesBegan(touches);
            break;
        case Phase::Moved:
            touchDispatcher_.touchesMoved(touches);
            break;
        case Phase::Ended:
            touchDispatcher_.touchesEnded(touches);
            break;
        case Phase::Cancelled:
            touchDispatcher_.touchesCancelled(touches);
            break;
    }
}

void InputDispatcher::cancelAllTouches() {
    if (active_.empty()) return;
    std::vector<RefPtr<Touch>> keep;
    std::vector<Touch*> touches;
    for (auto& [id, t] : active_) {
        keep.push_back(t);
        touches.push_back(t.get());
    }
    // Cleared before the callbacks, so delegates find no active touch while being told of the
    // cancellation; keep holds the objects until they return.
    active_.clear();
    touchDispatcher_.touchesCancelled(touches);
}

void InputDispatcher::suspendTouches() {
    // Suspensions nest: only the first one cancels touches, and each needs its own resumeTouches.
    if (suspended_++ > 0) return;
    // Fingers that are down now stay ignored until they lift.
    for (const auto& [id, t] : active_) ignored_.insert(id);
    // Must come after the ids are copied to ignored_, because this empties active_.
    cancelAllTouches();
}

void InputDispatcher::resumeTouches() {
    // Surplus calls stop at zero, so they cannot offset a later suspendTouches.
    if (suspended_ > 0) --suspended_;
}

// Unlike the keys below, motion is still delivered while touches are suspended.
void InputDispatcher::accelerate(double x, double y, double z, double timestamp) {
    const Acceleration a{x, y, z, timestamp};
    accelerometer_.forEach([&](AccelerometerDelegate* d) { d->didAccelerate(a); });
}

void InputDispatcher::backKey() {
    if (areTouchesSuspended()) return;
    keypad_.forEach([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void InputDispatcher::menuKey() {
    if (areTouchesSuspended()) return;
    keypad_.forEach([](KeypadDelegate* d) { d->keyMenuClicked(); });
}

}  // namespace eng
