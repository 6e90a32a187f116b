#pragma once
// What the desktop host does in place of the activity's Java side. The
// platform bridges call these only when no Java VM exists (QLWebView's
// showWebView/updateURL and ApplicationInterface::openURL: openUrl;
// ApplicationInterface::exit: requestExit; NetworkManagerBridge::
// isInternetReachable: isConnected); an empty function means the call is
// skipped (or answers false) as without a VM.
#include <functional>
#include <string>

namespace kv2::natives {

struct DesktopActivity {
    std::function<void(const std::string& url)> openUrl;
    std::function<void()> requestExit;
    std::function<bool()> isConnected;
};
void setDesktopActivity(DesktopActivity activity);
const DesktopActivity& desktopActivity();

}  // namespace kv2::natives
