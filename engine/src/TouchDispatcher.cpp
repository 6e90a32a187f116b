/*
 * Passes touches to registered delegates in order of priority, lowest number first. Targeted
 * delegates see touches one at a time and get later phases only for those they claimed at the
 * beginning; touches that no swallowing delegate took then go to the standard delegates as a
 * group. Callbacks may add, remove or reorder delegates during a dispatch: entries are merely
 * flagged as removed, the walk uses copies of the lists, and purge erases flagged entries once
 * depth_ is back to zero.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/TouchDelegate.h"

namespace eng {

void TouchDispatcher::insert(std::vector<HandlerPtr>& list, HandlerPtr handler) {
    // Before every handler of equal or higher value: the newest of a priority goes first.
    auto at = std::find_if(list.begin(), list.end(), [&](const HandlerPtr& h) {
        // With priorities -1, 0, 0 a new 0 lands at position 1. Flagged entries are passed over,
        // as their priority no longer counts.
        return !h->removed && h->priority >= handler->priority;
    });
    list.insert(at, std::move(handler));
}

void TouchDispatcher::markRemoved(TouchDelegate* delegate) {
    for (auto* list : {&targeted_, &standard_}) {
        for (auto& h : *list) {
            // The copies walked by dispatch share these Handler objects, so the flag takes effect
            // at once even in a walk under way.
            if (h->delegate == delegate) h->removed = true;
        }
    }
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate) return;
    // Drops any earlier registration, targeted or standard, so a delegate has one live entry at
    // most; touches it had claimed are forgotten with it.
    markRemoved(delegate);
    auto h = std::make_shared<Handler>();
    h->delegate = delegate;
    h->priority = priority;
    insert(standard_, std::move(h));
    if (depth_ == 0) purge();
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    markRemoved(delegate);
    auto h = std::make_shared<Handler>();
    h->delegate = delegate;
    h->priority = priority;
    h->targeted = true;
    h->swallows = swallowsTouches;
    insert(targeted_, std::move(h));
    if (depth_ == 0) purge();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    markRemoved(delegate);
    if (depth_ == 0) purge();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&targeted_, &standard_}) {
        for (auto& h : *list) h->removed = true;
    }
    if (depth_ == 0) purge();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (auto* list : {&targeted_, &standard_}) {
        for (auto& h : *list) {
            if (h->delegate != delegate || h->removed || h->priority == priority) continue;
            // Re-insert a copy so that a walk in progress keeps a consistent list.
            auto moved = std::make_shared<Handler>(*h);
            moved->priority = priority;
            // Must come before insert, which may move the list's storage and leave `h` dangling.
            // For the same reason the function returns straight after instead of continuing the
            // loop.
            h->removed = true;
            insert(*list, std::move(moved));
            if (depth_ == 0) purge();
            return;
        }
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    for (const auto* list : {&targeted_, &standard_}) {
        for (const auto& h : *list) {
            if (h->delegate == delegate && !h->removed) return true;
        }
    }
    return false;
}

size_t TouchDispatcher::delegateCount() const {
    size_t n = 0;
    for (const auto* list : {&targeted_, &standard_}) {
        // Flagged entries can still be in the lists during a dispatch, so they are left out of the
        // count.
        n += std::count_if(list->begin(), list->end(), [](const HandlerPtr& h) { return !h->removed; });
    }
    return n;
}

void TouchDispatcher::purge() {
    for (auto* list : {&targeted_, &standard_}) {
        list->erase(
            std::remove_if(list->begin(), list->end(), [](const HandlerPtr& h) { return h->removed; }),
            list->end());
    }
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Began);
}
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Moved);
}
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Ended);
}
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Cancelled);
}

namespace {
// Keeps a delegate that is also a Ref alive while it runs its callback.
RefPtr<Ref> keepAlive(TouchDelegate* delegate) {
    // The cast gives null for a delegate that is no Ref, and then nothing is held.
    return RefPtr<Ref>(dynamic_cast<Ref*>(delegate));
}
}  // namespace

// Returns whether the delegate took the touch; dispatch combines that with h.swallows. Claims are
// compared by pointer, so a touch must stay the same object from beginning to end.
bool TouchDispatcher::deliverTargeted(Handler& h, Touch* touch, Phase phase) {
    auto claimedAt = std::find(h.claimed.begin(), h.claimed.end(), touch);
    if (phase == Phase::Began) {
        if (claimedAt != h.claimed.end()) return h.swallows;  // a repeated begin of a claimed touch
        auto keep = keepAlive(h.delegate);
        if (!h.delegate->ccTouchBegan(touch)) return false;
        // A delegate removed in its own callback keeps no claims.
        if (!h.removed) h.claimed.push_back(touch);
        return true;
    }
    // A delegate that refused the touch at its beginning hears nothing more of it.
    if (claimedAt == h.claimed.end()) return false;
    // The claim goes before the callback runs, while the iterator is still valid.
    if (phase == Phase::Ended || phase == Phase::Cancelled) h.claimed.erase(claimedAt);
    auto keep = keepAlive(h.delegate);
    switch (phase) {
        case Phase::Moved:
            h.delegate->ccTouchMoved(touch);
            break;
        case Phase::Ended:
            h.delegate->ccTouchEnded(touch);
            break;
        case Phase::Cancelled:
            h.delegate->ccTouchCancelled(touch);
            break;
        case Phase::Began:
            break;
    }
    return true;
}

void TouchDispatcher::deliverStandard(Handler& h, const std::vector<Touch*>& touches, Phase phase) {
    auto keep = keepAlive(h.delegate);
    switch (phase) {
        case Phase::Began:
            h.delegate->ccTouchesBegan(touches);
            break;
        case Phase::Moved:
            h.delegate->ccTouchesMoved(touches);
            break;
        case Phase::Ended:
            h.delegate->ccTouchesEnded(touches);
            break;
        case Phase::Cancelled:
            h.delegate->ccTouchesCancelled(touches);
            break;
    }
}

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase phase) {
    if (touches.empty()) return;
    // Callbacks can start another dispatch; the count makes sure that only the outermost one
    // purges.
    ++depth_;
    // Walk copies: callbacks may change the lists.
    const std::vector<HandlerPtr> targeted = targeted_;
    const std::vector<HandlerPtr> standard = standard_;
    std::vector<Touch*> remaining;
    remaining.reserve(touches.size());
    for (Touch* touch : touches) {
        if (!touch) continue;
        // A callback might release the touch while later delegates still need it.
        RefPtr<Touch> keepTouch(touch);
        bool swallowed = false;
        for (const auto& h : targeted) {
            // Checked at each step, since an earlier callback may have removed this handler.
            if (h->removed) continue;
            if (deliverTargeted(*h, touch, phase) && h->swallows) {
                swallowed = true;
                break;
            }
        }
        // This is decided anew in each phase: of touches A and B, with A claimed by a swallowing
        // delegate, the standard delegates get only B, for moves and the end as well.
        if (!swallowed) remaining.push_back(touch);
    }
    if (!remaining.empty()) {
        // `remaining` holds raw pointers and the references from the loop above are gone, so they
        // are taken again for the whole walk.
        std::vector<RefPtr<Touch>> keepTouches(remaining.begin(), remaining.end());
        for (const auto& h : standard) {
            if (!h->removed) deliverStandard(*h, remaining, phase);
        }
    }
    if (--depth_ == 0) purge();
}

}  // namespace eng
