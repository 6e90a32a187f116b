/*
 * Routes the game's traffic over one carrier at a time: the hosted transport while hosted_ is set,
 * otherwise the bridge in currentBridge_. The use... methods choose the carrier. Received bytes
 * enter queue_ through readMessage; updateNetworkObjects polls the carriers, has the dispatcher
 * apply the queue and then empties it. Outgoing game messages are built by the dispatcher and
 * leave through sendDataMessageToAll or sendDataMessageToPeer. The peer dictionary holds an entry
 * per remote player, a placeholder until his set-up arrives, and joining and leaving are announced
 * by notifications.
 */
#include "network/NetworkManager.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>

#include "PlatformClasses/AccountInterface.h"
#include "engine/Array.h"
#include "engine/CredentialStore.h"
#include "engine/Dictionary.h"
#include "engine/EngineThread.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "network/GameEventMessages.h"
#include "network/NetworkMessageDispatcher.h"
#include "network/PeerNetworkBridgeLAN.h"
#include "network/PeerNetworkInterface.h"
#include "network/RakNetDelegate.h"
#include "network/transport/Peer.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierView.h"
#include "weapons/Item.h"

namespace {

// Where earlier builds kept the private client token; it now lives in memory only.
constexpr const char* kStalePrivateClientTokenKey = "PrivateClientToken";
// Not owned here; while it is set, sharedNetworkManager returns it instead of the built-in
// instance.
NetworkManager* substitute = nullptr;
// Kept at file level, so the type is shared by all managers and survives a switch to a substitute.
ConnectionType currentConnectionType = kConnectionNone;

void post(const char* name, const std::string& peerId) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, eng::String::create(peerId));
}

// A peer id that is not a decimal number counts as 0.
int decimal(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text has to be a number: "42" gives 42, while "42a" leaves end on the "a" and
    // gives 0.
    if (text.empty() || *end != '\0') return 0;
    return static_cast<int>(value);
}

// Fills the eight slots of a peer's entry until onPlayerSetup replaces it. Slot 0 has to be the
// id, since onPlayerSetup reads it from there.
eng::Array* placeholderEntry(const std::string& id) {
    eng::Array* entry = eng::Array::create();
    entry->addObject(eng::String::create(id));
    entry->addObject(eng::String::create("CONNECTING..."));
    entry->addObject(eng::Integer::create(-1));
    entry->addObject(eng::String::create(""));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Array::create());
    return entry;
}

}  // namespace

NetworkManager* NetworkManager::sharedNetworkManager() {
    if (substitute) return substitute;
    static NetworkManager* instance = nullptr;
    if (!instance) {
        // Stored before the set-up, so that what the set-up makes can reach it.
        instance = new NetworkManager();
        // Done after construction, because the observers call back into a manager that must be
        // complete by then.
        instance->listenForGameEvents();
    }
    return instance;
}

// Passing null brings the built-in instance back. The caller keeps ownership, and a substitute
// that is destroyed clears itself from here.
void NetworkManager::setSharedNetworkManager(NetworkManager* manager) {
    substitute = manager;
}

NetworkManager::NetworkManager()
    : transport_(std::make_unique<RakNetDelegate>(this)),
      dispatcher_(std::make_unique<NetworkMessageDispatcher>(*this)),
      gameEvents_(std::make_unique<GameEventMessages>(*this)) {
    localNetworkBridge_ =
        std::make_unique<PeerNetworkBridgeLAN>(*this, LanDiscoverySettings::fromStoredSettings());
    // The quick-play servers are the ones the web service listed last.
    transport_->setQuickServerListSource([this] {
        // Built afresh at each call, so the transport sees the current list and not the one known
        // at construction.
        std::vector<RakNetDelegate::ServerEntry> servers;
        for (const ServerListObject& server : getQuickServerList())
            servers.push_back({server.address, server.name});
        return servers;
    });
    // The room list asks for the rooms of the custom server chosen for custom play.
    setCustomServerSource(
        [this] { return transport_ ? transport_->getCustomServer().address : std::string(); });
    // A token from an earlier run is no credential of this one.
    auto* secrets = eng::CredentialStore::sharedCredentialStore();
    if (secrets->hasKey(kStalePrivateClientTokenKey)) secrets->removeKey(kStalePrivateClientTokenKey);
}

