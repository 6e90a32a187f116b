// Built while main.cpp has only its JNI entry points: the ones the host needs
// take no Java values, so they are called with no environment. Stands in
// until the plain natives (PlainNatives.h) exist.
#include "LibraryNatives.h"
#include "Natives.h"

namespace host {

bool LibraryNatives::available() {
    return true;
}

void LibraryNatives::rendererInit(int width, int height) {
    Java_org_ostrel_engine_EngineRenderer_nativeInit(nullptr, nullptr, width, height);
}
void LibraryNatives::rendererPause() {
    Java_org_ostrel_engine_EngineRenderer_nativeOnPause(nullptr, nullptr);
}
void LibraryNatives::rendererResume() {
    Java_org_ostrel_engine_EngineRenderer_nativeOnResume(nullptr, nullptr);
}
void LibraryNatives::onActivityCreated() {
    Java_com_corvanta_kv2_KV2Activity_nativeOnActivityCreated(nullptr, nullptr);
}
void LibraryNatives::onActivityStarted() {
    Java_com_corvanta_kv2_KV2Activity_nativeOnActivityStarted(nullptr, nullptr);
}
void LibraryNatives::onActivityResumed() {
    Java_com_corvanta_kv2_KV2Activity_nativeOnActivityResumed(nullptr, nullptr);
}
void LibraryNatives::onActivityPaused() {
    Java_com_corvanta_kv2_KV2Activity_nativeOnActivityPaused(nullptr, nullptr);
}
void LibraryNatives::onActivityWillStop() {
    Java_com_corvanta_kv2_KV2Activity_nativeOnActivityWillStop(nullptr, nullptr);
}
void LibraryNatives::onActivityStopped() {
    Java_com_corvanta_kv2_KV2Activity_nativeOnActivityStopped(nullptr, nullptr);
}
void LibraryNatives::onActivityDestroyed() {
    Java_com_corvanta_kv2_KV2Activity_nativeOnActivityDestroyed(nullptr, nullptr);
}

}  // namespace host
