// The library's load hook and the JNI entry points: each converts its Java
// arguments and forwards to the plain natives (PlainNatives.h), so the
// desktop host, which has no VM, behaves the same.
#include <string>

#include "engine/ApplicationIdentity.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "jni/Natives.h"
#include "jni/PlainNatives.h"
#include "shell/GameIdentity.h"

namespace {

using eng::JniHelper;

constexpr const char* kTag = "main";

// Strings are converted before anything is forwarded, because login and the achievements callback
// queue work that runs after the native has returned. By then the jstring local references are no
// longer valid, while captured std::string copies still are.
std::string text(jstring value) {
    return JniHelper::jstring2string(value);
}

// The class loader of the engine's helper class, so that calls into Java
// from any thread find the app's classes.
void cacheClassLoader(JNIEnv* env) {
    // The lookup happens here, during library load, because FindClass then uses the loader of the
    // class that loads the library. On a thread attached from native code it would use the system
    // loader, which doesn't know the app's classes.
    jclass helper = env->FindClass(kEngineHelperClass);
    // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared. The exception is therefore cleared first, whatever the result was.
    if (JniHelper::clearException(env) || !helper) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "engine helper class not found; no class loader cached");
        return;
    }
    // The helper is itself a class object, so its object class is java.lang.Class, where
    // getClassLoader is declared. Looking the method up on the helper's own class would search for
    // a static-side name that isn't there.
    jclass classClass = env->GetObjectClass(helper);
    const jmethodID getClassLoader =
        env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    env->DeleteLocalRef(classClass);
    if (JniHelper::clearException(env) || !getClassLoader) {
        env->DeleteLocalRef(helper);
        return;
    }
    // The helper reference has to live until this call, since it is the object whose loader is
    // asked for. It is released straight afterwards, on success and failure alike.
    jobject loader = env->CallObjectMethod(helper, getClassLoader);
    env->DeleteLocalRef(helper);
    if (JniHelper::clearException(env) || !loader) {
        if (loader) env->DeleteLocalRef(loader);
        return;
    }
    // The method is looked up on the abstract base class. CallObjectMethod dispatches virtually,
    // so the id works with whatever concrete loader the app has.
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    // loadClass rather than findClass: the latter defines an already loaded class again on some VMs.
    const jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                    : nullptr;
    // Dropping the local reference doesn't invalidate the method id, which stays valid for as long
    // as the class is loaded.
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    // clearException stands first so that it runs even when loadClass is null. Nothing is cached
    // unless both the loader and the method were found.
    if (!JniHelper::clearException(env) && loadClass) JniHelper::setClassLoader(loader, loadClass);
    env->DeleteLocalRef(loader);
}

}  // namespace

extern "C" {

// The order matters: the VM is handed over before an environment is asked for, and the class
// loader lookup needs that environment. A failed lookup doesn't stop the load, as the version is
// returned either way.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::setApplicationIdentity(gameIdentity(KV2_BUILD_ASSET_DIR));
    JniHelper::setJavaVM(vm);
    if (JNIEnv* env = JniHelper::getEnv()) cacheClassLoader(env);
    return JNI_VERSION_1_6;
}

// The exported name encodes package, class and method, which lets the VM bind it by symbol.
// Renaming either side alone breaks that binding. The call must come from the renderer's thread,
// because rendererInit makes the calling thread the engine's.
JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    kv2::natives::rendererInit(width, height);
}

// Unlike its neighbours this isn't queued: the main loop runs directly on the calling thread, once
// per call.
JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    kv2::natives::rendererRender();
}

JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    kv2::natives::rendererPause();
}

JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    kv2::natives::rendererResume();
}

JNIEXPORT jboolean JNICALL Java_com_corvanta_kv2_KV2Activity_nativeIsPlatformAmazon(JNIEnv*, jclass) {
    return kv2::natives::isPlatformAmazon() ? JNI_TRUE : JNI_FALSE;
}

// The activity and the asset manager go straight to JniHelper. Both arrive as local references,
// valid only until the native returns.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetActivity(JNIEnv*, jclass,
                                                                           jobject activity) {
    JniHelper::setActivity(activity);
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetAssetManager(JNIEnv*, jclass,
                                                                               jobject assetManager) {
    JniHelper::setAssetManager(assetManager);
}

// Only the value 1 counts as true, which is what Java passes for a true boolean.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetGpgsReadyState(JNIEnv*, jclass,
                                                                                 jboolean ready) {
    kv2::natives::setGpgsReadyState(ready == JNI_TRUE);
}