NetworkManager::~NetworkManager() {
    // A notification after the manager is gone must not reach it.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // Its handlers send through this manager, so they go before the transport they would send on.
    gameEvents_.reset();
    transport_.reset();
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
    peerPlayers_.reset();
    if (substitute == this) substitute = nullptr;
}

void NetworkManager::setConnectionType(ConnectionType type) {
    currentConnectionType = type;
}

ConnectionType NetworkManager::getConnectionType() {
    return currentConnectionType;
}

// The hosted modes leave currentBridge_ alone; sends ignore it because hosted_ is tested first.
void NetworkManager::useRakNetQP() {
    hosted_ = true;
    setConnectionType(kConnectionHostedQuickPlay);
    transport_->setUseCustomServers(false);
}

void NetworkManager::useRakNetCustom() {
    hosted_ = true;
    setConnectionType(kConnectionCustomServers);
    transport_->setUseCustomServers(true);
}

// Unlike the other two hosted modes, this one leaves the connection type as it was, so checks for
// kConnectionCustomServers follow the earlier choice.
void NetworkManager::useRakNetCTF() {
    hosted_ = true;
    transport_->setUseCustomServers(true);
}

void NetworkManager::useRakNetLAN() {
    hosted_ = false;
    setConnectionType(kConnectionLocalNetwork);
    currentBridge_ = localNetworkBridge_.get();
}

void NetworkManager::useGooglePlay() {
    hosted_ = false;
    setConnectionType(kConnectionGooglePlay);
    // This is null until setPlatformRoomBridge has supplied a bridge; calls that go through the
    // bridge then do nothing or return false or 0.
    currentBridge_ = platformRoomBridge_.get();
}

void NetworkManager::useGameCenter() {
    hosted_ = false;
    setConnectionType(kConnectionGameCenter);
    // No bridge of another platform's game service on this one.
    currentBridge_ = nullptr;
}

void NetworkManager::useGameCenterBT() {
    hosted_ = false;
    setConnectionType(kConnectionGameCenterBT);
    currentBridge_ = nullptr;
}

void NetworkManager::setLocalNetworkBridge(std::unique_ptr<PeerNetworkInterface> bridge) {
    // Compared before the move, which destroys the old bridge and would leave currentBridge_
    // dangling. Null matches null as well: if useGooglePlay or useRakNetLAN ran while its bridge
    // was missing, the one installed later becomes current at once.
    if (currentBridge_ == localNetworkBridge_.get()) currentBridge_ = bridge.get();
    localNetworkBridge_ = std::move(bridge);
}

void NetworkManager::findSessions() {
    if (currentBridge_) currentBridge_->findSessions();
}

// False means either that no bridge is selected or that the bridge refused.
bool NetworkManager::hostSession(int maxPlayers, const std::string& name) {
    return currentBridge_ && currentBridge_->hostSession(maxPlayers, name);
}

void NetworkManager::joinSession(const std::string& key) {
    if (currentBridge_) currentBridge_->joinSession(key);
}

void NetworkManager::cancelSearch() {
    if (currentBridge_) currentBridge_->cancelSearch();
}

bool NetworkManager::isSearching() const {
    return currentBridge_ && currentBridge_->isSearching();
}

bool NetworkManager::canSearch() const {
    return currentBridge_ && currentBridge_->canSearch();
}

void NetworkManager::setPlatformRoomBridge(std::unique_ptr<PeerNetworkInterface> bridge) {
    if (currentBridge_ == platformRoomBridge_.get()) currentBridge_ = bridge.get();
    platformRoomBridge_ = std::move(bridge);
}

// The one routing point for broadcasts. The hosted transport takes precedence; a bridge is used
// only while a connection type is set, and with neither the message is dropped without an error.
void NetworkManager::sendDataMessageToAll(const void* data, int length, bool reliable) {
    if (hosted_)
        transport_->sendData(data, length, reliable);
    else if (getConnectionType() != kConnectionNone && currentBridge_)
        currentBridge_->sendData(data, length, reliable);
}

