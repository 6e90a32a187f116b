/*
 * Each wrapper follows the same path: look up the method, convert the arguments to an array of
 * jvalue, call through JNI, then let finish clean up before the result is used. The Arguments
 * object lives until the wrapper returns, so the strings it made outlast the call. The signature
 * is not compared with the C++ argument types, so the caller must keep the two in step.
 */
#pragma once
// Calls of Java methods by class path, name and signature through the
// engine's JNI helper: a method that cannot be found is skipped and gives the
// default (nothing, false, 0 or ""); text arguments become Java strings; any
// Java exception is logged and cleared; local references are deleted.
#include <jni.h>

#include <string>
#include <vector>

#include "engine/JniHelper.h"

// Keeps nothing between calls: method and environment are looked up each time.
class JavaCall {
  public:
    // Written with slashes, the form JNI uses for class names.
    static constexpr const char* kActivityClass = "com/corvanta/kv2/KV2Activity";

    template <class... Args>
    static void callStaticVoid(const char* className, const char* method, const char* signature,
                               const Args&... args) {
        eng::JniMethodInfo info;
        // Nothing has been converted yet, so a failed lookup leaves no strings to release.
        if (!eng::JniHelper::getStaticMethodInfo(info, className, method, signature)) return;
        Arguments converted(info.env);
        // Expands to one value call per argument, in signature order, with the overload chosen by
        // C++ type. For "(Ljava/lang/String;I)V" a string and the int 40 become two entries, one
        // with l set and one with i. A double matches no overload better than another and does not
        // compile. Without arguments the vector is empty.
        const std::vector<jvalue> values{converted.value(args)...};
        info.env->CallStaticVoidMethodA(info.classID, info.methodID, values.data());
        finish(info);
    }

    template <class... Args>
    static bool callStaticBool(const char* className, const char* method, const char* signature,
                               const Args&... args) {
        eng::JniMethodInfo info;
        if (!eng::JniHelper::getStaticMethodInfo(info, className, method, signature)) return false;
        Arguments converted(info.env);
        const std::vector<jvalue> values{converted.value(args)...};
        const jboolean result =
            info.env->CallStaticBooleanMethodA(info.classID, info.methodID, values.data());
        // After an exception the returned value means nothing, so false replaces it. A caller
        // cannot tell this false from a real one.
        return finish(info) ? false : result == JNI_TRUE;
    }

    template <class... Args>
    static int callStaticInt(const char* className, const char* method, const char* signature,
                             const Args&... args) {
        eng::JniMethodInfo info;
        if (!eng::JniHelper::getStaticMethodInfo(info, className, method, signature)) return 0;
        Arguments converted(info.env);
        const std::vector<jvalue> values{converted.value(args)...};
        const jint result = info.env->CallStaticIntMethodA(info.classID, info.methodID, values.data());
        // As with the bool form, 0 is either the method's answer or a failure.
        return finish(info) ? 0 : result;
    }

    template <class... Args>
    static std::string callStaticString(const char* className, const char* method, const char* signature,
                                        const Args&... args) {
        eng::JniMethodInfo info;
        if (!eng::JniHelper::getStaticMethodInfo(info, className, method, signature)) return "";
        Arguments converted(info.env);
        const std::vector<jvalue> values{converted.value(args)...};
        auto result = static_cast<jstring>(
            info.env->CallStaticObjectMethodA(info.classID, info.methodID, values.data()));
        // The exception must be cleared before the text is read, because reading a Java string
        // makes further JNI calls.
        const bool failed = finish(info);
        std::string text = failed ? "" : eng::JniHelper::jstring2string(result);
        // The returned string is not among those Arguments made, so it is released here, after its
        // text has been copied out.
        if (result) info.env->DeleteLocalRef(result);
        return text;
    }

    // A new global reference to the returned object (the caller deletes it), or null.
    static jobject callStaticObjectGlobal(const char* className, const char* method, const char* signature);

    template <class... Args>
    static void callVoid(jobject object, const char* className, const char* method, const char* signature,
                         const Args&... args) {
        // Tested before the lookup, since an instance call needs an object; className must name
        // its class or a base of it.
        if (!object) return;
        eng::JniMethodInfo info;
        if (!eng::JniHelper::getMethodInfo(info, className, method, signature)) return;
        Arguments converted(info.env);
        const std::vector<jvalue> values{converted.value(args)...};
        info.env->CallVoidMethodA(object, info.methodID, values.data());
        finish(info);
    }

    // Activity shorthands.
    template <class... Args>
    static void activityVoid(const char* method, const char* signature, const Args&... args) {
        // The method must be static in the activity class, because no activity object is passed.
        callStaticVoid(kActivityClass, method, signature, args...);
    }
    template <class... Args>
    static bool activityBool(const char* method, const char* signature, const Args&... args) {
        return callStaticBool(kActivityClass, method, signature, args...);
    }
    template <class... Args>
    static std::string activityString(const char* method, const char* signature, const Args&... args) {
        return callStaticString(kActivityClass, method, signature, args...);
    }

  private:
    // Java values of the arguments; owns the strings it made.
    class Arguments {
      public:
        explicit Arguments(JNIEnv* env) : env_(env) {}
        // A copy would hold the same references, and both destructors would delete them.
        Arguments(const Arguments&) = delete;
        Arguments& operator=(const Arguments&) = delete;
        ~Arguments();
        jvalue value(const std::string& text);
        // Needed for literals: without it a const char* would convert to bool in preference to
        // std::string. Null becomes an empty string.
        jvalue value(const char* text) { return value(std::string(text ? text : "")); }
        jvalue value(bool flag);
        jvalue value(int number);
        jvalue value(long long number);

      private:
        // A JNIEnv belongs to one thread, so the object must be used and destroyed on the thread
        // that made it.
        JNIEnv* env_;
        std::vector<jobject> made_;
    };

    // Logs and clears an exception and deletes the class reference; true when there was an exception.
    static bool finish(eng::JniMethodInfo& info);
};
