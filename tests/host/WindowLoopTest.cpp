// The window loop on SDL's dummy video driver: window events become lifecycle
// natives. Events are queued before the loop runs, so no timing is involved.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostWindow.h"
#include "InputRouter.h"
#include "LifecycleDriver.h"
#include "RecordingNatives.h"
#include "WindowLoop.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/InputDispatcher.h"

namespace {

using Calls = std::vector<std::string>;

// Holds a running lifecycle over a real SDL window, with the natives replaced by a recorder.
class WindowLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = host::HostWindow::open("test", 320, 200);
        ASSERT_TRUE(window_);
        eng::Director::sharedDirector()->setRenderer(&window_->renderer());
        lifecycle_.start(window_->pixelWidth(), window_->pixelHeight());
        // start has recorded its own calls; dropping them lets the expected lists begin with what
        // the loop causes.
        natives_.calls.clear();
        // Opening a window can queue events of its own, which would mix with those the test
        // pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The director holds a bare pointer to the window's renderer, so it lets go before the
        // window is destroyed.
        eng::Director::sharedDirector()->setRenderer(nullptr);
        window_.reset();
        eng::Director::purgeSharedDirector();
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::GLView::purgeSharedGLView();
        // Comes after the purges, so that objects they leave in the pool go too, and before SDL's
        // video shuts down.
        eng::AutoreleasePool::sharedPool()->clear();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void pushWindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window_->windowId();
        e.window.event = which;
        SDL_PushEvent(&e);
    }
    void pushEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }

    RecordingNatives natives_;
    // Built from natives_, so it must stay declared after it: members are constructed in the order
    // of declaration.
    host::LifecycleDriver lifecycle_{natives_};
    std::unique_ptr<host::HostWindow> window_;
};

}  // namespace

TEST_F(WindowLoopTest, WindowEventsDriveTheLifecycleUntilClosed) {
    host::InputRouter input;
    host::WindowLoop loop(*window_, lifecycle_, input);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushEvent(SDL_RENDER_DEVICE_RESET);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // The close event was queued last, so the loop handles the other three first and then returns.
    loop.run(std::nullopt);
    EXPECT_TRUE(lifecycle_.isFinished());
    // Minimizing gives "paused" and "rendererPause"; restoring undoes them in reverse order. The
    // device reset gives rendererInit at the window's size, and the close walks through the
    // remaining five, pausing again first.
    EXPECT_EQ(natives_.calls,
              (Calls{"paused", "rendererPause", "rendererResume", "resumed", "rendererInit 320x200", "paused",
                     "rendererPause", "willStop", "stopped", "destroyed"}));
}

TEST_F(WindowLoopTest, QuitOrTheLibrarysExitRequestCloses) {
    for (bool fromLibrary : {false, true}) {
        // A run ends with its lifecycle destroyed, so each pass needs a driver of its own. It
        // hides the fixture's lifecycle_ but records into the same natives_, which is why the list
        // is cleared again.
        host::LifecycleDriver lifecycle(natives_);
        lifecycle.start(320, 200);
        natives_.calls.clear();
        host::InputRouter input;
        host::WindowLoop loop(*window_, lifecycle, input);
        if (fromLibrary) {
            // Asked for before the loop runs, so the request has to be remembered until run looks
            // at it.
            loop.requestClose();
        } else {
            pushEvent(SDL_QUIT);
        }
        loop.run(std::nullopt);
        EXPECT_EQ(natives_.calls, (Calls{"paused", "rendererPause", "willStop", "stopped", "destroyed"}))
            << fromLibrary;
    }
}

TEST_F(WindowLoopTest, ResizingGivesTheViewTheNewFrameSize) {
    auto* view = eng::GLView::sharedGLView();
    view->setFrameSize(320, 200);
    view->setDesignResolutionSize(480, 320, eng::ResolutionPolicy::FixedHeight);
    host::InputRouter input;
    host::WindowLoop loop(*window_, lifecycle_, input);
    // SDL queues the size change itself, ahead of the close pushed next, so the loop meets the new
    // size before it ends.
    SDL_SetWindowSize(window_->window(), 400, 300);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    loop.run(std::nullopt);
    EXPECT_EQ(view->getFrameSize().width, static_cast<float>(window_->pixelWidth()));
    EXPECT_EQ(view->getFrameSize().height, static_cast<float>(window_->pixelHeight()));
    // Without this check the test would also pass if nothing were resized, since the view began
    // with the window's old 320x200.
    EXPECT_EQ(window_->pixelWidth(), 400);
}
