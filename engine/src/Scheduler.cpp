/*
 * Runs per-frame callbacks in priority order, then timers, for targets known just by their
 * pointer. Removal marks an entry, and the lists are purged at once or, during an update, when the
 * outermost update ends. Pausing is kept per target, so it holds back both kinds of callback.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace eng {

Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback fn) {
    // Retires the target's old entry, so each target has at most one live update.
    unscheduleUpdate(target);
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->fn = std::move(fn);
    entry->priority = priority;
    entry->isUpdate = true;
    // Lower priorities run first, and equal ones keep the order in which they were added.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const EntryPtr& e) { return p < e->priority; });
    updates_.insert(at, entry);
    // False does not resume a target that is already paused.
    if (paused) paused_[target] = true;
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& e : updates_) {
        if (e->target == target && !e->removed) e->removed = true;
    }
    if (!updating_) purge();
}

void Scheduler::schedule(Callback fn, void* target, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    // Rescheduling an existing timer only changes its interval, as a caller expects.
    for (auto& e : timers_) {
        if (!e->removed && e->target == target && e->key == key) {
            e->interval = interval;
            e->fn = std::move(fn);
            return;
        }
    }
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->key = key;
    entry->fn = std::move(fn);
    entry->interval = std::max(0.0f, interval);
    entry->repeat = repeat;
    entry->delay = std::max(0.0f, delay);
    entry->delayDone = entry->delay <= 0.0f;
    timers_.push_back(entry);
    if (paused) paused_[target] = true;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& e : timers_) {
        if (e->target == target && e->key == key) e->removed = true;
    }
    if (!updating_) purge();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& e : timers_) {
        if (e->target == target) e->removed = true;
    }
    for (auto& e : updates_) {
        if (e->target == target) e->removed = true;
    }
    paused_.erase(target);
    if (!updating_) purge();
}

void Scheduler::unscheduleAll() {
    for (auto& e : timers_) e->removed = true;
    for (auto& e : updates_) e->removed = true;
    paused_.clear();
    if (!updating_) purge();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const EntryPtr& e) {
        return !e->removed && e->target == target && e->key == key;
    });
}

void Scheduler::pauseTarget(void* target) {
    paused_[target] = true;
}
void Scheduler::resumeTarget(void* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const EntryPtr& e) { return !e->removed; });
}

size_t Scheduler::updateCount() const {
    return std::count_if(updates_.begin(), updates_.end(), [](const EntryPtr& e) { return !e->removed; });
}

void Scheduler::tick(Entry& e, float dt) {
    e.elapsed += dt;
    float fireWith = 0;
    if (!e.delayDone) {
        if (e.elapsed < e.delay) return;
        fireWith = e.elapsed;
        // With delay 1 and interval 0.5, an elapsed 1.2 fires and keeps 0.2; an elapsed 3 keeps
        // just 0.5.
        e.elapsed = std::min(e.elapsed - e.delay, e.interval);
        e.delayDone = true;
    } else {
        if (e.elapsed < e.interval) return;
        fireWith = e.elapsed;
        e.elapsed -= e.interval;
        // Drops a backlog instead of firing in a burst: at interval 1, an elapsed 1.3 keeps 0.3,
        // but 2.5 keeps nothing.
        if (e.elapsed >= e.interval) e.elapsed = 0;
    }
    // The count is of extra runs: repeat 0 fires once, repeat 2 three times.
    const bool last = e.repeat != kRepeatForever && e.timesExecuted >= e.repeat;
    ++e.timesExecuted;
    // Marked before the call, so a callback that schedules the same key again gets a fresh timer.
    if (last) e.removed = true;
    // Copy: the callback may reschedule this very key and replace fn.
    Callback fn = e.fn;
    fn(fireWith);
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    // An update called from a callback leaves the flag and the purge to the outer one.
    const bool outer = !updating_;
    updating_ = true;
    // Snapshots: entries added by callbacks wait for the next frame.
    const std::vector<EntryPtr> updates = updates_;
    for (const auto& e : updates) {
        // Checked right before each call, because an earlier callback may have removed the entry
        // or paused its target.
        if (e->removed || isTargetPaused(e->target)) continue;
        Callback fn = e->fn;
        fn(dt);
    }
    // Copied after the update callbacks, so it includes timers they added.
    const std::vector<EntryPtr> timers = timers_;
    for (const auto& e : timers) {
        if (e->removed || isTargetPaused(e->target)) continue;
        tick(*e, dt);
    }
    if (outer) {
        updating_ = false;
        purge();
    }
}

// Erases marked entries without reordering the rest, which keeps updates_ sorted for the search in
// scheduleUpdate.
void Scheduler::purge() {
    auto gone = [](const EntryPtr& e) { return e->removed; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), gone), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), gone), timers_.end());
}

}  // namespace eng
