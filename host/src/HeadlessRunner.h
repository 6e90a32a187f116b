#pragma once
// Runs the director off-screen under a manual clock: frames of 1/60 s for
// the given time (at least one frame), writing the due frames as PNG.
namespace eng {
class SdlRenderer;
}

namespace host {

class FrameWriter;

class HeadlessRunner {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    HeadlessRunner(eng::SdlRenderer& renderer, FrameWriter& frames) : renderer_(renderer), frames_(frames) {}

    static unsigned long frameCount(double seconds);
    // True when every due frame was written.
    bool run(double seconds);

  private:
    eng::SdlRenderer& renderer_;
    FrameWriter& frames_;
};

}  // namespace host
