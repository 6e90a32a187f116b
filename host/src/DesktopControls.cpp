/*
 * Plays the on-screen joypad with keyboard and mouse. Movement keys are bound to a virtual touch
 * around the move stick, the mouse drives a second virtual touch on the aim stick, and other keys
 * press HUD buttons. handleEvent refreshes the bindings before it looks at an event, and frameStep
 * repeats the aim between events. Both touches depend on a joypad being present: when it goes,
 * keys are unbound and the aim is lifted.
 */
#include "DesktopControls.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "modes/screens/HUD.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/ScoreScreen.h"
#include "shell/AMessageBox.h"
#include "soldier/Joypad.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/WorldGlobals.h"
#include "world/match/Stage.h"
#include "world/match/StageLayer.h"

namespace {

// A key and the direction it pushes the stick; syncBindings multiplies the direction by kKeyReach
// to get the touch offset.
struct KeyPush {
    SDL_Keycode key;
    float x, y;
};
// Up pushes further than the side keys, so that up with a side key held
// still lifts the stick past the jump's and the air thrust's 0.75: at 45
// degrees it would read 0.71, and a soldier walking into a step could not
// jump onto it.
constexpr float kUpPush = 1.5f;
// Up with a side key adds up to (1, 1.5), whose vertical share is 1.5 / 1.80 = 0.83, above the
// 0.75 needed.
constexpr KeyPush kMoveKeys[] = {
    {SDLK_w, 0, kUpPush}, {SDLK_UP, 0, kUpPush}, {SDLK_s, 0, -1}, {SDLK_DOWN, 0, -1},
    {SDLK_a, -1, 0},      {SDLK_LEFT, -1, 0},    {SDLK_d, 1, 0},  {SDLK_RIGHT, 1, 0},
};

}  // namespace

DesktopControls::DesktopControls(eng::DesktopInput& input, eng::InputDispatcher* dispatcher)
    : input_(input), dispatcher_(dispatcher) {}

DesktopControls::~DesktopControls() {
    unbindKeys();
    liftAim();
}

// The shared dispatcher is looked up on each call when none was given to the constructor.
eng::InputDispatcher* DesktopControls::dispatcher() const {
    return dispatcher_ ? dispatcher_ : eng::InputDispatcher::sharedInputDispatcher();
}

// A HUD already set in hud_ wins. Otherwise the direct children of the running scene are searched
// for a stage layer, so the result is null on scenes without a stage.
HUD* DesktopControls::currentHud() const {
    if (hud_) return hud_;
    eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
    if (!scene || !scene->getChildren()) return nullptr;
    for (eng::Ref* child : *scene->getChildren())
        if (auto* layer = dynamic_cast<StageLayer*>(child))
            if (Stage* stage = layer->getStage())
                if (HUD* hud = stage->getHud()) return hud;
    return nullptr;
}

Joypad* DesktopControls::currentJoypad() const {
    if (joypad_) return joypad_;
    HUD* hud = currentHud();
    return hud ? hud->getJoypad() : nullptr;
}

// Runs for nearly every event, so it returns early while the stick's centre is unchanged. A moved
// centre binds all keys again, since each binding holds the centre as it was.
void DesktopControls::syncBindings(Joypad* joypad) {
    if (!joypad) {
        unbindKeys();
        return;
    }
    const eng::Point centre = joypad->getMoveCentre();
    if (keysBound_ && centre == boundCentre_) return;
    for (const KeyPush& push : kMoveKeys)
        input_.bindKeyToVirtualTouch(push.key, kMoveTouch, centre, eng::Point(push.x, push.y) * kKeyReach);
    keysBound_ = true;
    boundCentre_ = centre;
}

void DesktopControls::unbindKeys() {
    if (!keysBound_) return;
    for (const KeyPush& push : kMoveKeys) input_.unbindKey(push.key);
    keysBound_ = false;
}

eng::Point DesktopControls::aimTouchPoint(const eng::Point& aimCentre, float aimRadius,
                                          const eng::Point& soldier, const eng::Point& mouse, bool firing) {
    eng::Point d = mouse - soldier;
    const float length = d.length();
    // With the mouse exactly on the soldier there is no direction to normalise; aiming right
    // avoids a division by zero.
    d = length > 0 ? d * (1.0f / length) : eng::Point(1, 0);
    // Past the radius but inside the 90-point circle, so a fresh touch is taken and fires.
    const float reach =
        firing ? std::min(aimRadius + 0.5f * (Joypad::kCaptureRadius - aimRadius), 85.0f) : 0.5f * aimRadius;
    // With an aim radius of 40 and a capture radius of 90, the touch lies 20 from the centre when
    // only aiming and 40 + 25 = 65 when firing. The cap of 85 takes over once the radius passes
    // 80.
    return aimCentre + d * reach;
}

