#pragma once
// Desktop play of a match through the same touch path as a phone: the
// movement keys (WASD and the arrows) hold a virtual touch on the movement
// stick, the mouse holds one on the aiming stick pointing from the soldier to
// the mouse, pushed past the stick's radius (so it fires) while the left
// button is down. Outside a match the keys are unbound again and the arrows
// tilt as the desktop mapper does by default.
//
// The HUD's other buttons have keys too: E takes the weapon offered (Shift+E
// into the second hand), R reloads, Q switches weapons, Z zooms, G throws a
// grenade, C switches grenade kinds, F strikes in melee.
//
// The host hands every event here before the desktop mapper; mouse events are
// not used up, so clicks still reach the HUD's buttons.
#include <SDL.h>

#include "engine/DesktopInput.h"
#include "engine/Geometry.h"

namespace eng {
class InputDispatcher;
}
class Joypad;

class DesktopControls {
  public:
    // Virtual touch ids, clear of the mouse's touches 0 and 1.
    static constexpr long kMoveTouch = 7001;
    static constexpr long kAimTouch = 7002;
    // How far the movement keys push the stick (the knob stops at its radius).
    static constexpr float kKeyReach = 60.0f;

    explicit DesktopControls(eng::DesktopInput& input, eng::InputDispatcher* dispatcher = nullptr);
    ~DesktopControls();
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    // True when the event was used up (never for mouse events).
    bool handleEvent(const SDL_Event& event);

    // The joypad to steer; without one the running match's joypad is looked up.
    void setJoypad(Joypad* joypad) { joypad_ = joypad; }
    bool areKeysBound() const { return keysBound_; }

    // Where the aim touch sits: from the aim centre towards the mouse as seen
    // from the soldier, inside the radius when aiming, beyond it when firing.
    static eng::Point aimTouchPoint(const eng::Point& aimCentre, float aimRadius, const eng::Point& soldier,
                                    const eng::Point& mouse, bool firing);

    // The HUD buttons' limits: a grenade once a second, a blow once per half second.
    static constexpr Uint32 kThrowWaitMs = 1000;
    static constexpr Uint32 kMeleeWaitMs = 500;

  private:
    // True when the key was one of the match's actions.
    bool act(SDL_Keycode key, bool shift, Uint32 timestamp);
    Joypad* currentJoypad() const;
    void syncBindings(Joypad* joypad);
    void unbindKeys();
    void updateAim(Joypad* joypad, const eng::Point& mouse);
    void liftAim();
    eng::InputDispatcher* dispatcher() const;

    eng::DesktopInput& input_;
    eng::InputDispatcher* dispatcher_;
    Joypad* joypad_ = nullptr;
    bool keysBound_ = false;
    eng::Point boundCentre_;
    bool aimDown_ = false;
    bool firing_ = false;
    Uint32 lastThrow_ = 0;
    Uint32 lastMelee_ = 0;
    bool thrown_ = false;
    bool struck_ = false;
};
