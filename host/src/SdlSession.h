#pragma once
// SDL for the host's lifetime: events always, video when a display can be
// used, audio when a device opens (otherwise the engine's audio runs silent).
// Headless sessions take no video and the silent audio driver.
namespace host {

class SdlSession {
  public:
    explicit SdlSession(bool headless);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return ok_; }
    bool hasVideo() const { return video_; }

    // An X11 or Wayland display is named in the environment.
    static bool displayNamed();

  private:
    bool ok_ = false;
    bool video_ = false;
};

}  // namespace host
