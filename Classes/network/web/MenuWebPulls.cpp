#include "network/web/MenuWebPulls.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "network/web/WebServiceClient.h"
#include "shell/WebServiceRequest.h"

void MenuWebPulls::onMenuEntered(WebServiceClient& client) {
    // A build without a configured service has nobody to ask.
    if (WebServiceRequest::getBaseURL().empty()) return;
    if (ApplicationInterface::hasClaimedClientIdentity() && !client.checkCurrentSessionIsValid() &&
        NetworkManagerBridge::isInternetReachable())
        client.requestWebSession(0);
}

void MenuWebPulls::onMenuStep(WebServiceClient& client) {
    if (WebServiceRequest::getBaseURL().empty()) return;
    if (client.webNow() - client.getLastConfigEpochPull() > client.getConfigUpdateInterval())
        client.updateServerConfig();
}
