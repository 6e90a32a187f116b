/*
 * Translates SDL mouse, keyboard and window events into touches, tilt and back-key calls on an
 * InputDispatcher. handleEvent is the entry point: it tracks the mouse itself and hands keys to
 * handleKey, which sends bound ones through updateVirtualTouch. The held keys, the virtual touches
 * that are down and the mouse state must agree with what the dispatcher was told, so they change
 * together with the calls.
 */
#include "engine/DesktopInput.h"

#include "engine/InputDispatcher.h"

namespace eng {
namespace {
using C = InputDispatcher::Coordinates;
}

DesktopInput::DesktopInput(InputDispatcher* dispatcher) : dispatcher_(dispatcher) {}

// Looks up the shared dispatcher on every call when none was given, so no pointer to it is kept
// here.
InputDispatcher* DesktopInput::input() const {
    return dispatcher_ ? dispatcher_ : InputDispatcher::sharedInputDispatcher();
}

void DesktopInput::bindKeyToVirtualTouch(SDL_Keycode key, long touchId, const Point& rest,
                                         const Point& offset) {
    // Drops the old binding first, so a touch this key was holding is moved or ended before the
    // key gets its new role.
    unbindKey(key);
    bindings_[key] = Binding{touchId, rest, offset};
}

void DesktopInput::unbindKey(SDL_Keycode key) {
    auto it = bindings_.find(key);
    if (it == bindings_.end()) return;
    // Copied because erase destroys the binding. The key must be out of both containers before the
    // update, or it would still count as held.
    const Binding old = it->second;
    bindings_.erase(it);
    heldKeys_.erase(key);
    updateVirtualTouch(old.touchId, old.rest);
}

void DesktopInput::clearKeyBindings() {
    while (!bindings_.empty()) unbindKey(bindings_.begin()->first);
}

// Recomputes one virtual touch from the held keys bound to it, adding up their offsets. With rest
// (100, 100), keys offset by (40, 0) and (0, 40) put it at (140, 140). Opposite offsets cancel
// out, but the touch stays down until the last of its keys is released.
void DesktopInput::updateVirtualTouch(long touchId, const Point& rest) {
    Point at = rest;
    bool held = false;
    for (SDL_Keycode key : heldKeys_) {
        auto it = bindings_.find(key);
        if (it == bindings_.end() || it->second.touchId != touchId) continue;
        at += it->second.offset;
        held = true;
    }
    const bool down = virtualDown_.count(touchId) > 0;
    if (held && !down) {
        virtualDown_.insert(touchId);
        // Starts at rest and then moves, so the receiver sees a drag away from the resting point.
        // A zero offset is a plain press without a move.
        input()->touchesBegin({touchId}, {rest}, C::Design);
        if (!(at == rest)) input()->touchesMove({touchId}, {at}, C::Design);
    } else if (held) {
        input()->touchesMove({touchId}, {at}, C::Design);
    } else if (down) {
        virtualDown_.erase(touchId);
        input()->touchesEnd({touchId}, {rest}, C::Design);
    }
}

void DesktopInput::sendTilt() {
    input()->accelerate(tilt_.x, tilt_.y, -1.0);
}

// Ends the second touch at its last known place; does nothing when it is not down.
void DesktopInput::liftSecondTouch() {
    if (!secondDown_) return;
    secondDown_ = false;
    input()->touchesEnd({kSecondTouch}, {secondAt_});
}

bool DesktopInput::handleKey(const SDL_KeyboardEvent& key, bool down) {
    const SDL_Keycode code = key.keysym.sym;
    // Bindings come before the built-in keys, so a bound arrow no longer tilts. Auto-repeat is
    // consumed, as the held state has not changed.
    if (auto it = bindings_.find(code); it != bindings_.end()) {
        if (key.repeat) return true;
        if (down) {
            heldKeys_.insert(code);
        } else {
            heldKeys_.erase(code);
        }
        updateVirtualTouch(it->second.touchId, it->second.rest);
        return true;
    }
    if (!down) {
        // Releasing Ctrl lifts a parked second touch. If a mouse button still holds a touch, that
        // is left to a later event.
        if ((code == SDLK_LCTRL || code == SDLK_RCTRL) && !mouseDown_) liftSecondTouch();
        return false;
    }
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            // Repeats are consumed without a second back key.
            if (!key.repeat) input()->backKey();
            return true;
        // Repeats are not filtered here, so holding an arrow keeps adding steps. Home goes back to
        // zero tilt.
        case SDLK_LEFT:
            tilt_.x -= kTiltStep;
            break;
        case SDLK_RIGHT:
            tilt_.x += kTiltStep;
            break;
        case SDLK_DOWN:
            tilt_.y -= kTiltStep;
            break;
        case SDLK_UP:
            tilt_.y += kTiltStep;
            break;
        case SDLK_HOME:
            tilt_ = Point();
            break;
        default:
            return false;
    }
    sendTilt();
    return true;
}

bool DesktopInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) return false;
            const Point p(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
            mouseDown_ = true;
            // Ctrl makes this press the second touch. If one is already parked, the press is the
            // ordinary mouse touch, which puts two fingers down for a pinch.
            mouseTouch_ = ctrl && !secondDown_ ? kSecondTouch : kMouseTouch;
            if (mouseTouch_ == kSecondTouch) {
                secondDown_ = true;
                secondAt_ = p;
            }
            input()->touchesBegin({mouseTouch_}, {p});
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Movement without a pressed button is no touch.
            if (!mouseDown_) return false;
            const Point p(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (mouseTouch_ == kSecondTouch) secondAt_ = p;
            input()->touchesMove({mouseTouch_}, {p});
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
            mouseDown_ = false;
            const Point p(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (mouseTouch_ == kSecondTouch) {
                // Remembers where the touch is parked, since a later Ctrl release carries no
                // position.
                secondAt_ = p;
                // Stays pressed while Ctrl is held.
                if ((SDL_GetModState() & KMOD_CTRL) == 0) liftSecondTouch();
                return true;
            }
            input()->touchesEnd({kMouseTouch}, {p});
            return true;
        }
        case SDL_KEYDOWN:
            return handleKey(event.key, true);
        case SDL_KEYUP:
            return handleKey(event.key, false);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Nothing stays held down while we cannot see the button or key going up.
                heldKeys_.clear();
                virtualDown_.clear();
                mouseDown_ = false;
                secondDown_ = false;
                // One cancel covers mouse and virtual touches, which is why the state above is
                // cleared without sending touchesEnd.
                input()->cancelAllTouches();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace eng