void NetworkManager::sendDataMessageToPeer(const void* data, int length, const std::string& peerId,
                                           bool reliable) {
    if (hosted_)
        transport_->sendDataToPeer(data, length, peerId, reliable);
    else if (getConnectionType() != kConnectionNone && currentBridge_)
        currentBridge_->sendDataToPeer(data, length, peerId, reliable);
}

void NetworkManager::sendDataToServer(const void* data, int length, bool) {
    // Its only caller passes two-byte messages; a shorter one is not read past its end.
    if (!data || length < 2) return;
    // Sends exactly two bytes whatever the length, always reliably, and straight to the transport
    // even when hosted_ is not set.
    transport_->sendDataToServer(data, 2, true);
}

void NetworkManager::sendBytes(const std::vector<uint8_t>& bytes, bool reliable) {
    if (!bytes.empty()) sendDataMessageToAll(bytes.data(), static_cast<int>(bytes.size()), reliable);
}

// Copies the bytes at once, so the caller's buffer may be reused as soon as this returns. Nothing
// is applied here; the message waits for updateNetworkObjects.
void NetworkManager::readMessage(const uint8_t* data, size_t length, const std::string& senderId) {
    GameMessage message{senderId, std::vector<uint8_t>(data, data + length)};
    // While no engine thread has been fixed, there is none to hand over to, so the message is
    // queued directly.
    if (!eng::isEngineThreadFixed() || eng::isEngineThread()) {
        queueGameMessage(std::move(message));
        return;
    }
    // From another thread the message is plain data handed over through the engine's door.
    eng::runOnEngineThread(
        [this, message = std::move(message)]() mutable { queueGameMessage(std::move(message)); });
}

// Has to run on the engine thread once that is fixed, as queue_ has no lock; readMessage sees to
// this.
void NetworkManager::queueGameMessage(GameMessage message) {
    queue_.push_back(std::move(message));
}

eng::Dictionary* NetworkManager::getPeerPlayers() {
    // Made on first use: the shared manager may exist before the engine runs.
    if (!peerPlayers_) peerPlayers_ = eng::RefPtr<eng::Dictionary>::adopt(new eng::Dictionary());
    return peerPlayers_.get();
}

void NetworkManager::addNewPeerID(const std::string& id) {
    // The device itself is never one of its peers.
    if (isLocalPeerID(id)) {
        eng::logMessage(eng::LogLevel::Info, "main",
                        "The local peer id %s was announced as a peer; not added", id.c_str());
        return;
    }
    eng::Dictionary* peers = getPeerPlayers();
    // A repeated announcement changes nothing: a full entry is not reset to the placeholder, and
    // PeerConnected is not posted twice.
    if (peers->objectForKey(id)) return;
    peers->setObject(placeholderEntry(id), id);
    // The announcement counts as the latest message: a newcomer who has sent no
    // keep-alive of his own yet is measured from it. No time of his own is
    // stored, since on hosted servers keep-alives go to the server and a time
    // stored here would never be renewed (his row would turn idle after the
    // time-out).
    dispatcher_->updateServerMessageTime();
    // Posted after the entry is stored, so observers can already find the peer in the dictionary.
    post(notification::PeerConnected, id);
    updateLeader();
}

void NetworkManager::addPlayer(const std::string& id, const std::string&) {
    // The bridge's id is taken first because addNewPeerID compares the new id with localPeerId_ to
    // keep this device out of its own peer list.
    if (!hosted_ && currentBridge_ && currentBridge_->isMatchActive())
        localPeerId_ = currentBridge_->getHostID();
    addNewPeerID(id);
}

void NetworkManager::removePlayer(const std::string& id) {
    // The transport knows peers by number, so the text id is converted; removePeerID alone leaves
    // the transport untouched.
    if (hosted_) transport_->removePeer(decimal(id));
    removePeerID(id);
}

// The order matters to observers: the first notification comes while the entry can still be read,
// the second when the entry is gone, the peer's queued messages are withdrawn and the leader is
// updated.
void NetworkManager::removePeerID(const std::string& id) {
    post(notification::BeforePeerDisconnected, id);
    getPeerPlayers()->removeObjectForKey(id);
    // Marked in place: the dispatcher may be walking the queue right now.
    for (GameMessage& message : queue_)
        if (message.peerId == id) message.withdrawn = true;
    updateLeader();
    post(notification::AfterPeerDisconnected, id);
}

