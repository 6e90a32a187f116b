/*
 * Holds the parts of JavaCall that need no template: argument conversion, the clean-up after a
 * call, and the call that returns a global reference.
 */
#include "PlatformClasses/JavaCall.h"

JavaCall::Arguments::~Arguments() {
    // Local references otherwise last until native code returns to Java, so a long-running native
    // loop would pile them up.
    for (jobject made : made_)
        if (made) env_->DeleteLocalRef(made);
}

jvalue JavaCall::Arguments::value(const std::string& text) {
    jvalue v{};
    v.l = eng::JniHelper::newStringUTF(env_, text);
    made_.push_back(v.l);
    return v;
}

jvalue JavaCall::Arguments::value(bool flag) {
    jvalue v{};
    v.z = flag ? JNI_TRUE : JNI_FALSE;
    return v;
}

jvalue JavaCall::Arguments::value(int number) {
    jvalue v{};
    v.i = number;
    return v;
}

jvalue JavaCall::Arguments::value(long long number) {
    jvalue v{};
    v.j = number;
    return v;
}

bool JavaCall::finish(eng::JniMethodInfo& info) {
    const bool raised = eng::JniHelper::clearException(info.env);
    if (info.classID) info.env->DeleteLocalRef(info.classID);
    // Nulled so that a second finish on the same info could not delete the reference twice.
    info.classID = nullptr;
    return raised;
}

jobject JavaCall::callStaticObjectGlobal(const char* className, const char* method, const char* signature) {
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, className, method, signature)) return nullptr;
    jobject local = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    const bool failed = finish(info);
    // NewGlobalRef must not run with an exception pending, so finish comes first. The global
    // reference outlives this native call; the local one does not.
    jobject global = (!failed && local) ? info.env->NewGlobalRef(local) : nullptr;
    if (local) info.env->DeleteLocalRef(local);
    return global;
}
