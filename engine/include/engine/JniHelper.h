#pragma once
// Access to the Java VM that loaded the library: the calling thread's JNIEnv
// (attached on demand, detached when the thread ends), class lookup through
// the activity's class loader so that any thread finds the app's classes,
// method lookup that reports a missing method as false, and text conversion
// between UTF-8 and Java strings. Without a VM everything gives false, null
// or the empty text.
#include <jni.h>

#include <string>
#include <string_view>

namespace eng {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // local reference; the caller deletes it
    jmethodID methodID = nullptr;
};

class JniHelper {
  public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed.
    static JNIEnv* getEnv();

    // Caches the class loader of object (its getClassLoader(), which a Class
    // object and an Android context both have) and its loadClass method. False,
    // and nothing cached, when that fails.
    static bool setClassLoaderFrom(jobject object);
    // Caches a given loader and its class-finding method (String -> Class).
    static bool setClassLoader(jobject loader, jmethodID findClassMethod);
    // A local reference to the class ("com/example/Name"), or null with no
    // exception left pending.
    static jclass findClass(const char* className);

    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);

    // Java string to UTF-8 (characters outside the BMP included); "" for null.
    static std::string jstring2string(jstring text);
    // UTF-8 to a new local Java string; invalid bytes become U+FFFD. Uses the
    // calling thread's environment when env is null.
    static jstring newStringUTF(JNIEnv* env, std::string_view text);

    // Logs and clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);

    // The engine's current activity and asset manager, kept as global references.
    static void setActivity(jobject activity);
    static jobject getActivity();
    static void setAssetManager(jobject assetManager);
    static jobject getAssetManager();
};

}  // namespace eng
