/*
 * Brings up SDL in steps: events must start, while video and audio may fail and leave the session
 * usable. A failed first step returns with both flags false, and the destructor then has nothing
 * to shut down.
 */
#include "SdlSession.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/AudioEngine.h"
#include "engine/Log.h"

namespace host {

namespace {

constexpr const char* kTag = "host";

bool nonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Drivers that open "windows" nobody can see.
bool invisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

}  // namespace

bool SdlSession::displayNamed() {
    return nonEmptyEnv("DISPLAY") || nonEmptyEnv("WAYLAND_DISPLAY");
}

SdlSession::SdlSession(bool headless) {
    // Has to come before the audio subsystem starts, which is when SDL picks its driver.
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        eng::logMessage(eng::LogLevel::Error, kTag, "SDL cannot start: %s", SDL_GetError());
        return;
    }
    ok_ = true;
    if (!headless && displayNamed()) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            eng::logMessage(eng::LogLevel::Warn, kTag, "no video (%s); running headless", SDL_GetError());
        } else if (invisibleDriver(SDL_GetCurrentVideoDriver())) {
            eng::logMessage(eng::LogLevel::Info, kTag, "video driver \"%s\" shows nothing; running headless",
                            SDL_GetCurrentVideoDriver());
            // The driver's name is logged before this call, because SDL reports none once video
            // has stopped. video_ stays false.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        } else {
            video_ = true;
        }
    }
    eng::routeSoundLibraryMessagesToLog();
    // Failure here only warns; ok_ keeps its value.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        eng::logMessage(eng::LogLevel::Warn, kTag, "no audio device (%s); sound is silent", SDL_GetError());
}

SdlSession::~SdlSession() {
    if (ok_) SDL_Quit();
}

}  // namespace host
