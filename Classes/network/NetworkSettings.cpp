/*
 * Getters read the stored setting anew at every call and fall back to the built-in default when
 * the stored value is unusable, so callers need no check.
 */
#include "network/NetworkSettings.h"

#include "engine/UserDefault.h"

namespace {

// A stored 70000 or -1 gives the fallback instead of wrapping in the cast; 0 is kept, since the
// client port uses it.
uint16_t port(const char* key, int fallback) {
    const int value = eng::UserDefault::sharedUserDefault()->getIntegerForKey(key, fallback);
    return value >= 0 && value <= 0xffff ? static_cast<uint16_t>(value) : static_cast<uint16_t>(fallback);
}

std::string text(const char* key, const char* fallback) {
    const std::string value = eng::UserDefault::sharedUserDefault()->getStringForKey(key, fallback);
    return value.empty() ? fallback : value;
}

}  // namespace

std::string NetworkSettings::hostedServers() {
    return text(kHostedServers, kDefaultHostedServers);
}

uint16_t NetworkSettings::hostedServerPort() {
    return port(kHostedServerPort, kDefaultHostedServerPort);
}

uint16_t NetworkSettings::clientPort() {
    return port(kClientPort, kDefaultClientPort);
}

std::string NetworkSettings::serverPassword() {
    return text(kServerPassword, kDefaultServerPassword);
}

std::string NetworkSettings::peerPassword() {
    return text(kPeerPassword, kDefaultPeerPassword);
}
