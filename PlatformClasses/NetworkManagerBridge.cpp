#include "NetworkManagerBridge.h"

#include "JavaCall.h"

bool NetworkManagerBridge::isInternetReachable() const {
    return JavaCall::activityBool("isConnected", "()Z");
}

void NetworkManagerBridge::notifySessionRequestCompleted(bool success) const {
    JavaCall::activityVoid("sessionRequestCompleted", "(Z)V", success);
}
