/*
 * Implements the ActivityNatives interface, so that code holding just a reference to it, as
 * LifecycleDriver does, can drive the library; keeping the calls in order is that driver's job.
 */
#pragma once
// The library's natives, called as plain functions (jni/PlainNatives.h).
#include "ActivityNatives.h"

namespace host {

class LibraryNatives : public ActivityNatives {
  public:
    void rendererInit(int width, int height) override;
    void rendererPause() override;
    void rendererResume() override;
    void onActivityCreated() override;
    void onActivityStarted() override;
    void onActivityResumed() override;
    void onActivityPaused() override;
    void onActivityWillStop() override;
    void onActivityStopped() override;
    void onActivityDestroyed() override;
};

}  // namespace host
