#pragma once
// Runs per-frame updates and interval timers of targets. Time only advances
// when the director ticks the scheduler (never while it is paused).
//
// Timers: after `delay` seconds (0: after `interval`) the callback runs, then
// every `interval` seconds, `repeat` more times (kRepeatForever: until
// unscheduled). A timer fires at most once per frame; when a frame is longer
// than the interval the extra time is dropped rather than fired in a burst.
// Callbacks may schedule and unschedule anything: a timer removed during a
// frame does not run again, one added during a frame first runs next frame.
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace eng {

constexpr unsigned int kRepeatForever = UINT_MAX - 1;

class Scheduler : public Ref {
  public:
    using Callback = std::function<void(float)>;

    Scheduler() = default;
    ~Scheduler() override;
    bool init() { return true; }

    void update(float dt);

    // Every-frame update; lower priority runs first, equal priorities in the order added.
    void scheduleUpdate(void* target, int priority, bool paused, Callback fn);
    void unscheduleUpdate(void* target);

    void schedule(Callback fn, void* target, const std::string& key, float interval, unsigned int repeat,
                  float delay, bool paused);
    void schedule(Callback fn, void* target, const std::string& key, float interval, bool paused) {
        schedule(std::move(fn), target, key, interval, kRepeatForever, 0.0f, paused);
    }
    void scheduleOnce(Callback fn, void* target, const std::string& key, float delay) {
        schedule(std::move(fn), target, key, 0.0f, 0, delay, false);
    }
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    // Member-function timers: the member itself identifies the timer.
    template <class T>
    static std::string keyFor(void (T::*method)(float)) {
        std::string key = "\x01member:";
        key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }
    template <class T>
    void schedule(T* target, void (T::*method)(float), float interval, unsigned int repeat, float delay,
                  bool paused) {
        schedule([target, method](float dt) { (target->*method)(dt); }, target, keyFor(method), interval,
                 repeat, delay, paused);
    }
    template <class T>
    void unschedule(T* target, void (T::*method)(float)) {
        unschedule(keyFor(method), target);
    }
    template <class T>
    bool isScheduled(T* target, void (T::*method)(float)) const {
        return isScheduled(keyFor(method), target);
    }

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    size_t timerCount() const;
    size_t updateCount() const;

  private:
    struct Entry {
        void* target = nullptr;
        std::string key;
        Callback fn;
        int priority = 0;
        bool isUpdate = false;
        float interval = 0;
        float delay = 0;
        unsigned int repeat = kRepeatForever;
        unsigned int timesExecuted = 0;
        float elapsed = 0;
        bool delayDone = true;
        bool removed = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    void tick(Entry& entry, float dt);
    void purge();

    std::vector<EntryPtr> updates_;
    std::vector<EntryPtr> timers_;
    std::unordered_map<void*, bool> paused_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
};

}  // namespace eng
