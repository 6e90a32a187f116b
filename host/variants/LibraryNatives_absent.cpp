// Built while the library has no plain natives yet: the game cannot launch.
#include "LibraryNatives.h"

namespace host {

bool LibraryNatives::available() {
    return false;
}

void LibraryNatives::rendererInit(int, int) {}
void LibraryNatives::rendererPause() {}
void LibraryNatives::rendererResume() {}
void LibraryNatives::onActivityCreated() {}
void LibraryNatives::onActivityStarted() {}
void LibraryNatives::onActivityResumed() {}
void LibraryNatives::onActivityPaused() {}
void LibraryNatives::onActivityWillStop() {}
void LibraryNatives::onActivityStopped() {}
void LibraryNatives::onActivityDestroyed() {}

}  // namespace host
