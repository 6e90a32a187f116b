// The natives' behaviour. The activity may call its natives on any of its
// threads: work that touches the director, the audio engine or the game's
// objects is carried over to the engine's thread.
#include "jni/PlainNatives.h"

#include <utility>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "engine/Application.h"
#include "engine/Array.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "network/NetworkManager.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/StoredSettings.h"
#include "shell/app/AppDelegate.h"

namespace kv2::natives {

namespace {

constexpr const char* kTag = "main";

void onEngineThread(std::function<void()> work) {
    if (eng::isMainThread())
        work();
    else
        eng::runOnMainThread(std::move(work));
}

void post(const char* name, eng::Ref* object = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

void requestWebSessionWhenIdentified() {
    if (ApplicationInterface::hasClaimedClientIdentity())
        NetworkManager::sharedNetworkManager()->requestWebSession(0);
}

}  // namespace

void rendererInit(int width, int height) {
    eng::markMainThread();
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
}

void rendererRender() {
    eng::Director::sharedDirector()->mainLoop();
}

void rendererPause() {
    if (!eng::GLView::hasSharedGLView()) return;
    if (auto* app = eng::Application::sharedApplication()) app->applicationDidEnterBackground();
}

void rendererResume() {
    if (!eng::GLView::hasSharedGLView()) return;
    if (auto* app = eng::Application::sharedApplication()) app->applicationWillEnterForeground();
}

bool isPlatformAmazon() {
    return false;
}

void setGpgsReadyState(bool ready) {
    eng::logMessage(eng::LogLevel::Info, kTag, "GPGS Ready State Set: %s", ready ? "TRUE" : "FALSE");
    onEngineThread([ready] { GPGSStateManager::setSignInCompletedionFlag(ready); });
}

void initGPGS() {}
void onActivityResult() {}
void onActivityCreated() {}
void onActivitySaveInstanceState() {}
void onActivityStarted() {}

void onActivityDestroyed() {
    onEngineThread([] {
        if (!eng::AudioEngine::hasSharedAudioEngine()) return;
        eng::AudioEngine::sharedAudioEngine()->stopAllEffects();
        eng::AudioEngine::end();
    });
}

void onActivityPausedDueToScreenLock() {
    onEngineThread([] {
        eng::Director::sharedDirector()->stopAnimation();
        eng::Director::sharedDirector()->pause();
        post("OnWait");
    });
}

void onActivityPaused() {
    onEngineThread([] {
        if (eng::AudioEngine::hasSharedAudioEngine()) {
            eng::AudioEngine::sharedAudioEngine()->pauseBackgroundMusic();
            eng::AudioEngine::sharedAudioEngine()->stopAllEffects();
        }
        if (sndEng) sndEng->effectsOn = false;
    });
}

void onActivityResumed() {
    onEngineThread([] {
        eng::AudioEngine::sharedAudioEngine()->resumeBackgroundMusic();
        if (sndEng) sndEng->effectsOn = StoredSettings::getBool(settings::kSound);
    });
}

void onActivityWillStop() {
    onEngineThread([] { post("OnTerminate"); });
}

void onActivityStopped() {
    onEngineThread([] { post("OnTerminateRequested"); });
}

void resetInterstitial() {
    StoredSettings::setInt(settings::kQuitCount, 0);
}

void initSession() {
    onEngineThread(requestWebSessionWhenIdentified);
}

void setIdentity(const std::string& claimedIdentity, const std::string& deviceIdentity) {
    onEngineThread([claimedIdentity, deviceIdentity] {
        if (claimedIdentity == ApplicationInterface::getClaimedClientIdentity()) {
            // The claimed identity is kept; a new device identity still counts.
            if (!deviceIdentity.empty()) ApplicationInterface::setDeviceIdentity(deviceIdentity);
            return;
        }
        ApplicationInterface::setClaimedClientIdentity(claimedIdentity);
        ApplicationInterface::setDeviceIdentity(deviceIdentity);
        requestWebSessionWhenIdentified();
    });
}

std::string getClaimedIdentity() {
    return ApplicationInterface::getClaimedClientIdentity();
}

void login(const std::string& email, const std::string& code) {
    onEngineThread([email, code] {
        StoredSettings::setString(settings::kUrlEmail, email);
        StoredSettings::setString(settings::kUrlCode, code);
        eng::Array* payload = eng::Array::create();
        payload->addObject(eng::String::create(email));
        payload->addObject(eng::String::create(code));
        post("LOGIN", payload);
    });
}

void fetchAllAchievementsCallback(bool success, const std::string& achievementId, int steps, int totalSteps) {
    GPGSStateManager::FetchAllAchievementsCallback(success, achievementId, steps, totalSteps);
}

}  // namespace kv2::natives
