/*
 * Delivers named notifications synchronously: the posting call runs the matching handlers itself
 * before it returns. Observers live in one shared list, and removal first only marks an entry.
 * Marked entries are erased once no post is running, so handlers may add, remove or post again
 * from inside a post.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

#include "engine/EngineThread.h"

namespace eng {

NotificationCenter* NotificationCenter::sharedNotificationCenter() {
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(void* target, const std::string& name, Handler handler, Ref* sender) {
    assertEngineThread("NotificationCenter::addObserver");
    // A live entry for the same target and name wins: a second registration is ignored even if its
    // handler or sender differs. Entries already marked removed don't count, so a target can
    // register again during the post in which it was removed.
    if (hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler), sender}));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    assertEngineThread("NotificationCenter::removeObserver");
    for (auto& o : observers_) {
        if (o->target == target && o->name == name) o->removed = true;
    }
    if (!posting_) purge();
}

int NotificationCenter::removeAllObservers(void* target) {
    assertEngineThread("NotificationCenter::removeAllObservers");
    int n = 0;
    for (auto& o : observers_) {
        if (o->target == target && !o->removed) {
            o->removed = true;
            ++n;
        }
    }
    if (!posting_) purge();
    return n;
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const ObserverPtr& o) {
        return !o->removed && o->target == target && o->name == name;
    });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(observers_.begin(), observers_.end(),
                         [&](const ObserverPtr& o) { return !o->removed && o->name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    assertEngineThread("NotificationCenter::postNotification");
    RefPtr<Ref> keep(object);
    // Handlers may grow observers_ through addObserver, which would invalidate iterators into it.
    // An observer added during a post first hears the next one.
    std::vector<ObserverPtr> matching;
    for (const auto& o : observers_) {
        if (!o->removed && o->name == name && (!o->sender || o->sender == object)) matching.push_back(o);
    }
    ++posting_;
    for (const auto& o : matching) {
        // An earlier handler in this same post may have removed this observer.
        if (o->removed) continue;
        Handler handler = o->handler;
        handler(object);
    }
    // Nested posts raise the counter too, so only the outermost one erases.
    if (--posting_ == 0) purge();
}

void NotificationCenter::purge() {
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [](const ObserverPtr& o) { return o->removed; }),
        observers_.end());
}

}  // namespace eng
