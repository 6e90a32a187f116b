/*
 * Runs actions on nodes: each entry holds a retained action and target until purge() releases
 * both. Removal happens in two stages. An entry is first marked removed and its action stopped,
 * then purge() drops it, at once or at the end of update() if a pass is under way. That keeps
 * indices and action pointers valid while step() calls back into the manager.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    // Entries are dropped here without a call to stop(), unlike in the remove methods.
    for (auto& r : running_) r.removed = true;
    purge();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    RefCounting::retain(action);
    RefCounting::retain(target);
    running_.push_back({target, action, paused, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto& r : running_) {
        if (r.action == action && !r.removed) {
            r.removed = true;
            action->stop();
        }
    }
    // During update() the entry stays in place, because the loop there still indexes running_ and
    // uses the action; update() purges at its end.
    if (!updating_) purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& r : running_) {
        if (!r.removed && r.target == target && r.action->getTag() == tag) {
            r.removed = true;
            r.action->stop();
            // Only the first live match goes; a second action with the same tag on this target
            // keeps running.
            break;
        }
    }
    if (!updating_) purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& r : running_) {
        if (!r.removed && r.target == target) {
            r.removed = true;
            r.action->stop();
        }
    }
    if (!updating_) purge();
}

void ActionManager::removeAllActions() {
    for (auto& r : running_) {
        if (!r.removed) {
            r.removed = true;
            r.action->stop();
        }
    }
    if (!updating_) purge();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    for (const auto& r : running_) {
        if (!r.removed && r.target == target && r.action->getTag() == tag) return r.action;
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    return std::count_if(running_.begin(), running_.end(),
                         [&](const Running& r) { return !r.removed && r.target == target; });
}

void ActionManager::pauseTarget(Node* target) {
    for (auto& r : running_) {
        if (r.target == target) r.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    for (auto& r : running_) {
        if (r.target == target) r.paused = false;
    }
}

void ActionManager::update(float dt) {
    updating_ = true;
    // The count is fixed before the loop, so an action added during this pass gets its first step
    // in the next one.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        // Index access: actions started by callbacks append to running_.
        if (running_[i].removed || running_[i].paused) continue;
        Action* action = running_[i].action;
        action->step(dt);
        // step() may itself have removed the action, which already called stop(); the check
        // prevents a second call.
        if (!running_[i].removed && action->isDone()) {
            running_[i].removed = true;
            action->stop();
        }
    }
    updating_ = false;
    purge();
}

void ActionManager::purge() {
    // Removed entries leave running_ before anything is released, since a release can run a
    // destructor that calls back into the manager. The stable partition keeps the remaining
    // actions in the order they were added.
    std::vector<Running> gone;
    auto it =
        std::stable_partition(running_.begin(), running_.end(), [](const Running& r) { return !r.removed; });
    gone.assign(it, running_.end());
    running_.erase(it, running_.end());
    for (auto& r : gone) {
        RefCounting::release(r.action);
        RefCounting::release(r.target);
    }
}

}  // namespace eng
