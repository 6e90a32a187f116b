#include "PlatformClasses/NetworkManagerBridge.h"

#include "PlatformClasses/JavaCall.h"

namespace {

NetworkManagerBridge* instance = nullptr;

}  // namespace

NetworkManagerBridge::NetworkManagerBridge() {
    instance = this;
}

NetworkManagerBridge::~NetworkManagerBridge() {
    if (instance == this) instance = nullptr;
}

NetworkManagerBridge* NetworkManagerBridge::existing() {
    return instance;
}

bool NetworkManagerBridge::isInternetReachable() {
    return JavaCall::activityBool("isConnected", "()Z");
}

void NetworkManagerBridge::notifySessionRequestCompleted(bool success) {
    JavaCall::activityVoid("sessionRequestCompleted", "(Z)V", success);
}
