#pragma once
// Sends the window's input where a phone's would go: while an edit box is
// being edited, typed text, Backspace, Return, Escape (closes the keyboard)
// and Ctrl+V (paste) go to it; everything else goes first to the match's
// desktop controls (keys and mouse on the twin sticks, while a match runs),
// then to the engine's desktop mapper as touches, the back key and tilt. The
// edit boxes open and close the keyboard through SDL's text input.
#include <SDL.h>

#include "DesktopControls.h"
#include "engine/DesktopInput.h"

namespace eng {
class EditBox;
}

namespace host {

class InputRouter {
  public:
    InputRouter();
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // True when the event was used.
    bool handleEvent(const SDL_Event& event);
    eng::DesktopInput& desktopInput() { return desktop_; }
    DesktopControls& desktopControls() { return controls_; }
    // Before each frame.
    void frameStep() { controls_.frameStep(); }

  private:
    static bool handleEditing(const SDL_Event& event, eng::EditBox* box);

    eng::DesktopInput desktop_;
    // Declared after desktop_, whose keys it binds, so that it is destroyed first.
    DesktopControls controls_{desktop_};
};

}  // namespace host
