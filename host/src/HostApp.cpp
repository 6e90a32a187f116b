#include "HostApp.h"

#include <cstdio>
#include <memory>

#include "BrowserLauncher.h"
#include "DemoScene.h"
#include "DesktopActivityLink.h"
#include "FrameWriter.h"
#include "HeadlessRunner.h"
#include "HostWindow.h"
#include "InputRouter.h"
#include "LibraryNatives.h"
#include "LifecycleDriver.h"
#include "MatchOpener.h"
#include "SdlSession.h"
#include "WebServiceTarget.h"
#include "WindowLoop.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/SdlRenderer.h"

namespace host {

namespace {

constexpr const char* kTitle = "Tallow Troop";

void say(const char* format, const std::string& text) {
    std::fprintf(stderr, "kv2host: ");
    std::fprintf(stderr, format, text.c_str());
    std::fprintf(stderr, "\n");
}

}  // namespace

int HostApp::run() {
    // Without a display the run is headless from the start, sound included.
    SdlSession sdl(options_.headless || !SdlSession::displayNamed());
    if (!sdl.ok()) return 1;
    std::unique_ptr<HostWindow> window;
    if (sdl.hasVideo()) {
        window = HostWindow::open(kTitle, options_.width, options_.height);
        if (!window) say("%s", "no window could be opened; running headless");
    }
    std::unique_ptr<eng::SdlRenderer> offscreen;
    if (!window) {
        offscreen = eng::SdlRenderer::createOffscreen(options_.width, options_.height);
        if (!offscreen) return 1;
    }
    eng::SdlRenderer& renderer = window ? window->renderer() : *offscreen;
    const int width = window ? window->pixelWidth() : options_.width;
    const int height = window ? window->pixelHeight() : options_.height;

    auto* director = eng::Director::sharedDirector();
    director->setRenderer(&renderer);

    ActivityNatives nothing;
    LibraryNatives library;
    LifecycleDriver lifecycle(options_.demo ? nothing : static_cast<ActivityNatives&>(library));
    BrowserLauncher browser;
    std::unique_ptr<WindowLoop> loop;
    std::unique_ptr<InputRouter> input;
    if (window) {
        input = std::make_unique<InputRouter>();
        loop = std::make_unique<WindowLoop>(*window, lifecycle, *input);
    }
    auto activity = std::make_unique<DesktopActivityLink>(browser, [&loop] {
        if (loop) loop->requestClose();
    });

    int code = 0;
    if (options_.demo) {
        DemoScene::prepareView(width, height);
        director->runWithScene(DemoScene::scene());
    }
    if (!options_.demo) WebServiceTarget::store(options_);
    lifecycle.start(width, height);
    if (!options_.demo) WebServiceTarget::startSession();
    if (options_.openMatch) {
        std::string error;
        if (!MatchOpener::open(options_.map, options_.mode, error)) {
            say("cannot open a match: %s", error);
            code = 2;
        }
    }

    if (code == 0 && loop) {
        loop->run(options_.seconds);
    } else if (code == 0) {
        FrameWriter frames(options_.framesOut.empty() ? FrameWriter::defaultFolder() : options_.framesOut);
        const bool written = HeadlessRunner(renderer, frames).run(options_.headlessSeconds());
        std::fprintf(stderr, "kv2host: headless, %lu frames; %zu written to %s\n",
                     HeadlessRunner::frameCount(options_.headlessSeconds()), frames.written().size(),
                     frames.folder().c_str());
        if (!written) code = 1;
    }
    lifecycle.close();

    // In order: nothing calls back into the host, the device goes while the
    // textures it copied still exist, then the scenes and the sound.
    activity.reset();
    director->setRenderer(nullptr);
    loop.reset();
    input.reset();
    window.reset();
    offscreen.reset();
    eng::Director::purgeSharedDirector();
    if (eng::AudioEngine::hasSharedAudioEngine()) eng::AudioEngine::end();
    browser.reap();
    return code;
}

}  // namespace host
