#include "LifecycleDriver.h"

#include "engine/Log.h"

namespace host {

namespace {

// What the window did to the activity, for whoever watches the log.
void logStep(const char* step) {
    eng::logMessage(eng::LogLevel::Debug, "host", "activity %s", step);
}

}  // namespace

void LifecycleDriver::start(int width, int height) {
    if (started_ || finished_) return;
    started_ = true;
    natives_.onActivityCreated();
    natives_.onActivityStarted();
    natives_.onActivityResumed();
    // The resumed activity resumes its surface view too; in a process whose
    // game outlived an earlier activity this undoes that activity's stop.
    natives_.rendererResume();
    natives_.rendererInit(width, height);
    logStep("started");
}

void LifecycleDriver::surfaceRecreated(int width, int height) {
    if (!started_ || finished_) return;
    natives_.rendererInit(width, height);
}

void LifecycleDriver::minimise() {
    if (!started_ || finished_ || paused_) return;
    paused_ = true;
    natives_.onActivityPaused();
    natives_.rendererPause();
    logStep("paused");
}

void LifecycleDriver::restore() {
    if (!started_ || finished_ || !paused_) return;
    paused_ = false;
    natives_.rendererResume();
    natives_.onActivityResumed();
    logStep("resumed");
}

void LifecycleDriver::close() {
    if (!started_ || finished_) return;
    // An activity is always paused before it stops.
    minimise();
    finished_ = true;
    natives_.onActivityWillStop();
    natives_.onActivityStopped();
    logStep("stopped");
    natives_.onActivityDestroyed();
    logStep("destroyed");
}

}  // namespace host
