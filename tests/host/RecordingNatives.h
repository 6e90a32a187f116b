/*
 * Each lifecycle native the host calls appends one short word to a public list, so a test can
 * compare the whole sequence in one equality check. rendererInit also writes its size, as in
 * "rendererInit 320x200". The list just grows: a test clears it once its own set-up calls are
 * done.
 */
#pragma once
// Stands in for the library's natives and records the host's calls in order.
#include <string>
#include <vector>

#include "LifecycleDriver.h"

class RecordingNatives : public host::ActivityNatives {
  public:
    std::vector<std::string> calls;

    void rendererInit(int w, int h) override {
        calls.push_back("rendererInit " + std::to_string(w) + "x" + std::to_string(h));
    }
    void rendererPause() override { calls.push_back("rendererPause"); }
    void rendererResume() override { calls.push_back("rendererResume"); }
    void onActivityCreated() override { calls.push_back("created"); }
    void onActivityStarted() override { calls.push_back("started"); }
    void onActivityResumed() override { calls.push_back("resumed"); }
    void onActivityPaused() override { calls.push_back("paused"); }
    void onActivityWillStop() override { calls.push_back("willStop"); }
    void onActivityStopped() override { calls.push_back("stopped"); }
    void onActivityDestroyed() override { calls.push_back("destroyed"); }
};