// Unlike removePeerID, this posts no notifications and does not update the leader.
void NetworkManager::removeAllPlayers() {
    getPeerPlayers()->removeAllObjects();
}

int NetworkManager::getPeerCount() {
    // Off the hosted servers the bridge's own player count is the answer, which need not equal the
    // number of entries in the dictionary.
    if (!hosted_ && currentBridge_) return currentBridge_->getPlayerCount();
    return static_cast<int>(getPeerPlayers()->count());
}

// Returns a copy of the keys, so a caller may remove peers while going through them.
std::vector<std::string> NetworkManager::getPeerPlayerKeys() {
    std::vector<std::string> keys;
    eng::Dictionary* peers = getPeerPlayers();
    if (peers->keyKind() != eng::Dictionary::KeyKind::Text) return keys;
    for (size_t i = 0; i < peers->count(); ++i) keys.push_back(peers->textKeyAt(i));
    return keys;
}

int NetworkManager::getMatchPeersCount() const {
    return currentBridge_ ? currentBridge_->getPeerCount() : 0;
}

// The comparison is by text, not by number: with "9" as the local id and "10" as a peer, the
// result is "10". An empty local id sorts before all others and is returned as it is.
std::string NetworkManager::getSmallestPeerID() {
    std::string smallest = localPeerId_;
    eng::Dictionary* peers = getPeerPlayers();
    if (peers->keyKind() != eng::Dictionary::KeyKind::Text) return smallest;
    for (size_t i = 0; i < peers->count(); ++i)
        if (peers->textKeyAt(i) < smallest) smallest = peers->textKeyAt(i);
    return smallest;
}

void NetworkManager::setLocalPeerID(const std::string& id) {
    localPeerId_ = id;
    // Offline, only the stored id changes; the transport's number and the leader are left for a
    // call made while online.
    if (!transport_->isOnline()) return;
    transport_->setHostPeerID(decimal(id));
    // With no peers yet this device leads by itself.
    if (getPeerPlayers()->count() == 0) leaderPeerId_ = id;
}

// Asks only the selected carrier, whereas onlineMatchExists accepts either the bridge or the
// transport, whichever mode is on.
bool NetworkManager::isConnected() {
    if (hosted_) return transport_->isOnline();
    return currentBridge_ && currentBridge_->isOnline();
}

bool NetworkManager::onlineMatchExists() const {
    return (currentBridge_ && currentBridge_->isOnline()) || transport_->isOnline();
}

bool NetworkManager::isPlayerAuthenticated() const {
    return currentBridge_ && currentBridge_->isPlayerAuthenticated();
}

void NetworkManager::connectToServer(bool rebuild) {
    transport_->connectToServer(rebuild);
}

void NetworkManager::requestNumPlayers() {
    if (hosted_) transport_->sendRequestNumPlayers();
}

void NetworkManager::rak_detectNATType() {
    transport_->detectNATType();
}

void NetworkManager::connectToPeer(const std::string& guidText, const std::string& addressText, int id,
                                   bool) {
    transport_->connectToPeer(guidText, addressText, id);
}

// Advances the transport first, so the result is the index after the step; outside hosted mode
// nothing moves and the result is 0.
int NetworkManager::nextServerIndex() {
    if (!hosted_) return 0;
    transport_->nextServerIndex();
    return transport_->getServerIndex();
}

bool NetworkManager::dissconnectPeer(const std::string& peerId, bool flag) {
    if (hosted_ && getConnectionType() == kConnectionCustomServers) {
        // On custom servers the removal is a message, with reason 1 when flag is set and 2
        // otherwise. The true result says that the request was passed on, not that the peer has
        // left.
        sendCustomRoomKick(peerId, flag ? 1 : 2);
        return true;
    }
    if (hosted_ || !currentBridge_) return false;
    return currentBridge_->disconnectPeer(peerId, flag);
}

int NetworkManager::getPlayerTimeout() const {
    // The bridges answer this many seconds too; the facade without one does the same.
    return currentBridge_ ? static_cast<int>(currentBridge_->getPlayerTimeout()) : kPlayerTimeout;
}

void NetworkManager::authenticateLocalPlayer() {
    if (!hosted_ && currentBridge_) currentBridge_->authenticateLocalPlayer();
}

