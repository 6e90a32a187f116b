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

    // Makes the folder when missing, checks that files can be made in it and
    // removes the frames an earlier run left there (files of other names
    // stay), so that every frame in it is this run's. ready() tells whether
    // that worked; error() then says why not, in the system's words.
    explicit FrameWriter(std::string folder);
    // The build tree's frames folder when it can be made and written, else
    // "kv2host-frames" in the temporary folder.
    static std::string defaultFolder();
    // `preferred` when it can be made and written, else `fallback`.
    static std::string usableFolder(const std::string& preferred, const std::string& fallback);
    static bool isDue(unsigned long frame, unsigned long lastFrame);
    static std::string fileName(unsigned long frame);
    // True for the names fileName() gives.
    static bool isFrameName(const std::string& name);

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    const std::string& folder() const { return folder_; }
    // Saves the renderer's screen; false (with a log line) when it cannot.
    bool write(eng::SdlRenderer& renderer, unsigned long frame);
    const std::vector<std::string>& written() const { return written_; }

  private:
    std::string folder_;
    bool ready_ = false;
    std::string error_;
    std::vector<std::string> written_;
};

}  // namespace host
