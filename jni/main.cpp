// The library's load hook and natives. The activity may call its natives on
// any of its threads: work that touches the director, the audio engine or the
// game's objects is carried over to the engine's thread.
#include <functional>
#include <string>

#include "AppDelegate.h"
#include "ApplicationInterface.h"
#include "GPGSStateManager.h"
#include "Natives.h"
#include "NetworkManager.h"
#include "SharedGlobals.h"
#include "Sound.h"
#include "StoredSettings.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/TextureCache.h"

namespace {

using eng::JniHelper;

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

std::string text(JNIEnv*, jstring value) {
    return JniHelper::jstring2string(value);
}

void requestWebSessionWhenIdentified() {
    if (ApplicationInterface::hasClaimedClientIdentity())
        NetworkManager::sharedNetworkManager()->requestWebSession(0);
}

// The class loader of the engine's helper class, so that calls into Java
// from any thread find the app's classes.
void cacheClassLoader(JNIEnv* env) {
    jclass helper = env->FindClass(kEngineHelperClass);
    if (JniHelper::clearException(env) || !helper) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "engine helper class not found; no class loader cached");
        return;
    }
    jclass classClass = env->GetObjectClass(helper);
    const jmethodID getClassLoader =
        env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    env->DeleteLocalRef(classClass);
    if (JniHelper::clearException(env) || !getClassLoader) {
        env->DeleteLocalRef(helper);
        return;
    }
    jobject loader = env->CallObjectMethod(helper, getClassLoader);
    env->DeleteLocalRef(helper);
    if (JniHelper::clearException(env) || !loader) {
        if (loader) env->DeleteLocalRef(loader);
        return;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    // loadClass rather than findClass: the latter defines an already loaded class again on some VMs.
    const jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                    : nullptr;
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    if (!JniHelper::clearException(env) && loadClass) JniHelper::setClassLoader(loader, loadClass);
    env->DeleteLocalRef(loader);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniHelper::setJavaVM(vm);
    if (JNIEnv* env = JniHelper::getEnv()) cacheClassLoader(env);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                        jint height) {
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

JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    eng::Director::sharedDirector()->mainLoop();
}

JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (!eng::GLView::hasSharedGLView()) return;
    if (auto* app = eng::Application::sharedApplication()) app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (!eng::GLView::hasSharedGLView()) return;
    if (auto* app = eng::Application::sharedApplication()) app->applicationWillEnterForeground();
}

