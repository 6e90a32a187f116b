#pragma once
// Maps SDL desktop events onto the input dispatcher, as a phone would send
// them:
// - left mouse button: touch 0, following the mouse while held;
// - Ctrl + left button: touch 1 instead; releasing the button while Ctrl is
//   still held leaves touch 1 pressed where it is (so a second finger can be
//   held while touch 0 moves), releasing Ctrl lifts it;
// - Escape, Backspace and the Android back key: the back key;
// - arrow keys: tilt by 0.1 g per press (left/right on x, up/down on y),
//   Home resets to lying flat (0, 0, -1);
// - key bindings registered by the game: each key pushes a virtual touch away
//   from its resting point by an offset; the touch is down while any of its
//   keys is held and sits at rest + the sum of the held keys' offsets.
// Bindings are checked before the built-in keys.
#include <SDL.h>

#include <map>
#include <set>

#include "engine/Geometry.h"

namespace eng {

class InputDispatcher;

class DesktopInput {
  public:
    static constexpr long kMouseTouch = 0;
    static constexpr long kSecondTouch = 1;
    static constexpr double kTiltStep = 0.1;

    // Events go to the given dispatcher (the shared one when null).
    explicit DesktopInput(InputDispatcher* dispatcher = nullptr);

    // True when the event was turned into input.
    bool handleEvent(const SDL_Event& event);

    // Points in design coordinates; binding a key again replaces its binding.
    void bindKeyToVirtualTouch(SDL_Keycode key, long touchId, const Point& rest, const Point& offset);
    void unbindKey(SDL_Keycode key);
    void clearKeyBindings();

    const Point& getTilt() const { return tilt_; }

  private:
    struct Binding {
        long touchId;
        Point rest;
        Point offset;
    };
    InputDispatcher* input() const;
    bool handleKey(const SDL_KeyboardEvent& key, bool down);
    void updateVirtualTouch(long touchId, const Point& rest);
    void sendTilt();
    void liftSecondTouch();

    InputDispatcher* dispatcher_;
    std::map<SDL_Keycode, Binding> bindings_;
    std::set<SDL_Keycode> heldKeys_;
    std::set<long> virtualDown_;
    bool mouseDown_ = false;
    long mouseTouch_ = kMouseTouch;
    bool secondDown_ = false;
    Point secondAt_;
    Point tilt_;
};

}  // namespace eng
