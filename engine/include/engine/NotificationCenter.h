#pragma once
// Named notifications between components. Delivery is synchronous on the
// engine's thread, to observers in the order they were added. Handlers may
// post, add and remove observers: an observer removed during a post is not
// called afterwards, one added during a post first hears the next post.
// Engine thread only: another thread hands a post over through
// runOnEngineThread (EngineThread.h), with the payload made on arrival.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class NotificationCenter {
  public:
    using Handler = std::function<void(Ref*)>;

    static NotificationCenter* sharedNotificationCenter();

    // `sender`, when given, filters posts to those whose object is sender.
    void addObserver(void* target, const std::string& name, Handler handler, Ref* sender = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*method)(Ref*), const std::string& name, Ref* sender = nullptr) {
        addObserver(
            static_cast<void*>(target), name, [target, method](Ref* o) { (target->*method)(o); }, sender);
    }
    void removeObserver(void* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(void* target);
    bool hasObserver(void* target, const std::string& name) const;
    size_t observerCount(const std::string& name) const;

    // The object is retained until every observer has been called.
    void postNotification(const std::string& name, Ref* object = nullptr);

  private:
    struct Observer {
        void* target;
        std::string name;
        Handler handler;
        Ref* sender;
        bool removed = false;
    };
    using ObserverPtr = std::shared_ptr<Observer>;

    void purge();

    std::vector<ObserverPtr> observers_;
    int posting_ = 0;
};

}  // namespace eng
