#pragma once
// The interactive run: SDL events to input and to the lifecycle, and one
// director frame per animation interval on the steady clock. Minimised, no
// frames are drawn (as a phone's renderer stops); closing the window, or the
// library asking to exit, ends the run through the lifecycle.
#include <SDL.h>

#include <optional>

namespace host {

class HostWindow;
class InputRouter;
class LifecycleDriver;

class WindowLoop {
  public:
    WindowLoop(HostWindow& window, LifecycleDriver& lifecycle, InputRouter& input)
        : window_(window), lifecycle_(lifecycle), input_(input) {}

    // Until the window closes, or for `seconds` when given.
    void run(std::optional<double> seconds);
    // From the library's exit request: closes at the next turn of the loop.
    void requestClose() { closeRequested_ = true; }

  private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void frameSizeChanged();

    HostWindow& window_;
    LifecycleDriver& lifecycle_;
    InputRouter& input_;
    bool closeRequested_ = false;
};

}  // namespace host
