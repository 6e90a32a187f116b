#pragma once
// The engine's thread and the one door into it. Reference counting, the
// autorelease pool, the director, the scheduler and the notification centre
// belong to that thread alone. Other threads (HTTP worker, network sockets,
// the activity's and the game service's callbacks) hand work over with
// runOnEngineThread, carrying plain data only: no Ref is made, retained or
// released off the engine's thread.
#include <functional>

namespace eng {

// Makes the calling thread the engine's thread. The renderer's start and the
// director's creation call it; it is fixed by the first of them and a later
// call from another thread is a fault (debug builds abort).
void fixEngineThread();
bool isEngineThreadFixed();
// False on every thread until the engine's thread is fixed.
bool isEngineThread();

// Safe from any thread. fn runs on the engine's thread after everything handed
// over before it: from another thread (or before the engine's thread is
// fixed) at the next drain; on the engine's thread itself at once, after the
// earlier work. So calls from several threads keep the order they were made in.
void runOnEngineThread(std::function<void()> fn);

// Engine thread: runs what was handed over so far, in order (work handed over
// meanwhile waits for the next drain). Returns how many ran. The director
// drains at the start of every frame.
int drainEngineThreadQueue();

// Debug builds abort with the name of the operation when called off the
// engine's thread once it is fixed; release builds check nothing.
void engineThreadFault(const char* operation);
inline void assertEngineThread(const char* operation) {
#ifndef NDEBUG
    if (isEngineThreadFixed() && !isEngineThread()) engineThreadFault(operation);
#else
    (void)operation;
#endif
}

}  // namespace eng
