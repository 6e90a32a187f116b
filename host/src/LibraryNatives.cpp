/*
 * Forwards each activity and renderer step to the function of the same name in kv2::natives,
 * adding no state, checks or ordering, so the order of calls is entirely the caller's.
 */
#include "LibraryNatives.h"

#include "jni/PlainNatives.h"

namespace host {

// The full kv2::natives qualification matters: a bare rendererInit here would name this method and
// recurse.
void LibraryNatives::rendererInit(int width, int height) {
    kv2::natives::rendererInit(width, height);
}
void LibraryNatives::rendererPause() {
    kv2::natives::rendererPause();
}
void LibraryNatives::rendererResume() {
    kv2::natives::rendererResume();
}
void LibraryNatives::onActivityCreated() {
    kv2::natives::onActivityCreated();
}
void LibraryNatives::onActivityStarted() {
    kv2::natives::onActivityStarted();
}
void LibraryNatives::onActivityResumed() {
    kv2::natives::onActivityResumed();
}
void LibraryNatives::onActivityPaused() {
    kv2::natives::onActivityPaused();
}
void LibraryNatives::onActivityWillStop() {
    kv2::natives::onActivityWillStop();
}
void LibraryNatives::onActivityStopped() {
    kv2::natives::onActivityStopped();
}
void LibraryNatives::onActivityDestroyed() {
    kv2::natives::onActivityDestroyed();
}

}  // namespace host
