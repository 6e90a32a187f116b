#pragma once
// Starts the JVM of a test program: small heap, serial collector, the given
// class path. A process can create only one JVM, so callers keep it.
#include <jni.h>

#include <string>

inline JavaVM* createTestJvm(const std::string& classPath, JNIEnv** envOut) {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {{classPathOption.data(), nullptr},
                              {const_cast<char*>("-Xmx64m"), nullptr},
                              {const_cast<char*>("-XX:+UseSerialGC"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 3;
    args.options = options;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    if (envOut) *envOut = env;
    return created;
}
