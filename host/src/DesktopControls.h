#pragma once
// Desktop play of a match through the same touch path as a phone: the
// movement keys (WASD and the arrows) hold a virtual touch on the movement
// stick, the mouse holds one on the aiming stick pointing from the soldier to
// the mouse, pushed past the stick's radius (so it fires) while the left
// button is down. Outside a match the keys are unbound again and the arrows
// tilt as the desktop mapper does by default.
//
// Each of the HUD's buttons has a key that presses it (kButtonKeys): the
// button's own handler and guards, so a key does nothing while its button is
// hidden or its menu disabled.
//
// The host hands every event here before the desktop mapper. In a match the
// left button aims and fires wherever it is pressed: that click is used up, so
// it never lands on the movement stick as a touch (the stick belongs to the
// keys). A click on a HUD button, or while a panel, the chat or an alert is
// open, goes on as a touch to what it was meant for, and does not fire.
#include <SDL.h>

#include <array>

#include "engine/DesktopInput.h"
#include "engine/Geometry.h"
#include "modes/screens/HUD.h"

namespace eng {
class InputDispatcher;
}
class Joypad;

class DesktopControls {
  public:
    // A key and the HUD buttons it presses: the first of them that is shown.
    struct ButtonKey {
        SDL_Keycode key;
        bool shift;
        std::array<HudButton, 2> buttons;
    };
    static constexpr ButtonKey kButtonKeys[] = {
        {SDLK_f, false, {HudButton::Melee, HudButton::Melee}},
        {SDLK_g, false, {HudButton::Grenade, HudButton::Grenade}},
        // E takes the offer: the pick-up button, or the dual one when offered alone.
        {SDLK_e, false, {HudButton::PickUp, HudButton::DualPickUp}},
        {SDLK_e, true, {HudButton::DualPickUp, HudButton::DualPickUp}},
        {SDLK_q, false, {HudButton::WeaponSwitch, HudButton::WeaponSwitch}},
        {SDLK_c, false, {HudButton::GrenadeSwitch, HudButton::GrenadeSwitch}},
        {SDLK_r, false, {HudButton::Reload, HudButton::Reload}},
        {SDLK_z, false, {HudButton::Zoom, HudButton::SpectatorZoom}},
        {SDLK_TAB, false, {HudButton::Menu, HudButton::SpectatorMenu}},
        {SDLK_v, false, {HudButton::SwitchView, HudButton::SwitchView}},
    };
    // The entry of a key, null when the key presses no button.
    static const ButtonKey* buttonKeyFor(SDL_Keycode key, bool shift);

    // Virtual touch ids, clear of the mouse's touches 0 and 1.
    static constexpr long kMoveTouch = 7001;
    static constexpr long kAimTouch = 7002;
    // How far the movement keys push the stick (the knob stops at its radius).
    static constexpr float kKeyReach = 60.0f;

    explicit DesktopControls(eng::DesktopInput& input, eng::InputDispatcher* dispatcher = nullptr);
    ~DesktopControls();
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    // True when the event was used up.
    bool handleEvent(const SDL_Event& event);
    // Before each frame: the aim follows the soldier and the camera towards
    // where the mouse rests, so a held burst stays on a still target while the
    // soldier or the view moves.
    void frameStep();

    // What a left click at a design point does in a match.
    enum class Click { Fire, Touch };
    static Click clickAt(HUD* hud, const eng::Point& at);

    // The joypad to steer; without one the running match's joypad is looked up.
    void setJoypad(Joypad* joypad) { joypad_ = joypad; }
    // The HUD whose buttons the keys press; without one the running match's.
    void setHud(HUD* hud) { hud_ = hud; }
    bool areKeysBound() const { return keysBound_; }

    // Where the aim touch sits: from the aim centre towards the mouse as seen
    // from the soldier, inside the radius when aiming, beyond it when firing.
    static eng::Point aimTouchPoint(const eng::Point& aimCentre, float aimRadius, const eng::Point& soldier,
                                    const eng::Point& mouse, bool firing);

  private:
    // True when the key is one of the HUD's buttons' keys.
    bool pressButtonFor(SDL_Keycode key, bool shift);
    HUD* currentHud() const;
    Joypad* currentJoypad() const;
    void syncBindings(Joypad* joypad);
    void unbindKeys();
    void updateAim(Joypad* joypad, const eng::Point& mouse);
    void liftAim();
    eng::InputDispatcher* dispatcher() const;

    eng::DesktopInput& input_;
    eng::InputDispatcher* dispatcher_;
    Joypad* joypad_ = nullptr;
    HUD* hud_ = nullptr;
    bool keysBound_ = false;
    eng::Point boundCentre_;
    bool aimDown_ = false;
    bool firing_ = false;
    // The left button went down as a fire click, so its release is ours too.
    bool fireClick_ = false;
    // Where the mouse last was, in design points.
    eng::Point mouse_;
    bool mouseKnown_ = false;
};
