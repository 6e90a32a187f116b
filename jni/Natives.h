/*
 * Declares the C functions through which Java code, or a host standing in for it, drives the
 * library. Each Java_ name spells out package, class and method, which is how a VM finds the
 * function without registration; renaming a Java class or method therefore means renaming it here
 * too. The functions take a jclass, so their Java side is declared static native. An embedded VM
 * instead binds them through registerLibraryNatives.
 */
#pragma once
// The library's exported entry points: the load hook, the engine renderer's
// natives and the natives of the activity class. Embedded VMs (tests, the
// desktop host) that link the library statically register them by name.
#include <jni.h>

// JNI class lookup wants slashes between the package parts, not dots. These strings and the
// package part of the function names below have to change together.
inline constexpr const char* kEngineHelperClass = "org/ostrel/engine/EngineHelper";
inline constexpr const char* kEngineRendererClass = "org/ostrel/engine/EngineRenderer";
inline constexpr const char* kActivityClass = "com/corvanta/kv2/KV2Activity";

extern "C" {
// A VM calls this itself when it loads the library as a shared object, and expects the JNI version
// needed as the result. C linkage keeps the names unmangled, so they can be looked up.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// LibraryNatives_jni.cpp calls this, and the pause and resume natives of the renderer, with a null
// environment and class, so their code must not use either. The Java signature is (II)V.
JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeInit(JNIEnv* env, jclass cls, jint width,
                                                                        jint height);
JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeRender(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeOnPause(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_org_ostrel_engine_EngineRenderer_nativeOnResume(JNIEnv* env, jclass cls);

JNIEXPORT jboolean JNICALL Java_com_corvanta_kv2_KV2Activity_nativeIsPlatformAmazon(JNIEnv* env, jclass cls);
// The activity arrives as a local reference, valid only during the call; code that keeps it needs
// a global reference.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetActivity(JNIEnv* env, jclass cls,
                                                                           jobject activity);
// A native asset manager taken from this object is valid only while the Java object is kept alive.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetAssetManager(JNIEnv* env, jclass cls,
                                                                               jobject assetManager);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetGpgsReadyState(JNIEnv* env, jclass cls,
                                                                                 jboolean ready);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeInitGPGS(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityResult(JNIEnv* env, jclass cls);
// The desktop host also calls the created, started, resumed, paused, will-stop, stopped and
// destroyed natives with null for both arguments; using the environment in one of them would crash
// there.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityCreated(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityDestroyed(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityPausedDueToScreenLock(JNIEnv* env,
                                                                                               jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityPaused(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityResumed(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivitySaveInstanceState(JNIEnv* env,
                                                                                           jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityStarted(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityWillStop(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeOnActivityStopped(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeResetInterstitial(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeInitSession(JNIEnv* env, jclass cls);
// Java strings may be null and must be converted through the environment before use as C text.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeSetIdentity(JNIEnv* env, jclass cls,
                                                                           jstring claimed, jstring device);
JNIEXPORT jstring JNICALL Java_com_corvanta_kv2_KV2Activity_nativeGetClaimedIdentity(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeLogin(JNIEnv* env, jclass cls, jstring email,
                                                                     jstring code);
// Argument order and types have to match the Java declaration exactly, here
// (ZLjava/lang/String;II)V; registering under another signature fails.
JNIEXPORT void JNICALL Java_com_corvanta_kv2_KV2Activity_nativeFetchAllAchievementsCallback(
    JNIEnv* env, jclass cls, jboolean success, jstring achievementId, jint steps, jint totalSteps);
}

// Registers the natives above with the renderer and activity classes of an
// embedded VM; false when a class or method is missing.
bool registerLibraryNatives(JNIEnv* env);