void NetworkManager::unauthenticateLocalPlayer() {
    if (!hosted_ && currentBridge_) currentBridge_->unauthenticateLocalPlayer();
}

void NetworkManager::refreshPlayersList() {
    if (!hosted_ && currentBridge_) currentBridge_->refreshPlayersList();
}

void NetworkManager::addPlayersToMatch(bool invite, int variant) {
    if (!hosted_ && currentBridge_) currentBridge_->addPlayersToMatch(invite, maxPlayers_, variant);
}

// Refreshes the stored count from the bridge when one is in use; in hosted mode the last stored
// value is returned.
int NetworkManager::getOnlinePlayers() {
    if (!hosted_ && currentBridge_) onlinePlayerCount_ = currentBridge_->getPlayersOnline();
    return onlinePlayerCount_;
}

// Carries out a join that was put off. The key is cleared after use, so later calls do nothing
// until another one is set.
void NetworkManager::updateSession() {
    if (sessionToJoin_.empty()) return;
    joinSession(sessionToJoin_);
    sessionToJoin_.clear();
}

eng::Dictionary* NetworkManager::getAvailableSessions() {
    return gameEvents_->getAvailableSessions();
}

// Ends the match on the current carrier only and keeps the bridges, the connection type and the
// observers, so another match can follow. destroyNetwork drops all of these.
void NetworkManager::endMatch() {
    if (hosted_)
        transport_->shutdown();
    else if (currentBridge_)
        currentBridge_->shutdown();
    clearMessages();
    removeAllPlayers();
}

void NetworkManager::destroyNetwork() {
    setConnectionType(kConnectionNone);
    // With the carriers gone nothing may be sent through the transport either.
    hosted_ = false;
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    gameEvents_->stopListening();
    transport_->shutdown();
    if (localNetworkBridge_) localNetworkBridge_->shutdown();
    if (platformRoomBridge_) platformRoomBridge_->shutdown();
    // currentBridge_ owns nothing, so it is cleared before the bridge it may point to is
    // destroyed.
    currentBridge_ = nullptr;
    localNetworkBridge_.reset();
    platformRoomBridge_.reset();
    // After the shutdowns, so that messages queued up to that point are not applied later.
    clearMessages();
    removeAllPlayers();
}

void NetworkManager::addServerIP(const std::string& address, const std::string& name) {
    if (hosted_) transport_->addServerIP({address, name});
}

void NetworkManager::setCustomRoomInfo(bool create, const std::string& roomKey, const std::string& roomName,
                                       const std::string& password) {
    roomCreate_ = create;
    // A room being created uses no earlier key, so whatever the caller passed is replaced by an
    // empty one.
    roomKey_ = create ? std::string() : roomKey;
    roomName_ = roomName;
    roomPassword_ = password;
}

bool NetworkManager::isCustomHost() const {
    // The local-host flag outlives the local-network screens, so it counts
    // only while this device is on the local network.
    if (getConnectionType() == kConnectionLocalNetwork) return s_bLocalHost && !hosted_;
    // The test for an empty id matters: before either id is known both are empty and equal, and
    // this device would count as host.
    return !localPeerId_.empty() && localPeerId_ == customHostId_ &&
           getConnectionType() == kConnectionCustomServers;
}

double NetworkManager::getMessageElapsedFor(const std::string& peerId) {
    return dispatcher_->getMessageElapsedFor(peerId);
}

int NetworkManager::getPlayerServerPing(const std::string& peerId) const {
    return dispatcher_->getPlayerPingById(peerId);
}

int NetworkManager::getAverageServerPing() const {
    return transport_->getAvgServerPing();
}

uint32_t NetworkManager::getLocalTimeStampInt() {
    return transport::timeMs();
}

// Of the messages built in this file, this one alone goes without the reliable flag.
void NetworkManager::sendPositionData(float, bool withMotion) {
    sendBytes(dispatcher_->getLocationData(withMotion), false);
}

void NetworkManager::sendPing() {
    sendBytes(dispatcher_->getPingData(), true);
}

void NetworkManager::sendPlayerEnteredGame() {
    sendBytes(dispatcher_->getPlayerEnteredGameData(), true);
}