void DesktopControls::updateAim(Joypad* joypad, const eng::Point& mouse) {
    if (!joypad || !hostSoldier || !worldLayer) {
        liftAim();
        return;
    }
    const cpVect body = hostSoldier->getBodyPosition();
    // The body position is in the world layer's coordinates; it is converted so that it can be
    // subtracted from the mouse position.
    const eng::Point soldier =
        worldLayer->convertToWorldSpace(eng::Point(static_cast<float>(body.x), static_cast<float>(body.y)));
    const eng::Point p = aimTouchPoint(joypad->getAimCentre(), static_cast<float>(joypad->getAimRadius()),
                                       soldier, mouse, firing_);
    // One touch is held for as long as the aim lasts: the first call begins it and later ones move
    // it.
    if (aimDown_) {
        dispatcher()->touchesMove({kAimTouch}, {p}, eng::InputDispatcher::Coordinates::Design);
    } else {
        dispatcher()->touchesBegin({kAimTouch}, {p}, eng::InputDispatcher::Coordinates::Design);
        aimDown_ = true;
    }
}

void DesktopControls::liftAim() {
    if (!aimDown_) return;
    aimDown_ = false;
    // The dispatcher may have dropped the touch already, in which case there is nothing to end.
    // Otherwise it ends where it last was, so lifting does not swing the aim.
    if (eng::Touch* touch = dispatcher()->getActiveTouch(kAimTouch))
        dispatcher()->touchesEnd({kAimTouch}, {touch->getLocation()},
                                 eng::InputDispatcher::Coordinates::Design);
}

const DesktopControls::ButtonKey* DesktopControls::buttonKeyFor(SDL_Keycode key, bool shift) {
    for (const ButtonKey& entry : kButtonKeys)
        if (entry.key == key && entry.shift == shift) return &entry;
    // Shift makes no difference to the keys without a shifted entry.
    if (shift)
        for (const ButtonKey& entry : kButtonKeys)
            if (entry.key == key && !entry.shift) return &entry;
    return nullptr;
}

// The entry's buttons are tried in order until the HUD accepts one. A mapped key returns true even
// when there is no HUD or no button accepts it.
bool DesktopControls::pressButtonFor(SDL_Keycode key, bool shift) {
    const ButtonKey* entry = buttonKeyFor(key, shift);
    if (!entry) return false;
    if (HUD* hud = currentHud())
        for (HudButton button : entry->buttons)
            if (hud->pressButton(button)) break;
    return true;
}

// Fire is the answer only when no message box, chat, score screen or menu is open and no HUD
// button lies under the point; in all other cases the click stays a touch.
DesktopControls::Click DesktopControls::clickAt(HUD* hud, const eng::Point& at) {
    if (!hud) return Click::Touch;
    if (AMessageBox::getOpenBoxCount() > 0 || hud->chatOpen) return Click::Touch;
    if (hud->getScoreScreen() && hud->getScoreScreen()->isShown()) return Click::Touch;
    if (hud->getMenuScreen() && hud->getMenuScreen()->showing) return Click::Touch;
    return hud->buttonAt(at) ? Click::Touch : Click::Fire;
}

// The soldier and the view can move while the mouse rests, so the direction is worked out again
// from the last known mouse position. It does not start an aim by itself.
void DesktopControls::frameStep() {
    if (!aimDown_ || !mouseKnown_) return;
    Joypad* joypad = currentJoypad();
    if (!joypad) {
        liftAim();
        return;
    }
    updateAim(joypad, mouse_);
}

bool DesktopControls::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The desktop mapper cancels every touch, the aim's too: the next
        // motion begins a fresh aim, and a button held when focus went is up.
        aimDown_ = false;
        firing_ = false;
        fireClick_ = false;
        return false;
    }
    Joypad* joypad = currentJoypad();
    syncBindings(joypad);
    // syncBindings has just unbound the keys; the aim is let go as well and the event is left to
    // others.
    if (!joypad) {
        liftAim();
        return false;
    }
    switch (event.type) {
        case SDL_MOUSEMOTION:
            mouse_ = dispatcher()->convertViewToDesign(
                eng::Point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            mouseKnown_ = true;
            updateAim(joypad, mouse_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const eng::Point at = dispatcher()->convertViewToDesign(
                    eng::Point(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                mouse_ = at;
                mouseKnown_ = true;
                // The press decides what the release means. A press on the open field that is
                // released over a HUD button is still a fire click, so the old value is kept and
                // clickAt is asked only on the way down.
                const bool wasFireClick = fireClick_;
                if (down) fireClick_ = clickAt(currentHud(), at) == Click::Fire;
                firing_ = down && fireClick_;
                // Comes after firing_ is set, so the same event already moves the touch out to the
                // firing reach or back in.
                updateAim(joypad, at);
                // A fire click, down and up, is no touch of the screen.
                if (down ? fireClick_ : wasFireClick) {
                    if (!down) fireClick_ = false;
                    return true;
                }
            }
            break;
        case SDL_KEYDOWN:
            // Repeats from a held key are skipped, so one press works a button once.
            if (!event.key.repeat)
                return pressButtonFor(event.key.keysym.sym, (event.key.keysym.mod & KMOD_SHIFT) != 0);
            break;
        default:
            break;
    }
    return false;
}
