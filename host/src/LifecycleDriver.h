#pragma once
// Plays the activity's and the renderer's lifecycle through the natives, in
// the order Android calls them: created, started, resumed (the activity and
// its surface view), then the surface (the renderer's initialisation, which
// launches); minimise pauses and restore resumes; closing pauses (when still
// running), then will stop, stopped and destroyed. Repeated events in the
// same state are ignored.
#include "ActivityNatives.h"

namespace host {

class LifecycleDriver {
  public:
    explicit LifecycleDriver(ActivityNatives& natives) : natives_(natives) {}

    // Activity start-up and the first surface of width x height pixels.
    void start(int width, int height);
    // The render device was lost and made again: a new surface, so the reload path.
    void surfaceRecreated(int width, int height);
    void minimise();
    void restore();
    void close();

    bool isStarted() const { return started_; }
    bool isPaused() const { return paused_; }
    bool isFinished() const { return finished_; }

  private:
    ActivityNatives& natives_;
    bool started_ = false;
    bool paused_ = false;
    bool finished_ = false;
};

}  // namespace host
