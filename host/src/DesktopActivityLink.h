#pragma once
// Hands the library what the host does for the activity's Java methods that
// have a desktop counterpart (jni/Natives.h, DesktopActivity). False when the
// library in this build cannot take them yet; those calls are then skipped.
#include <functional>
#include <string>

namespace host {

class DesktopActivityLink {
  public:
    struct Answers {
        std::function<void(const std::string& url)> openUrl;
        std::function<void()> requestExit;
    };
    static bool install(Answers answers);
    static void uninstall();
};

}  // namespace host
