#pragma once
// Writes headless frames as PNG files "frame_NNNNNN.png" (frames counted from
// 1): every 60th frame and the last one.
#include <string>
#include <vector>

namespace eng {
class SdlRenderer;
}

namespace host {

class FrameWriter {
  public:
    static constexpr unsigned long kEvery = 60;

    // The folder is made when missing; ready() tells whether that worked.
    explicit FrameWriter(std::string folder);
    // The build tree's frames folder when it can be made, else one in /tmp.
    static std::string defaultFolder();
    static bool isDue(unsigned long frame, unsigned long lastFrame);
    static std::string fileName(unsigned long frame);

    bool ready() const { return ready_; }
    const std::string& folder() const { return folder_; }
    // Saves the renderer's screen; false (with a log line) when it cannot.
    bool write(eng::SdlRenderer& renderer, unsigned long frame);
    const std::vector<std::string>& written() const { return written_; }

  private:
    std::string folder_;
    bool ready_ = false;
    std::vector<std::string> written_;
};

}  // namespace host
