// The natives' behaviour. The activity may call its natives on any of its
// threads and the renderer calls its own on the engine's thread: every one
// hands its work to the engine's thread through the one door, so the work runs
// in the order the calls were made, whichever thread made them. Only what the
// platform keeps thread-safe (stored settings, credentials, the identity
// cache) is read or written on the calling thread, so that a later call sees it.
#include "jni/PlainNatives.h"

#include <utility>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "engine/Application.h"
#include "engine/Array.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EngineThread.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "network/NetworkManager.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/StoredSettings.h"
#include "shell/app/AppDelegate.h"

namespace kv2::natives {

namespace {

constexpr const char* kTag = "main";

void post(const char* name, eng::Ref* object = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

void requestWebSession() {
    eng::runOnEngineThread([] { NetworkManager::sharedNetworkManager()->requestWebSession(0); });
}

}  // namespace

void rendererInit(int width, int height) {
    // The renderer's thread is the engine's; what the activity called before
    // the surface existed runs first.
    eng::fixEngineThread();
    eng::runOnEngineThread([width, height] {
        if (!eng::Application::sharedApplication()) {
            eng::GLView::sharedGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
            // Lives for the whole process.
            auto* delegate = new AppDelegate();
            delegate->run();
            return;
        }
        // The GL context was lost and made again: textures go back to the new context.
        eng::TextureCache::sharedTextureCache()->reloadAllTextures();
        post("event_come_to_foreground");
    });
}

void rendererRender() {
    eng::Director::sharedDirector()->mainLoop();
}

void rendererPause() {
    eng::runOnEngineThread([] {
        if (!eng::GLView::hasSharedGLView()) return;
        if (auto* app = eng::Application::sharedApplication()) app->applicationDidEnterBackground();
    });
}

void rendererResume() {
    eng::runOnEngineThread([] {
        if (!eng::GLView::hasSharedGLView()) return;
        if (auto* app = eng::Application::sharedApplication()) app->applicationWillEnterForeground();
    });
}

bool isPlatformAmazon() {
    return false;
}

void setGpgsReadyState(bool ready) {
    eng::logMessage(eng::LogLevel::Info, kTag, "GPGS Ready State Set: %s", ready ? "TRUE" : "FALSE");
    eng::runOnEngineThread([ready] { GPGSStateManager::setSignInCompletedionFlag(ready); });
}

void initGPGS() {}
void onActivityResult() {}
void onActivityCreated() {}
void onActivitySaveInstanceState() {}
void onActivityStarted() {}

void onActivityDestroyed() {
    eng::runOnEngineThread([] {
        if (!eng::AudioEngine::hasSharedAudioEngine()) return;
        eng::AudioEngine::sharedAudioEngine()->stopAllEffects();
        eng::AudioEngine::end();
    });
}

void onActivityPausedDueToScreenLock() {
    eng::runOnEngineThread([] {
        eng::Director::sharedDirector()->stopAnimation();
        eng::Director::sharedDirector()->pause();
        post("OnWait");
    });
}

void onActivityPaused() {
    eng::runOnEngineThread([] {
        if (eng::AudioEngine::hasSharedAudioEngine()) {
            eng::AudioEngine::sharedAudioEngine()->pauseBackgroundMusic();
            eng::AudioEngine::sharedAudioEngine()->stopAllEffects();
        }
        if (sndEng) sndEng->effectsOn = false;
    });
}

void onActivityResumed() {
    eng::runOnEngineThread([] {
        eng::AudioEngine::sharedAudioEngine()->resumeBackgroundMusic();
        if (sndEng) sndEng->effectsOn = StoredSettings::getBool(settings::kSound);
    });
}

void onActivityWillStop() {
    eng::runOnEngineThread([] { post("OnTerminate"); });
}

void onActivityStopped() {
    eng::runOnEngineThread([] { post("OnTerminateRequested"); });
}

void resetInterstitial() {
    // In order with the early-quit penalty, which counts up the same setting.
    eng::runOnEngineThread([] { StoredSettings::setInt(settings::kQuitCount, 0); });
}

void initSession() {
    if (ApplicationInterface::hasClaimedClientIdentity()) requestWebSession();
}

void setIdentity(const std::string& claimedIdentity, const std::string& deviceIdentity) {
    if (claimedIdentity == ApplicationInterface::getClaimedClientIdentity()) {
        // The claimed identity is kept; a new device identity still counts.
        if (!deviceIdentity.empty()) ApplicationInterface::setDeviceIdentity(deviceIdentity);
        return;
    }
    ApplicationInterface::setClaimedClientIdentity(claimedIdentity);
    ApplicationInterface::setDeviceIdentity(deviceIdentity);
    if (ApplicationInterface::hasClaimedClientIdentity()) requestWebSession();
}

std::string getClaimedIdentity() {
    return ApplicationInterface::getClaimedClientIdentity();
}

void login(const std::string& email, const std::string& code) {
    StoredSettings::setString(settings::kUrlEmail, email);
    StoredSettings::setString(settings::kUrlCode, code);
    // The payload is made on the engine's thread, from plain texts.
    eng::runOnEngineThread([email, code] {
        eng::Array* payload = eng::Array::create();
        payload->addObject(eng::String::create(email));
        payload->addObject(eng::String::create(code));
        post(notification::Login, payload);
    });
}

void fetchAllAchievementsCallback(bool success, const std::string& achievementId, int steps, int totalSteps) {
    eng::runOnEngineThread([success, achievementId, steps, totalSteps] {
        GPGSStateManager::FetchAllAchievementsCallback(success, achievementId, steps, totalSteps);
    });
}

}  // namespace kv2::natives
