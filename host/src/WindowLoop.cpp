/*
 * Runs one loop that takes in SDL events, checks for a reason to close, and draws a frame when one
 * is due. Window events steer the lifecycle, whose paused and finished states decide whether the
 * loop draws, waits or ends. Close requests only set a flag, which the loop passes on between
 * frames.
 */
#include "WindowLoop.h"

#include <algorithm>
#include <cmath>

#include "HostWindow.h"
#include "InputRouter.h"
#include "LifecycleDriver.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/GLView.h"

namespace host {

namespace {
constexpr int kPausedWaitMs = 100;
}

void WindowLoop::run(std::optional<double> seconds) {
    auto* director = eng::Director::sharedDirector();
    auto clock = std::make_shared<eng::SteadyClock>();
    director->setClock(clock);
    const double start = clock->now();
    double nextFrame = start;
    while (!lifecycle_.isFinished()) {
        SDL_Event event;
        if (lifecycle_.isPaused()) {
            // While paused, sleeps until an event comes or 100 ms pass, instead of spinning; the
            // timeout keeps the time limit below checked.
            if (SDL_WaitEventTimeout(&event, kPausedWaitMs)) handle(event);
        }
        while (SDL_PollEvent(&event)) handle(event);
        // Counts from the start of the run, paused time included.
        if (seconds && clock->now() - start >= *seconds) closeRequested_ = true;
        if (closeRequested_) lifecycle_.close();
        if (lifecycle_.isFinished() || lifecycle_.isPaused()) continue;

        // With an interval of 0.1 s, a frame due at 5.0 but begun at 5.3 makes the next one due at
        // 5.3, not 5.1.
        const double now = clock->now();
        if (now < nextFrame) {
            // Rounds down so as not to oversleep: 8.3 ms left sleeps 8. Below 1 ms the delay is 0
            // and the loop polls events until the frame is due.
            SDL_Delay(static_cast<Uint32>(std::max(0.0, std::floor((nextFrame - now) * 1000.0))));
            continue;
        }
        input_.frameStep();
        director->mainLoop();
        // After a stall, pace from now rather than catching up with a burst.
        nextFrame = std::max(nextFrame + director->getAnimationInterval(), now);
    }
}

void WindowLoop::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            return;
        case SDL_WINDOWEVENT:
            // Events of another window skip the lifecycle but still reach the input.
            if (event.window.windowID == window_.windowId()) handleWindowEvent(event.window);
            input_.handleEvent(event);
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // As when a phone's GL context is lost: a new device, then the renderer's reload path.
            window_.renderer().handleEvent(event);
            lifecycle_.surfaceRecreated(window_.pixelWidth(), window_.pixelHeight());
            return;
        default:
            input_.handleEvent(event);
            return;
    }
}

void WindowLoop::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            lifecycle_.minimise();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Window managers differ in which of these an un-minimised window sends.
            lifecycle_.restore();
            break;
        // SDL sends this for size changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            frameSizeChanged();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        default:
            break;
    }
}

void WindowLoop::frameSizeChanged() {
    // Without a view there is nothing to resize yet; a zero width or height is not passed on
    // either.
    if (!eng::GLView::hasSharedGLView()) return;
    const int w = window_.pixelWidth(), h = window_.pixelHeight();
    if (w > 0 && h > 0)
        eng::GLView::sharedGLView()->setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace host
