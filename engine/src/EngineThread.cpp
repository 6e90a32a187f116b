#include "engine/EngineThread.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Log.h"

namespace eng {
namespace {

struct Work {
    uint64_t sequence;
    std::function<void()> fn;
};

struct EngineThreadState {
    std::atomic<std::thread::id> engineThread{};
    std::mutex mutex;
    std::deque<Work> queue;
    uint64_t nextSequence = 1;
};

// Never destroyed: worker threads may still hand work over while the process ends.
EngineThreadState& state() {
    static auto* s = new EngineThreadState();
    return *s;
}

bool takeUpTo(uint64_t last, Work& work) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.queue.empty() || s.queue.front().sequence > last) return false;
    work = std::move(s.queue.front());
    s.queue.pop_front();
    return true;
}

// One at a time, so that work which hands over more work (and so drains
// again from inside) still runs everything in the order it was handed over.
int runUpTo(uint64_t last) {
    int count = 0;
    Work work;
    while (takeUpTo(last, work)) {
        work.fn();
        work.fn = nullptr;
        ++count;
    }
    return count;
}

}  // namespace

void fixEngineThread() {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id current{};
    if (state().engineThread.compare_exchange_strong(current, self) || current == self) return;
    engineThreadFault("fixEngineThread");
}

bool isEngineThreadFixed() {
    return state().engineThread.load() != std::thread::id{};
}

bool isEngineThread() {
    return state().engineThread.load() == std::this_thread::get_id();
}

void runOnEngineThread(std::function<void()> fn) {
    if (!fn) return;
    auto& s = state();
    uint64_t sequence = 0;
    {
        std::lock_guard lock(s.mutex);
        sequence = s.nextSequence++;
        s.queue.push_back({sequence, std::move(fn)});
    }
    if (isEngineThread()) runUpTo(sequence);
}

int drainEngineThreadQueue() {
    assertEngineThread("drainEngineThreadQueue");
    auto& s = state();
    uint64_t last = 0;
    {
        std::lock_guard lock(s.mutex);
        last = s.nextSequence - 1;
    }
    return runUpTo(last);
}

void engineThreadFault(const char* operation) {
    logMessage(LogLevel::Error, "engine", "%s called off the engine's thread", operation);
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace eng