void NetworkManager::sendWeaponChange() {
    sendBytes(dispatcher_->getWeaponChangeData(), true);
}

void NetworkManager::sendMapTest(bool) {}

void NetworkManager::sendPlayerSetup(const std::string& name, int skin, int team, int rank, int skill,
                                     const std::string& targetPeer) {
    const std::string playerId = StoredSettings::getString("PlayerGID");
    const std::vector<uint8_t> bytes =
        dispatcher_->getPlayerSetupData(name, skin, team, rank, skill, playerId);
    if (bytes.empty()) return;
    // An empty target means everyone, so a caller who wants a single peer has to pass a real id.
    if (targetPeer.empty())
        sendDataMessageToAll(bytes.data(), static_cast<int>(bytes.size()), true);
    else
        sendDataMessageToPeer(bytes.data(), static_cast<int>(bytes.size()), targetPeer, true);
}

// Brings one peer up to date on this device's soldier: the set-up first, then a create message for
// each weapon, and last the weapon change, so that the weapons are announced before the change is
// sent. Without a host soldier the name is empty.
void NetworkManager::addSoldier(const eng::Array* items, const std::string& peerId, int rank, int skill) {
    SoldierView* view = hostSoldier ? hostSoldier->getSoldierView() : nullptr;
    sendPlayerSetup(view ? view->getPlayerName() : std::string(), playerSkin, playerTeam, rank, skill,
                    peerId);
    auto toPeer = [this, &peerId](const std::vector<uint8_t>& bytes) {
        if (!bytes.empty()) sendDataMessageToPeer(bytes.data(), static_cast<int>(bytes.size()), peerId, true);
    };
    // A null array counts as empty, and entries that are not an Item are skipped.
    for (size_t i = 0; items && i < items->count(); ++i)
        if (auto* item = dynamic_cast<Item*>(items->objectAtIndex(i)))
            toPeer(dispatcher_->getWeaponCreateData(item));
    toPeer(dispatcher_->getWeaponChangeData());
}

void NetworkManager::sendLobbyStatus(const std::string& status, int team) {
    sendBytes(dispatcher_->getLobbyStatusData(status, team), true);
}

void NetworkManager::requestPlayerSetup() {
    sendBytes(dispatcher_->getPlayerSetupDataRequest(), true);
}

void NetworkManager::requestPlayerSpawnData(int x, int y) {
    sendBytes(dispatcher_->getPlayerSpawnDataRequest(cpv(x, y)), true);
}

void NetworkManager::sendIM(const std::string& text) {
    sendBytes(dispatcher_->getIMData(text), true);
}

void NetworkManager::sendPlayerFriendRequest(const std::string& peerId) {
    const std::vector<uint8_t> bytes = dispatcher_->getPlayerFriendRequestData();
    sendDataMessageToPeer(bytes.data(), static_cast<int>(bytes.size()), peerId, true);
}

void NetworkManager::sendPlayerFriendRequestResponse(int answer, const std::string& peerId) {
    const std::vector<uint8_t> bytes = dispatcher_->getPlayerFriendRequestResponseData(answer);
    sendDataMessageToPeer(bytes.data(), static_cast<int>(bytes.size()), peerId, true);
}

void NetworkManager::sendCustomRoomSetup(int map, int players, int time, bool isPrivate,
                                         const std::string& password) {
    sendBytes(dispatcher_->getCustomRoomSetupData(map, players, time, isPrivate, password), true);
}

void NetworkManager::sendLocalCustomRoomSetup(int map, int players, int time, int type) {
    sendBytes(dispatcher_->getLocalCustomRoomSetupData(map, players, time, type), true);
}

void NetworkManager::sendCustomRoomKick(const std::string& peerId, int reason) {
    sendBytes(dispatcher_->getCustomRoomKickData(peerId, reason), true);
}

void NetworkManager::requestCreateRoom(const std::string& email, const std::string& roomName,
                                       const std::string& password) {
    sendBytes(dispatcher_->getRoomCreateData(email, roomName, password), true);
}

void NetworkManager::requestJoinRoom(const std::string& roomKey, const std::string& password) {
    sendBytes(dispatcher_->getRoomJoinData(roomKey, password), true);
}

