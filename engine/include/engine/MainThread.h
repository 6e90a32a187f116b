#pragma once
// Work handed from other threads (HTTP worker, activity natives, game-service
// callbacks) to the engine's thread. The director drains the queue at the
// start of every frame.
#include <functional>

namespace eng {

// The thread that first calls this (or markMainThread) is the engine's thread.
void markMainThread();
bool isMainThread();

// Runs fn on the engine's thread in the next drain; safe from any thread.
void runOnMainThread(std::function<void()> fn);

// Runs everything queued so far, in order. Returns how many ran.
int drainMainThreadQueue();

}  // namespace eng