// The plain function behind this has an empty body, as have those for activity result, created,
// save instance state and started. The entry points still matter, since calling a Java native that
// has no binding throws UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeInitGPGS(JNIEnv*, jclass) {
    kv2::natives::initGPGS();
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityResult(JNIEnv*, jclass) {
    kv2::natives::onActivityResult();
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityCreated(JNIEnv*, jclass) {
    kv2::natives::onActivityCreated();
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivitySaveInstanceState(JNIEnv*, jclass) {
    kv2::natives::onActivitySaveInstanceState();
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityStarted(JNIEnv*, jclass) {
    kv2::natives::onActivityStarted();
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityDestroyed(JNIEnv*, jclass) {
    kv2::natives::onActivityDestroyed();
}

// This stops and pauses the director, whereas the plain pause below touches only music and
// effects. Neither one implies the other.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityPausedDueToScreenLock(JNIEnv*,
                                                                                               jclass) {
    kv2::natives::onActivityPausedDueToScreenLock();
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityPaused(JNIEnv*, jclass) {
    kv2::natives::onActivityPaused();
}

// Effects come back according to the stored sound setting rather than being switched on, so a
// player who muted them stays muted.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityResumed(JNIEnv*, jclass) {
    kv2::natives::onActivityResumed();
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityWillStop(JNIEnv*, jclass) {
    kv2::natives::onActivityWillStop();
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityStopped(JNIEnv*, jclass) {
    kv2::natives::onActivityStopped();
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeResetInterstitial(JNIEnv*, jclass) {
    kv2::natives::resetInterstitial();
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeInitSession(JNIEnv*, jclass) {
    kv2::natives::initSession();
}

// Passing the claimed identity already stored requests no web session and at most updates the
// device identity. With "A" stored, ("A", "") changes nothing, while ("B", "") stores both values
// and requests a session.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetIdentity(JNIEnv*, jclass, jstring claimed,
                                                                           jstring device) {
    kv2::natives::setIdentity(text(claimed), text(device));
}

// The answer is read on the calling thread, so it already reflects an earlier nativeSetIdentity
// call. The environment is needed here because a new Java string is made for the caller.
JNIEXPORT jstring JNICALL Java_com_corvanta_kv2_KV2Activity_nativeGetClaimedIdentity(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, kv2::natives::getClaimedIdentity());
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeLogin(JNIEnv*, jclass, jstring email,
                                                                     jstring code) {
    kv2::natives::login(text(email), text(code));
}

JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeFetchAllAchievementsCallback(
    JNIEnv*, jclass, jboolean success, jstring achievementId, jint steps, jint totalSteps) {
    kv2::natives::fetchAllAchievementsCallback(success == JNI_TRUE, text(achievementId), steps, totalSteps);
}

}  // extern "C"

namespace {

// N is deduced from the array, so the count given to the VM follows the table: the four renderer
// entries give N = 4. A plain pointer parameter would lose that length.
template <size_t N>
bool registerWith(JNIEnv* env, const char* className, const JNINativeMethod (&methods)[N]) {
    jclass cls = env->FindClass(className);
    if (JniHelper::clearException(env) || !cls) return false;
    // A name or signature with no matching native method makes this fail and leaves
    // NoSuchMethodError pending. The result is kept first, then the exception is cleared so that
    // the next registration can make JNI calls.
    const bool ok = env->RegisterNatives(cls, methods, static_cast<jint>(N)) == JNI_OK;
    JniHelper::clearException(env);
    env->DeleteLocalRef(cls);
    return ok;
}

// The entry points have different function types, but JNINativeMethod holds a void*. The VM relies
// on the signature string alone, so the compiler can't catch a mismatch between the two.
void* fn(auto function) {
    return reinterpret_cast<void*>(function);
}

}  // namespace

// Binds the entry points explicitly instead of by exported symbol. A new native needs a row here
// as well as its exported function.
bool registerLibraryNatives(JNIEnv* env) {
    // The JNI struct declares its text fields as non-const char*, hence the casts on string
    // literals. The signature "(II)V" means two ints in and nothing returned.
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
    // Each signature must match the Java declaration exactly, including declared types: the
    // activity is passed as Object, not as its own class. For example, "(ZLjava/lang/String;II)V"
    // reads as boolean, String, int, int, returning void.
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
    // Both results are taken before they are combined. Joining the calls directly with && would
    // skip the activity's natives whenever the renderer's failed.
    const bool rendererOk = registerWith(env, kEngineRendererClass, renderer);
    const bool activityOk = registerWith(env, kActivityClass, activity);
    return rendererOk && activityOk;
}
