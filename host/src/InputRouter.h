#pragma once
// Sends the window's input where a phone's would go: while an edit box is
// being edited, typed text, Backspace, Return, Escape (closes the keyboard)
// and Ctrl+V (paste) go to it; everything else goes to the engine's desktop
// mapper as touches, the back key and tilt. The edit boxes open and close the
// keyboard through SDL's text input.
#include <SDL.h>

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

  private:
    static bool handleEditing(const SDL_Event& event, eng::EditBox* box);

    eng::DesktopInput desktop_;
};

}  // namespace host
