#pragma once
// Runs the director off-screen under a manual clock: frames of 1/60 s for
// the given time (at least one frame), writing the due frames as PNG, and
// telling a progress watcher (when one is set) of every second simulated.
// Hooks around each frame feed scripted input and read the match; paced by
// the wall clock, a run keeps time with programs it meets over the network.
#include <functional>
#include <string>

namespace eng {
class SdlRenderer;
}

namespace host {

class FrameWriter;

class HeadlessRunner {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;
    static constexpr unsigned long kProgressEvery = 60;
    using Progress = std::function<void(unsigned long frame, unsigned long lastFrame)>;
    // Before frame `frame` (from 1) is stepped, with the seconds simulated so far.
    using BeforeFrame = std::function<void(unsigned long frame, double seconds)>;
    using AfterFrame = std::function<void(unsigned long frame)>;

    HeadlessRunner(eng::SdlRenderer& renderer, FrameWriter& frames) : renderer_(renderer), frames_(frames) {}

    static unsigned long frameCount(double seconds);
    // Called after every kProgressEvery-th frame and after the last.
    void setProgress(Progress progress) { progress_ = std::move(progress); }
    void setBeforeFrame(BeforeFrame hook) { beforeFrame_ = std::move(hook); }
    void setAfterFrame(AfterFrame hook) { afterFrame_ = std::move(hook); }
    // Frame n is not stepped before n/60 s of wall time have passed.
    void setRealTime(bool on) { realTime_ = on; }
    static bool isProgressDue(unsigned long frame, unsigned long lastFrame);
    // "frame 120 of 1800, 2.0 of 30.0 s simulated"
    static std::string progressText(unsigned long frame, unsigned long lastFrame);
    // True when every due frame was written.
    bool run(double seconds);
    // Ends the run after the frame being stepped (a script's "end").
    void stop() { stopped_ = true; }
    // Frames stepped by the last run.
    unsigned long framesRun() const { return framesRun_; }

  private:
    eng::SdlRenderer& renderer_;
    FrameWriter& frames_;
    Progress progress_;
    BeforeFrame beforeFrame_;
    AfterFrame afterFrame_;
    bool realTime_ = false;
    bool stopped_ = false;
    unsigned long framesRun_ = 0;
};

}  // namespace host
