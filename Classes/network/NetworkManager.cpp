#include "network/NetworkManager.h"

#include <curl/curl.h>

#include "engine/CredentialStore.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"

namespace {

// Where earlier builds kept the private client token; it now lives in memory only.
constexpr const char* kStalePrivateClientTokenKey = "PrivateClientToken";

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

NetworkManager::NetworkManager() : curl_(curl_easy_init()) {
    // A token from an earlier run is no credential of this one.
    auto* secrets = eng::CredentialStore::sharedCredentialStore();
    if (secrets->hasKey(kStalePrivateClientTokenKey)) secrets->removeKey(kStalePrivateClientTokenKey);
}

NetworkManager::~NetworkManager() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
    if (peerPlayers_) peerPlayers_->release();
    if (substitute == this) substitute = nullptr;
}

void NetworkManager::endMatch() {
    ++matchEnds_;
    clearQueue();
    if (peerPlayers_) peerPlayers_->removeAllObjects();
}

eng::Dictionary* NetworkManager::getPeerPlayers() {
    // Made on first use: the shared manager may exist before the engine runs.
    if (!peerPlayers_) peerPlayers_ = new eng::Dictionary();
    return peerPlayers_;
}

bool NetworkManager::hasPeers() {
    return getPeerPlayers()->count() > 0;
}

bool NetworkManager::isLocalLeader() {
    eng::Dictionary* peers = getPeerPlayers();
    if (peers->count() == 0 || peers->keyKind() != eng::Dictionary::KeyKind::Text) return true;
    std::string leader = localPeerId_;
    for (size_t i = 0; i < peers->count(); ++i) {
        const std::string& id = peers->textKeyAt(i);
        if (leader.empty() || id < leader) leader = id;
    }
    return leader == localPeerId_;
}

double NetworkManager::getMessageElapsedFor(const std::string&) {
    return 0;
}

void NetworkManager::requestPlayerSpawnData(int, int) {}

void NetworkManager::sendToAll(const Outgoing& message) {
    // Nobody to reach: nothing goes out.
    if (hasPeers() || isUsingHostedServer()) transmit(message);
}

void NetworkManager::sendPositionData(float, bool keyUpdate) {
    sendToAll({MessageKind::Location, false, keyUpdate});
}

void NetworkManager::sendPing() {
    sendToAll({MessageKind::Ping, true, false});
}

void NetworkManager::sendPlayerEnteredGame() {
    sendToAll({MessageKind::EnteredGame, true, false});
}

void NetworkManager::sendWeaponChange() {
    sendToAll({MessageKind::WeaponChange, true, false});
}

void NetworkManager::sendMapTest(bool solid) {
    // Only a hosted server asks for point tests.
    if (isUsingHostedServer()) transmit({MessageKind::MapTest, true, solid});
}

void NetworkManager::queueGameMessage(GameMessage message) {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(message));
}

size_t NetworkManager::getQueuedMessageCount() const {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.size();
}

void NetworkManager::clearQueue() {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
}

void NetworkManager::updateNetworkObjects(float) {
    std::vector<GameMessage> arrived;
    {
        // Applied outside the lock: a handler may queue or end the match.
        const std::lock_guard<std::mutex> lock(queueMutex_);
        arrived.swap(queue_);
    }
    const unsigned ends = matchEnds_;
    for (const GameMessage& message : arrived) {
        // A message that ended the match drops the rest with the queue.
        if (matchEnds_ != ends) break;
        applyGameMessage(message);
    }
}

void NetworkManager::applyGameMessage(const GameMessage& message) {
    eng::logMessage(eng::LogLevel::Debug, "main", "game message of %zu bytes from %s dropped",
                    message.data.size(), message.peerId.c_str());
}

std::string NetworkManager::urlEncode(const std::string& text) const {
    if (!curl_) return "";
    char* escaped = curl_easy_escape(static_cast<CURL*>(curl_), text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}
