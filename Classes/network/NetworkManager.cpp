#include "NetworkManager.h"

#include <curl/curl.h>

#include "ApplicationInterface.h"
#include "engine/CredentialStore.h"
#include "engine/Log.h"

namespace {

constexpr const char* kPrivateClientTokenKey = "PrivateClientToken";

NetworkManager* substitute = nullptr;

}  // namespace

NetworkManager* NetworkManager::sharedNetworkManager() {
    if (substitute) return substitute;
    static NetworkManager* instance = new NetworkManager();
    return instance;
}

void NetworkManager::setSharedNetworkManager(NetworkManager* manager) {
    substitute = manager;
}

NetworkManager::NetworkManager() : curl_(curl_easy_init()) {}

NetworkManager::~NetworkManager() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
    if (substitute == this) substitute = nullptr;
}

void NetworkManager::endMatch() {}

void NetworkManager::requestWebSession(float) {
    if (!ApplicationInterface::hasClaimedClientIdentity()) {
        ApplicationInterface::pickClaimedClientIdentity();
        return;
    }
    eng::logMessage(eng::LogLevel::Info, "main", "web session requested");
}

std::string NetworkManager::getPrivateClientToken() const {
    return eng::CredentialStore::sharedCredentialStore()->getStringForKey(kPrivateClientTokenKey);
}

void NetworkManager::setPrivateClientToken(const std::string& token) {
    eng::CredentialStore::sharedCredentialStore()->setStringForKey(kPrivateClientTokenKey, token);
    sessionAcquired_ = true;
}

bool NetworkManager::hasCompletedSessionRequest() const {
    return sessionAcquired_ && !getPrivateClientToken().empty();
}

std::string NetworkManager::urlEncode(const std::string& text) const {
    if (!curl_) return "";
    char* escaped = curl_easy_escape(static_cast<CURL*>(curl_), text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}
