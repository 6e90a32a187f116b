#include "engine/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace eng {
namespace {

struct MainThreadState {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::thread::id mainId;
    bool marked = false;
};

MainThreadState& state() {
    static MainThreadState s;
    return s;
}

}  // namespace

void markMainThread() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.mainId = std::this_thread::get_id();
    s.marked = true;
}

bool isMainThread() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.marked) {
        s.mainId = std::this_thread::get_id();
        s.marked = true;
    }
    return s.mainId == std::this_thread::get_id();
}

void runOnMainThread(std::function<void()> fn) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(fn));
}

int drainMainThreadQueue() {
    auto& s = state();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(s.mutex);
        work.swap(s.queue);
    }
    for (auto& fn : work) fn();
    return static_cast<int>(work.size());
}

}  // namespace eng