JNIEXPORT jboolean JNICALL Java_com_corvanta_kv2_KV2Activity_nativeIsPlatformAmazon(JNIEnv*, jclass) {
    return JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetActivity(JNIEnv*, jclass,
                                                                           jobject activity) {
    JniHelper::setActivity(activity);
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetAssetManager(JNIEnv*, jclass,
                                                                               jobject assetManager) {
    JniHelper::setAssetManager(assetManager);
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetGpgsReadyState(JNIEnv*, jclass,
                                                                                 jboolean ready) {
    const bool isReady = ready == JNI_TRUE;
    eng::logMessage(eng::LogLevel::Info, kTag, "GPGS Ready State Set: %s", isReady ? "TRUE" : "FALSE");
    onEngineThread([isReady] { GPGSStateManager::setSignInCompletedionFlag(isReady); });
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeInitGPGS(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityResult(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityCreated(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivitySaveInstanceState(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityStarted(JNIEnv*, jclass) {}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityDestroyed(JNIEnv*, jclass) {
    onEngineThread([] {
        if (!eng::AudioEngine::hasSharedAudioEngine()) return;
        eng::AudioEngine::sharedAudioEngine()->stopAllEffects();
        eng::AudioEngine::end();
    });
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityPausedDueToScreenLock(JNIEnv*,
                                                                                               jclass) {
    onEngineThread([] {
        eng::Director::sharedDirector()->stopAnimation();
        eng::Director::sharedDirector()->pause();
        post("OnWait");
    });
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityPaused(JNIEnv*, jclass) {
    onEngineThread([] {
        if (eng::AudioEngine::hasSharedAudioEngine()) {
            eng::AudioEngine::sharedAudioEngine()->pauseBackgroundMusic();
            eng::AudioEngine::sharedAudioEngine()->stopAllEffects();
        }
        if (sndEng) sndEng->effectsOn = false;
    });
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityResumed(JNIEnv*, jclass) {
    onEngineThread([] {
        eng::AudioEngine::sharedAudioEngine()->resumeBackgroundMusic();
        if (sndEng) sndEng->effectsOn = StoredSettings::getBool(settings::kSound);
    });
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityWillStop(JNIEnv*, jclass) {
    onEngineThread([] { post("OnTerminate"); });
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityStopped(JNIEnv*, jclass) {
    onEngineThread([] { post("OnTerminateRequested"); });
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeResetInterstitial(JNIEnv*, jclass) {
    StoredSettings::setInt(settings::kQuitCount, 0);
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeInitSession(JNIEnv*, jclass) {
    onEngineThread(requestWebSessionWhenIdentified);
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetIdentity(JNIEnv* env, jclass,
                                                                           jstring claimed, jstring device) {
    onEngineThread([claimedText = text(env, claimed), deviceText = text(env, device)] {
        if (claimedText == ApplicationInterface::getClaimedClientIdentity()) {
            // The claimed identity is kept; a new device identity still counts.
            if (!deviceText.empty()) ApplicationInterface::setDeviceIdentity(deviceText);
            return;
        }
        ApplicationInterface::setClaimedClientIdentity(claimedText);
        ApplicationInterface::setDeviceIdentity(deviceText);
        requestWebSessionWhenIdentified();
    });
}

JNIEXPORT jstring JNICALL Java_com_corvanta_kv2_KV2Activity_nativeGetClaimedIdentity(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, ApplicationInterface::getClaimedClientIdentity());
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeLogin(JNIEnv* env, jclass, jstring email,
                                                                     jstring code) {
    onEngineThread([emailText = text(env, email), codeText = text(env, code)] {
        StoredSettings::setString(settings::kUrlEmail, emailText);
        StoredSettings::setString(settings::kUrlCode, codeText);
        eng::Array* payload = eng::Array::create();
        payload->addObject(eng::String::create(emailText));
        payload->addObject(eng::String::create(codeText));
        post("LOGIN", payload);
    });
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeFetchAllAchievementsCallback(
    JNIEnv* env, jclass, jboolean success, jstring achievementId, jint steps, jint totalSteps) {
    GPGSStateManager::FetchAllAchievementsCallback(success == JNI_TRUE, text(env, achievementId), steps,
                                                   totalSteps);
}

}  // extern "C"

namespace {

template <size_t N>
bool registerWith(JNIEnv* env, const char* className, const JNINativeMethod (&methods)[N]) {
    jclass cls = env->FindClass(className);
    if (JniHelper::clearException(env) || !cls) return false;
    const bool ok = env->RegisterNatives(cls, methods, static_cast<jint>(N)) == JNI_OK;
    JniHelper::clearException(env);
    env->DeleteLocalRef(cls);
    return ok;
}

void* fn(auto function) {
    return reinterpret_cast<void*>(function);
}

}  // namespace

bool registerLibraryNatives(JNIEnv* env) {
    const JNINativeMethod renderer[] = {
        {const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"),
         fn(Java_org_ostrel_engine_EngineRenderer_nativeInit)},
        {const_cast<char*>("nativeRender"), const_cast<char*>("()V"),
         fn(Java_org_ostrel_engine_EngineRenderer_nativeRender)},
        {const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"),
         fn(Java_org_ostrel_engine_EngineRenderer_nativeOnPause)},
        {const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"),
         fn(Java_org_ostrel_engine_EngineRenderer_nativeOnResume)},
    };
    auto m = [](const char* name, const char* signature, void* function) {
        return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), function};
    };
    const JNINativeMethod activity[] = {
        m("nativeIsPlatformAmazon", "()Z", fn(Java_com_corvanta_kv2_KV2Activity_nativeIsPlatformAmazon)),
        m("nativeSetActivity", "(Ljava/lang/Object;)V",
          fn(Java_com_corvanta_kv2_KV2Activity_nativeSetActivity)),
        m("nativeSetAssetManager", "(Ljava/lang/Object;)V",
          fn(Java_com_corvanta_kv2_KV2Activity_nativeSetAssetManager)),
        m("nativeSetGpgsReadyState", "(Z)V", fn(Java_com_corvanta_kv2_KV2Activity_nativeSetGpgsReadyState)),
        m("nativeInitGPGS", "()V", fn(Java_com_corvanta_kv2_KV2Activity_nativeInitGPGS)),
        m("nativeOnActivityResult", "()V", fn(Java_com_corvanta_kv2_KV2Activity_nativeOnActivityResult)),
        m("nativeOnActivityCreated", "()V", fn(Java_com_corvanta_kv2_KV2Activity_nativeOnActivityCreated)),
        m("nativeOnActivityDestroyed", "()V",
          fn(Java_com_corvanta_kv2_KV2Activity_nativeOnActivityDestroyed)),
        m("nativeOnActivityPausedDueToScreenLock", "()V",
          fn(Java_com_corvanta_kv2_KV2Activity_nativeOnActivityPausedDueToScreenLock)),
        m("nativeOnActivityPaused", "()V", fn(Java_com_corvanta_kv2_KV2Activity_nativeOnActivityPaused)),
        m("nativeOnActivityResumed", "()V", fn(Java_com_corvanta_kv2_KV2Activity_nativeOnActivityResumed)),
        m("nativeOnActivitySaveInstanceState", "()V",
          fn(Java_com_corvanta_kv2_KV2Activity_nativeOnActivitySaveInstanceState)),
        m("nativeOnActivityStarted", "()V", fn(Java_com_corvanta_kv2_KV2Activity_nativeOnActivityStarted)),
        m("nativeOnActivityWillStop", "()V", fn(Java_com_corvanta_kv2_KV2Activity_nativeOnActivityWillStop)),
        m("nativeOnActivityStopped", "()V", fn(Java_com_corvanta_kv2_KV2Activity_nativeOnActivityStopped)),
        m("nativeResetInterstitial", "()V", fn(Java_com_corvanta_kv2_KV2Activity_nativeResetInterstitial)),
        m("nativeInitSession", "()V", fn(Java_com_corvanta_kv2_KV2Activity_nativeInitSession)),
        m("nativeSetIdentity", "(Ljava/lang/String;Ljava/lang/String;)V",
          fn(Java_com_corvanta_kv2_KV2Activity_nativeSetIdentity)),
        m("nativeGetClaimedIdentity", "()Ljava/lang/String;",
          fn(Java_com_corvanta_kv2_KV2Activity_nativeGetClaimedIdentity)),
        m("nativeLogin", "(Ljava/lang/String;Ljava/lang/String;)V",
          fn(Java_com_corvanta_kv2_KV2Activity_nativeLogin)),
        m("nativeFetchAllAchievementsCallback", "(ZLjava/lang/String;II)V",
          fn(Java_com_corvanta_kv2_KV2Activity_nativeFetchAllAchievementsCallback)),
    };
    const bool rendererOk = registerWith(env, kEngineRendererClass, renderer);
    const bool activityOk = registerWith(env, kActivityClass, activity);
    return rendererOk && activityOk;
}
