/*
 * Remembers the most recently constructed manager and asks the desktop host about reachability
 * when there is no Java VM, the Java activity otherwise.
 */
#include "PlatformClasses/NetworkManagerBridge.h"

#include "PlatformClasses/DesktopActivity.h"
#include "PlatformClasses/JavaCall.h"

namespace {

NetworkManagerBridge* instance = nullptr;

}  // namespace

NetworkManagerBridge::NetworkManagerBridge() {
    instance = this;
}

NetworkManagerBridge::~NetworkManagerBridge() {
    // Only the registered instance clears the pointer, so destroying an older manager leaves a
    // newer one in place.
    if (instance == this) instance = nullptr;
}

NetworkManagerBridge* NetworkManagerBridge::existing() {
    return instance;
}

bool NetworkManagerBridge::isInternetReachable() {
    if (!eng::JniHelper::getJavaVM()) {
        const auto& isConnected = kv2::natives::desktopActivity().isConnected;
        return isConnected && isConnected();
    }
    return JavaCall::activityBool("isConnected", "()Z");
}

void NetworkManagerBridge::notifySessionRequestCompleted(bool success) {
    JavaCall::activityVoid("sessionRequestCompleted", "(Z)V", success);
}
