/*
 * Stores the web service's address first and reads it back when the session starts, so store has
 * to run before startSession for new options to count.
 */
#include "WebServiceTarget.h"

#include <random>

#include "HostOptions.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "jni/PlainNatives.h"
#include "shell/StoredSettings.h"

namespace host {

void WebServiceTarget::store(const HostOptions& options) {
    // An option left out keeps the value stored by an earlier run.
    if (!options.webService.empty())
        StoredSettings::setString(settings::kWebServiceBaseURL, options.webService);
    if (!options.webAuthority.empty())
        StoredSettings::setString(settings::kWebServiceAuthority, options.webAuthority);
}

void WebServiceTarget::startSession() {
    if (StoredSettings::getString(settings::kWebServiceBaseURL).empty()) return;
    // A new identity comes with its own session request.
    if (!ApplicationInterface::hasClaimedClientIdentity())
        kv2::natives::setIdentity(newDesktopIdentity(), "");
    else
        kv2::natives::initSession();
}

std::string WebServiceTarget::newDesktopIdentity() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string identity = "desktop-";
    // The mask keeps the low four bits as an index from 0 to 15: 0x2B gives 11, the digit "b".
    for (int i = 0; i < 16; ++i) identity += kHex[device() & 0x0F];
    return identity;
}

}  // namespace host