// The request is remembered, so if the link is not ready yet, a later sendAuthentication can still
// answer it.
void NetworkManager::onAuthenticationRequest() {
    authenticationAsked_ = true;
    sendAuthentication();
}

void NetworkManager::sendAuthentication() {
    // Only the hosted server's own request is answered, and only over its link.
    if (!authenticationAsked_ || !hosted_ || !transport_->isOnline()) return;
    // Cleared before the answer is built, so one request gets at most one answer.
    authenticationAsked_ = false;
    const std::vector<uint8_t> bytes =
        dispatcher_->getAuthenticationData(AccountInterface::sharedAccountInterface()->getPlayerEmail(),
                                           getPrivateClientToken(), getClusterData());
    // Goes to the transport directly and not through sendDataMessageToAll, which could route the
    // token to a bridge and so to other players.
    if (!bytes.empty()) transport_->sendData(bytes.data(), static_cast<int>(bytes.size()), true);
}

void NetworkManager::updateNetworkObjects(float dt) {
    // The carriers are polled before the dispatch, so what they deliver on this thread is applied
    // in the same step.
    if (currentBridge_) currentBridge_->updateNetwork(dt);
    transport_->updateLoop(0);
    // A step inside a dispatch applies the queue and empties it for the outer one.
    const bool outer = !dispatching_;
    dispatching_ = true;
    dispatcher_->updateNetworkObjects(queue_);
    // Only the outermost call resets the flag. A nested call leaves it set, so its clearMessages
    // marks the messages and does not empty the vector that the outer dispatch is still walking.
    dispatching_ = !outer;
    clearMessages();
}

void NetworkManager::clearMessages() {
    if (!dispatching_) {
        queue_.clear();
        return;
    }
    // Erasing here would pull the messages from under the dispatcher; the mark stops them from
    // counting, and the outer step removes them.
    for (GameMessage& message : queue_) message.withdrawn = true;
}

// Applies one message directly, without going through the queue.
void NetworkManager::applyGameMessage(const GameMessage& message) {
    dispatcher_->applyMessage(message.data.data(), message.data.size(), message.peerId);
}

void NetworkManager::listenForGameEvents() {
    // Makes a repeated call harmless: the set-up handler would otherwise run twice for each
    // notification.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, &NetworkManager::onPlayerSetup,
                                                                     notification::PlayerSetup);
    gameEvents_->listen();
}

void NetworkManager::onPlayerSetup(eng::Ref* object) {
    auto* entry = dynamic_cast<eng::Array*>(object);
    auto* id = entry ? entry->objectAt<eng::String>(0) : nullptr;
    // An entry without a text id in slot 0, or one with this device's own id, is ignored.
    if (!id || isLocalPeerID(id->getCString())) return;
    // For an unknown peer this posts PeerConnected and stores the placeholder, which the next line
    // replaces. For a known peer it does nothing, and only the entry is renewed.
    addNewPeerID(id->getCString());
    getPeerPlayers()->setObject(entry, id->getCString());
}

// Returns null if curl cannot start; the next call then tries again. The destructor frees the
// handle.
void* NetworkManager::curlHandle() const {
    // Made on first use: a curl handle starts the TLS library, whose start-up
    // touches megabytes of it, and most runs escape nothing.
    if (!curl_) curl_ = curl_easy_init();
    return curl_;
}

// Percent-encodes the text, so "a b&c" becomes "a%20b%26c". A failure gives an empty text, the
// same result as for empty input.
std::string NetworkManager::urlEncode(const std::string& text) const {
    if (!curlHandle()) return "";
    char* escaped = curl_easy_escape(static_cast<CURL*>(curl_), text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    // The escaped text belongs to curl, so it is copied first and released here; curl_free accepts
    // null.
    curl_free(escaped);
    return out;
}

std::string NetworkManager::urlDecode(const std::string& text) const {
    if (!curlHandle()) return "";
    int length = 0;
    char* plain =
        curl_easy_unescape(static_cast<CURL*>(curl_), text.data(), static_cast<int>(text.size()), &length);
    // Built from the returned length because decoded text may hold zero bytes: "a%00b" gives three
    // bytes, where reading up to the terminator would keep only the "a".
    std::string out = plain ? std::string(plain, static_cast<size_t>(length)) : "";
    curl_free(plain);
    return out;
}
