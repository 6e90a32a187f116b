/*
 * Runs the game's link to one server, hosted or on the local network, and the direct links to
 * peers that grow out of it. Connecting makes the transport peer on demand; updateLoop() then
 * drains it each frame, lets the proxy and punch-through clients take their packets first, and
 * sends the rest through handlePacket(). Game frames go on to the manager with a sender id, while
 * connection events change the state flags or try the next server. A peer introduced by the server
 * passes from a pending punch to a pending connection to a direct link, and until then its
 * messages are relayed. shutdown() clears all of these tables.
 */
#include "network/RakNetDelegate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/NetworkSettings.h"
#include "network/protocol/GameMessageId.h"
#include "network/transport/EnetPeer.h"
#include "network/transport/MessageIdentifier.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/StoredSettings.h"

using namespace transport;

namespace {

void post(const char* name, eng::Ref* object = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

// The networking classes print their diagnostics; nothing depends on them.
void line(const char* text) {
    std::printf("%s\n", text);
}

// Splits at the commas and pairs the parts: "a,One,b" gives the parts a, One and b, and the single
// entry a/One. An entry with an empty address is skipped together with its name, so empty text
// gives an empty list.
std::vector<RakNetDelegate::ServerEntry> pairsOf(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // With <= a comma at the very end still yields a last, empty part: "a," becomes the address a
    // with an empty name instead of an address without a partner.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        parts.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::vector<RakNetDelegate::ServerEntry> list;
    // A trailing address without a name is left out.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty()) list.push_back({parts[i], parts[i + 1]});
    return list;
}

int decimal(const std::string& text) {
    return std::atoi(text.c_str());
}

}  // namespace

// The factory is only stored here. conditionalInitRakPeer() calls it whenever a peer is needed,
// again after each shutdown(), so no port is taken before the first connection.
RakNetDelegate::RakNetDelegate(NetworkManager* manager)
    : manager_(manager), peerFactory_([] { return std::make_unique<EnetPeer>(); }) {}

RakNetDelegate::~RakNetDelegate() {
    shutdown();
}

// Does nothing while a peer exists, so the connect methods call it every time. The server list is
// filled only when empty; otherwise the index that connectToNextServer() has just chosen would
// fall back to 0.
void RakNetDelegate::conditionalInitRakPeer(bool reachable) {
    if (peer_) return;
    if (serverList_.empty()) {
        updateServerList();
        setServerIndex(0);
    }
    peer_ = peerFactory_();
    // Peers that connect directly must present this password; connectToPeerAddress() sends the
    // same setting from the other side, so both devices need equal values.
    peer_->setIncomingPassword(NetworkSettings::peerPassword());
    peer_->setTimeoutTime(kTimeoutMs);
    Peer::setInetReachable(reachable);
    // A second game on the same machine finds the port taken and takes any free one.
    if (!peer_->startup(kMaxConnections, NetworkSettings::clientPort())) peer_->startup(kMaxConnections, 0);
    peer_->setMaximumIncomingConnections(kMaxConnections);
    // Both clients are built on *peer_ and exist exactly as long as it does. updateLoop() relies
    // on this when it uses them without a check, and shutdown() resets them before the peer.
    natPunchthroughClient_ = std::make_unique<NatPunchthroughClient>(*peer_);
    udpProxyClient_ = std::make_unique<UDPProxyClient>(*peer_, static_cast<UDPProxyHandler*>(this));
}

// A custom server replaces the whole list and leaves the stored one untouched. Otherwise the list
// is cleared first, because loadServerList() returns at once when it finds entries.
void RakNetDelegate::updateServerList() {
    serverList_.clear();
    if (useCustomServers_) {
        serverList_.push_back(customServer_);
        return;
    }
    loadServerList();
    const std::vector<ServerEntry> quick = quickServers_ ? quickServers_() : std::vector<ServerEntry>();
    // Runs after the load, since it overwrites the stored text that the load reads. An empty quick
    // list empties the stored text, while the list just loaded stays in use for now.
    storeServerList(quick);
    if (!quick.empty()) serverList_ = quick;
}

// Falls back in two steps: the enciphered list of an earlier rebuild, then the built-in list when
// nothing is stored or the restored text holds no complete pair.
void RakNetDelegate::loadServerList() {
    if (!serverList_.empty()) return;
    const std::string stored =
        eng::UserDefault::sharedUserDefault()->getStringForKey(NetworkSettings::kStoredServerList);
    if (!stored.empty()) {
        const std::string key = StoredSettings::getString(settings::kStorageCipherKey);
        serverList_ = pairsOf(ApplicationInterface::restoreFile(key, stored));
    }
    if (serverList_.empty()) serverList_ = builtInServerList();
}

// Writes "address,name,address,name", the form that pairsOf() splits, so neither field may contain
// a comma. An empty list is stored as empty text without enciphering, which loadServerList() takes
// as nothing stored.
void RakNetDelegate::storeServerList(const std::vector<ServerEntry>& list) const {
    std::string text;
    for (const ServerEntry& entry : list) {
        if (!text.empty()) text += ",";
        text += entry.address + "," + entry.name;
    }
    const std::string key = StoredSettings::getString(settings::kStorageCipherKey);
    eng::UserDefault::sharedUserDefault()->setStringForKey(
        NetworkSettings::kStoredServerList, text.empty() ? text : ApplicationInterface::storeFile(key, text));
}

// Shuffles the configured servers so that the first one tried varies. The seed is the time in
// whole seconds, so two calls within the same second give the same order.
std::vector<RakNetDelegate::ServerEntry> RakNetDelegate::builtInServerList() const {
    std::vector<ServerEntry> list = pairsOf(NetworkSettings::hostedServers());
    std::mt19937 generator(static_cast<uint32_t>(std::time(nullptr)));
    std::shuffle(list.begin(), list.end(), generator);
    return list;
}

// An index outside the list becomes 0, which lets connectToNextServer() simply add one: with three
// servers, index 3 starts again at the first. The address is resolved with port 0 because only its
// text without the port is kept.
void RakNetDelegate::setServerIndex(int index) {
    if (index < 0 || index >= static_cast<int>(serverList_.size())) index = 0;
    serverIndex_ = index;
    // Cleared before resolving, so a name that does not resolve leaves an empty address and not
    // that of the server chosen before.
    currentServerAddress_.clear();
    Address resolved;
    if (!serverList_.empty() && Address::resolve(serverList_[index].address, 0, resolved))
        currentServerAddress_ = resolved.toString(false);
}

// Entries are compared by address alone: a known address under a new name is ignored and keeps its
// old name.
void RakNetDelegate::addServerIP(const ServerEntry& entry) {
    for (const ServerEntry& known : serverList_)
        if (known.address == entry.address) return;
    serverList_.push_back(entry);
}

std::string RakNetDelegate::getCurrentServerName() const {
    if (serverIndex_ < 0 || serverIndex_ >= static_cast<int>(serverList_.size())) return "DEFAULT";
    return serverList_[serverIndex_].name;
}

std::string RakNetDelegate::getCurrentServerIP() const {
    if (serverIndex_ < 0 || serverIndex_ >= static_cast<int>(serverList_.size())) return "";
    return serverList_[serverIndex_].address;
}

void RakNetDelegate::postStatus(const char* prefix) const {
    post(notification::ServerStatusUpdate, eng::String::create(prefix + getCurrentServerName()));
}

// attemptCount_ counts the attempts since the last rebuild or shutdown(). With three servers the
// fourth call posts AllServerConnectionsFailed and connects to nothing, which ends the chain of
// calls from connectionFailed().
void RakNetDelegate::connectToServer(bool rebuild) {
    if (rebuild) {
        attemptCount_ = 0;
        updateServerList();
        setServerIndex(0);
    }
    conditionalInitRakPeer(true);
    // isConnecting_ stays set once the link is up, so calls made while online stop here too. A
    // failed attempt, a lost or closed server link and shutdown() clear it. Calls stopped here do
    // not count as attempts.
    if (isConnecting_) return;
    attemptCount_ += 1;
    if (attemptCount_ > static_cast<int>(serverList_.size())) {
        post(notification::AllServerConnectionsFailed);
        return;
    }
    isLanConnection_ = false;
    isConnecting_ = true;
    const uint16_t port = NetworkSettings::hostedServerPort();
    const ConnectResult result = peer_->connect(
        currentServerAddress_, port, NetworkSettings::serverPassword(), kConnectAttempts, kConnectIntervalMs);
    // determineConnectionIdentity() recognises the server's answers by this address. Setting it
    // after connect() is early enough, since packets are only taken in updateLoop().
    Address::resolve(currentServerAddress_, port, serverAddress_);
    postStatus("TRYING SERVER: ");
    if (result != ConnectResult::Started && result != ConnectResult::AlreadyInProgress) shutdown();
}

// A local-network link has no next server, so a failure there ends the search. For hosted servers
// the list is rebuilt first, and the index then moves within the new list. Passing false keeps
// attemptCount_ running, so the search stops after one attempt per server.
void RakNetDelegate::connectToNextServer() {
    if (isLanConnection_) return;
    updateServerList();
    setServerIndex(serverIndex_ + 1);
    connectToServer(false);
}

// Uses the same peer as hosted servers but leaves attemptCount_ and isConnecting_ alone.
// isLanConnection_ is what keeps a failed attempt from moving on to a hosted server.
void RakNetDelegate::connectToLANServer(const std::string& ip, int port) {
    conditionalInitRakPeer(false);
    isLanConnection_ = true;
    // Checked before the cast, which would turn 65536 into port 0.
    if (port < 0 || port > 0xffff) return;
    const ConnectResult result =
        peer_->connect(ip, static_cast<uint16_t>(port), NetworkSettings::serverPassword(), kConnectAttempts,
                       kConnectIntervalMs);
    Address::resolve(ip, static_cast<uint16_t>(port), serverAddress_);
    if (result != ConnectResult::Started && result != ConnectResult::AlreadyInProgress) {
        line("This may be a problem");
        shutdown();
    }
}

// Without a peer this returns at once and changes nothing. The server list, its index and the
// server's address and GUID are kept for the next connection; the old GUID does not get in its
// way, because it is compared only while onlineFlag_ is set.
void RakNetDelegate::shutdown() {
    if (!peer_) return;
    peer_->shutdown(kShutdownWaitMs);
    udpProxyClient_.reset();
    natPunchthroughClient_.reset();
    peer_.reset();
    directPeers_.clear();
    pendingConnections_.clear();
    pendingPunches_.clear();
    proxyTargets_.clear();
    announcedPeers_.clear();
    attemptCount_ = 0;
    isConnecting_ = false;
    onlineFlag_ = false;
    autoPickPending_ = false;
    closedOnServerNotice_ = false;
}

// 0 stands both for no peer and for a negative value from the transport, so callers cannot read it
// as a measured ping.
int RakNetDelegate::getAvgServerPing() const {
    if (!peer_) return 0;
    const int ping = peer_->getAveragePing(serverGuid_);
    return ping < 0 ? 0 : ping;
}

// Wraps the message in a frame and sends it to one system. The frame id alone decides the
// delivery: reliable frames arrive in order, while unreliable ones are sequenced, so one that
// arrives late is dropped in favour of newer data. sendBuffer_ is reused, and a peerByte of -1
// marks a frame that names no peer.
void RakNetDelegate::send(FrameId frame, int peerByte, const void* data, int length, Guid target) {
    if (!peer_ || !data || length <= 0) return;
    if (!RelayFrame::write(frame, peerByte, static_cast<const uint8_t*>(data), static_cast<size_t>(length),
                           sendBuffer_)) {
        std::printf("A game message of %d bytes does not fit a frame and is not sent\n", length);
        return;
    }
    peer_->send(
        sendBuffer_.data(), sendBuffer_.size(),
        RelayFrame::isReliable(frame) ? Reliability::ReliableOrdered : Reliability::UnreliableSequenced,
        target);
}

void RakNetDelegate::sendData(const void* data, int length, bool reliable) {
    send(reliable ? ID_RELAY_ALL : ID_RELAY_ALL_UNRELIABLE, -1, data, length, serverGuid_);
}

// Uses the same relay frame as sendData(), so the frame itself does not tell the two apart.
void RakNetDelegate::sendDataToServer(const void* data, int length, bool reliable) {
    sendData(data, length, reliable);
}

// A direct link is preferred; without one the server relays the message. The relay frame names the
// target in one byte, so id 300 can be reached over a direct link only and is otherwise not sent.
void RakNetDelegate::sendDataToPeer(const void* data, int length, const std::string& peerId, bool reliable) {
    const int id = decimal(peerId);
    const auto direct = directPeers_.find(id);
    if (direct != directPeers_.end()) {
        send(reliable ? ID_DIRECT_PEER : ID_DIRECT_PEER_UNRELIABLE, -1, data, length, direct->second);
        return;
    }
    if (id < 0 || id > 0xff) return;
    send(reliable ? ID_RELAY_PEER : ID_RELAY_PEER_UNRELIABLE, id, data, length, serverGuid_);
}

void RakNetDelegate::sendRequestNumPlayers() {
    const uint8_t request[] = {protocol::MID_PLAYER_COUNT};
    sendData(request, sizeof(request), true);
}

// The first match wins, with the game server tested first. While online, the server must match in
// both address and GUID; while offline the address is enough, because a server that is connected
// to again may answer with a new GUID.
RakNetDelegate::ConnectionIdentity RakNetDelegate::determineConnectionIdentity(const Packet& packet) const {
    if (serverAddress_.isAssigned() && packet.address == serverAddress_ &&
        (!serverGuid_.isAssigned() || !onlineFlag_ || packet.guid == serverGuid_))
        return CI_GAME_SERVER;
    if (pendingConnections_.count(packet.address)) return CI_PENDING_CONNECTION;
    for (const auto& [id, guid] : directPeers_)
        if (guid == packet.guid) return CI_DIRECT_PEER;
    if (pendingPunches_.count(packet.guid)) return CI_PENDING_PUNCH;
    if (proxyTargets_.count(packet.address)) return CI_PROXY_TARGET;
    return CI_UNKNOWN;
}

void RakNetDelegate::updateLoop(float) {
    if (closedOnServerNotice_) {
        // The link this side closed on the server's close message ends like one the server closed.
        closedOnServerNotice_ = false;
        // Carries the server's own address and GUID, so that determineConnectionIdentity() takes
        // it for the game server and the disconnection branch runs in full.
        Packet goodbye;
        goodbye.data = {ID_DISCONNECTION_NOTIFICATION};
        goodbye.address = serverAddress_;
        goodbye.guid = serverGuid_;
        handlePacket(goodbye);
    }
    // peer_ is tested again on each turn because handling a packet can call shutdown(), as
    // ID_ALREADY_CONNECTED does. The loop over the punch results below tests its client for the
    // same reason.
    while (peer_) {
        std::optional<Packet> packet = peer_->receive();
        if (!packet) break;
        if (udpProxyClient_->onPacket(*packet) || natPunchthroughClient_->onPacket(*packet)) continue;
        handlePacket(*packet);
    }
    if (!natPunchthroughClient_) return;
    natPunchthroughClient_->update(timeMs());
    while (natPunchthroughClient_) {
        std::optional<Packet> outcome = natPunchthroughClient_->takeResult();
        if (!outcome) break;
        handlePacket(*outcome);
    }
}

// The status is posted first, while the index still names the server that failed. isConnecting_
// has to be cleared before the next attempt, or connectToServer() would return at its guard.
void RakNetDelegate::connectionFailed() {
    onlineFlag_ = false;
    isConnecting_ = false;
    postStatus("CONNECTION FAILED: ");
    connectToNextServer();
}

void RakNetDelegate::handlePacket(const Packet& packet) {
    const int id = packetMessageId(packet.data.data(), packet.data.size());
    // Taken before the switch, because the branches change the flags and tables it is worked out
    // from.
    const ConnectionIdentity identity = determineConnectionIdentity(packet);
    switch (id) {
        case ID_CONNECTION_REQUEST_ACCEPTED:
            line("ID_CONNECTION_REQUEST_ACCEPTED");
            postStatus("CONNECTED: ");
            if (identity == CI_GAME_SERVER) {
                onlineFlag_ = true;
                // From here on relayed messages are sent to this GUID, and frames from the server
                // are accepted only with it. The punch-through and proxy clients need it as well,
                // so no direct link can be opened before this point.
                serverGuid_ = packet.guid;
                autoPickPending_ = false;
                natPunchthroughClient_->setFacilitator(serverGuid_);
                udpProxyClient_->setCoordinator(serverGuid_);
            } else if (identity == CI_PENDING_CONNECTION) {
                connectedToPendingPeer(packet);
            } else {
                line("--Turns out we have no idea who this is...");
            }
            return;
        case ID_CONNECTION_ATTEMPT_FAILED:
            line("ID_CONNECTION_ATTEMPT_FAILED");
            if (identity == CI_GAME_SERVER)
                connectionFailed();
            else if (identity == CI_PENDING_CONNECTION)
                pendingPeerFailed(packet);
            return;
        case ID_NO_FREE_INCOMING_CONNECTIONS:
            line("ID_NO_FREE_INCOMING_CONNECTIONS");
            if (identity == CI_GAME_SERVER) connectionFailed();
            return;
        case ID_ALREADY_CONNECTED:
            line("ID_ALREADY_CONNECTED");
            // shutdown() sets attemptCount_ back to 0, so the search that follows may try the
            // whole list. On a local-network link connectToNextServer() returns at once, and the
            // link simply ends.
            if (onlineFlag_) {
                shutdown();
                connectToNextServer();
            }
            return;
        case ID_NEW_INCOMING_CONNECTION:
            line("ID_NEW_INCOMING_CONNECTION");
            return;
        case ID_DISCONNECTION_NOTIFICATION:
            line("ID_DISCONNECTION_NOTIFICATION");
            // Only the game server's link carries the session; anyone else's goodbye changes nothing.
            if (identity != CI_GAME_SERVER) return;
            onlineFlag_ = false;
            // Cleared before the post and the pick of another server, so that an attempt started
            // by either is not turned away by connectToServer().
            isConnecting_ = false;
            post("Disconnection");
            if (autoPickPending_) {
                manager_->nextServerIndex();
                manager_->connectToServer(false);
                autoPickPending_ = false;
            }
            return;
        case ID_CONNECTION_LOST:
            line("ID_CONNECTION_LOST");
            // Reported only for a session that was up. A loss that follows a disconnection already
            // handled posts nothing.
            if (identity != CI_GAME_SERVER || !onlineFlag_) return;
            post(notification::ConnectionLost);
            onlineFlag_ = false;
            isConnecting_ = false;
            return;
        case ID_CONNECTION_BANNED:
            line("We are banned from this server.");
            return;
        case ID_INVALID_PASSWORD:
            line("ID_INVALID_PASSWORD");
            return;
        case ID_INCOMPATIBLE_PROTOCOL_VERSION:
            line("ID_INCOMPATIBLE_PROTOCOL_VERSION");
            return;
        case ID_NAT_TARGET_NOT_CONNECTED:
        case ID_NAT_TARGET_UNRESPONSIVE:
        case ID_NAT_CONNECTION_TO_TARGET_LOST:
        case ID_NAT_ALREADY_IN_PROGRESS:
        case ID_NAT_PUNCHTHROUGH_FAILED:
        case ID_NAT_PUNCHTHROUGH_SUCCEEDED:
            handleNatResult(id, packet);
            return;
        default:
            break;
    }
    // handleGameFrame() parses from the first byte, so the id must stand there and not further
    // into the packet.
    if (RelayFrame::isFrameId(id) && packet.data[0] == id) {
        handleGameFrame(packet, identity);
        return;
    }
    std::printf("Unknown message id: %d\n", id);
}

// Decides who sent a game message before the manager reads it. For direct frames the sender
// follows from the GUID of the link, not from the frame's content; for relayed ones it is the peer
// byte that came over the server's link.
void RakNetDelegate::handleGameFrame(const Packet& packet, ConnectionIdentity identity) {
    const auto frame = RelayFrame::parse(packet.data.data(), packet.data.size(), RelayFrame::Reader::Client);
    if (!frame) {
        std::printf("A malformed frame of %zu bytes was dropped\n", packet.data.size());
        return;
    }
    const bool direct = frame->id == ID_DIRECT_PEER || frame->id == ID_DIRECT_PEER_UNRELIABLE;
    if (direct) {
        int sender = -1;
        for (const auto& [id, guid] : directPeers_)
            if (guid == packet.guid) sender = id;
        // Runs before the test for an unknown sender, because a peer that is just naming itself is
        // not in directPeers_ yet and would be dropped.
        if (processMessage(packet, sender)) return;
        if (sender < 0) {
            line("Got peer message from a peer we don't know about :(");
            return;
        }
        manager_->readMessage(frame->payload, frame->payloadLength, std::to_string(sender));
        return;
    }
    // Relayed and server frames come only over the game server's link.
    if (identity != CI_GAME_SERVER || !onlineFlag_) {
        line("A relay frame from a system other than the game server was dropped");
        return;
    }
    if (processMessage(packet, frame->peer)) return;
    const bool fromServer = frame->id == ID_SERVER_MESSAGE || frame->id == ID_SERVER_MESSAGE_UNRELIABLE;
    // "S" cannot be mistaken for a peer, whose id is written as a number.
    manager_->readMessage(frame->payload, frame->payloadLength,
                          fromServer ? "S" : std::to_string(frame->peer));
}

// Returns true when the message was used up here and must not reach the manager. A naming message
// is three bytes: frame id, message id, peer id. If the last is 7, the server must have introduced
// this GUID as 7, and 7 must be neither linked already nor this device's own id.
bool RakNetDelegate::processMessage(const Packet& packet, int) {
    const std::vector<uint8_t>& data = packet.data;
    if (data.size() >= 2 && data[0] == ID_DIRECT_PEER && data[1] == protocol::MID_P2P_PEERID) {
        // A direct peer names itself; only the id the server introduced with its GUID, not yet taken, counts.
        if (data.size() != 3) return true;
        const int claimed = data[2];
        const auto announced = announcedPeers_.find(packet.guid);
        if (announced == announcedPeers_.end() || announced->second != claimed ||
            directPeers_.count(claimed) || claimed == hostPeerId_) {
            std::printf("A direct peer named itself %d, which the server did not introduce it as\n", claimed);
            return true;
        }
        std::printf("Got MID_P2P_PEERID from %d!\n", claimed);
        manager_->addPlayer(std::to_string(claimed), "");
        directPeers_[claimed] = packet.guid;
        return true;
    }
    if (data.size() >= 2 && data[0] == ID_SERVER_MESSAGE && data[1] == protocol::MID_SERVER_CLOSE) {
        // Falls through to false, so the manager still reads the server's message. The end of the
        // session is handled at the start of the next updateLoop(), after that message.
        peer_->closeConnection(packet.guid, true);
        closedOnServerNotice_ = true;
    }
    return false;
}

// Starts the way to a direct link on the server's introduction. The GUID is remembered with its id
// on both sides: the side that waits needs it in processMessage() to check the name the other
// gives itself. A repeated introduction is ignored while the first punch is still running.
void RakNetDelegate::connectToPeer(const std::string& guidText, const std::string& addressText, int peerId) {
    Guid guid;
    if (!Guid::fromString(guidText, guid) || !guid.isAssigned()) {
        std::printf("A peer introduced for a direct link has no readable GUID (%s)\n", guidText.c_str());
        return;
    }
    if (pendingPunches_.count(guid)) return;
    std::printf("Connecting to %s via NAT Punch\n", addressText.c_str());
    // Whatever else the server introduced with this id is no longer it.
    std::erase_if(announcedPeers_, [peerId](const auto& entry) { return entry.second == peerId; });
    announcedPeers_[guid] = peerId;
    Address facilitator;
    Address::resolve(currentServerAddress_, NetworkSettings::hostedServerPort(), facilitator);
    natPunch(guid, facilitator);
    pendingPunches_[guid] = peerId;
}

// The facilitator must be the very server of the current link, by address and port, so a local
// relay server at another address is not used for it.
void RakNetDelegate::natPunch(Guid target, const Address& facilitator) {
    // The facilitator is the game server this device is linked to.
    if (!natPunchthroughClient_ || !onlineFlag_ || !(facilitator == serverAddress_)) {
        line("No facilitator link for a punch-through");
        return;
    }
    natPunchthroughClient_->openNAT(target, serverGuid_);
}

// Ends the wait for a punch, whatever its outcome, and returns the peer id, or -1 for a GUID that
// was not pending. Once removed, the same GUID can be introduced again.
int RakNetDelegate::UpdatePendingNATPeers(Guid guid, bool failed) {
    const auto found = pendingPunches_.find(guid);
    if (found == pendingPunches_.end()) return -1;
    const int peerId = found->second;
    std::printf("--Removing pending NAT peer id: %d (%s)\n", peerId, failed ? "Failed" : "Success!");
    pendingPunches_.erase(found);
    return peerId;
}

// Forgets the direct link without closing it. Later messages to the id go through the server, and
// the peer cannot claim the id again until the server introduces it anew.
void RakNetDelegate::removePeer(int peerId) {
    directPeers_.erase(peerId);
    std::erase_if(pendingConnections_, [peerId](const auto& entry) { return entry.second == peerId; });
    std::erase_if(announcedPeers_, [peerId](const auto& entry) { return entry.second == peerId; });
}

void RakNetDelegate::detectNATType() {
    // Switched off (kDetectNATType): no peer is made, no detection client, nothing sent.
}

bool RakNetDelegate::connectToPeerAddress(const Address& address) {
    std::printf("Connecting to peer address: %s\n", address.toString().c_str());
    const ConnectResult result =
        peer_->connect(address.toString(false), address.port, NetworkSettings::peerPassword(),
                       kConnectAttempts, kConnectIntervalMs);
    if (result == ConnectResult::Started) return true;
    line("FAILED TO START CONNECTING TO PEER, AHHH!");
    return false;
}

void RakNetDelegate::reportPeerConnectFailed(int peerId) {
    const uint8_t failed[] = {protocol::MID_PEER_CONNECT_FAILED, static_cast<uint8_t>(peerId)};
    manager_->sendDataToServer(failed, sizeof(failed), true);
}

void RakNetDelegate::handleNatResult(int id, const Packet& packet) {
    // The second byte tells whether this side started the attempt.
    const bool started = packet.data.size() > 1 && packet.data[1] != 0;
    switch (id) {
        case ID_NAT_TARGET_NOT_CONNECTED:
            line("ID_NAT_TARGET_NOT_CONNECTED");
            UpdatePendingNATPeers(packet.guid, true);
            return;
        case ID_NAT_TARGET_UNRESPONSIVE:
            line("ID_NAT_TARGET_UNRESPONSIVE");
            UpdatePendingNATPeers(packet.guid, true);
            return;
        case ID_NAT_CONNECTION_TO_TARGET_LOST:
            line("ID_NAT_CONNECTION_TO_TARGET_LOST");
            UpdatePendingNATPeers(packet.guid, true);
            return;
        case ID_NAT_ALREADY_IN_PROGRESS:
            // The pending entry stays, because the attempt already running will still report its
            // own result.
            line("ID_NAT_ALREADY_IN_PROGRESS");
            return;
        case ID_NAT_PUNCHTHROUGH_FAILED: {
            line("ID_NAT_PUNCHTHROUGH_FAILED");
            const int peerId = UpdatePendingNATPeers(packet.guid, true);
            // Only the side that started the attempt goes on to ask for forwarding or to report,
            // so the two sides do not both act on one failed punch.
            if (!started) return;
            if (useProxyFallback_ && udpProxyClient_) {
                std::printf("--Requesting forwarding to peer %d (%s)\n", peerId,
                            packet.address.toString().c_str());
                udpProxyClient_->requestForwarding(serverGuid_, packet.address, kForwardingTimeoutMs);
                // OnForwardingSuccess() gets the target's address but no peer id, and finds the id
                // again through this entry.
                proxyTargets_.emplace(packet.address, peerId);
            } else {
                reportPeerConnectFailed(peerId);
            }
            return;
        }
        case ID_NAT_PUNCHTHROUGH_SUCCEEDED: {
            line("ID_NAT_PUNCHTHROUGH_SUCCEEDED");
            const int peerId = UpdatePendingNATPeers(packet.guid, false);
            // The side that did not start waits for the other's connection.
            if (!started) return;
            connectToPeerAddress(packet.address);
            // The answer to the connection is matched by address, so the id is filed under the
            // address that was just connected to.
            pendingConnections_[packet.address] = peerId;
            return;
        }
        default:
            return;
    }
}

// The entry in pendingConnections_ exists, since its presence is what led here.
void RakNetDelegate::connectedToPendingPeer(const Packet& packet) {
    const int peerId = pendingConnections_[packet.address];
    manager_->addPlayer(std::to_string(peerId), "");
    // Must come before the send: sendDataToPeer() then takes the direct link. Without the entry
    // the announcement would go out as a relay frame, which processMessage() on the other side
    // does not accept as a naming.
    directPeers_[peerId] = packet.guid;
    std::printf("We just connected to peer: %d, sending our ID: %d\n", peerId, hostPeerId_);
    const uint8_t announce[] = {protocol::MID_P2P_PEERID, static_cast<uint8_t>(hostPeerId_)};
    sendDataToPeer(announce, sizeof(announce), std::to_string(peerId), true);
}

void RakNetDelegate::pendingPeerFailed(const Packet& packet) {
    const auto found = pendingConnections_.find(packet.address);
    if (found == pendingConnections_.end()) return;
    // Copied before the erase, which makes the iterator invalid.
    const int peerId = found->second;
    std::printf("Connection to peer %d at ip %s failed :(\n", peerId, packet.address.toString().c_str());
    pendingConnections_.erase(found);
    reportPeerConnectFailed(peerId);
}

// The connection goes to the proxy's address, not the peer's, so the peer id is looked up by the
// real address and filed under the proxy's. When the proxy accepts, handlePacket() finds that
// entry and the link continues like a punched one.
void RakNetDelegate::OnForwardingSuccess(const char* proxyIPAddress, uint16_t proxyPort, const Address&,
                                         const Address&, const Address& targetAddress, Guid,
                                         UDPProxyClient*) {
    std::printf("Datagrams forwarded by proxy %s:%i to target %s.\n", proxyIPAddress, proxyPort,
                targetAddress.toString().c_str());
    line("Connecting to proxy, which will be received by target.");
    Address proxy;
    if (!peer_ || !Address::resolve(proxyIPAddress, proxyPort, proxy)) return;
    connectToPeerAddress(proxy);
    const auto target = proxyTargets_.find(targetAddress);
    if (target == proxyTargets_.end()) {
        std::printf("--Forwarding to %s was never asked for; the link will not be known\n",
                    targetAddress.toString().c_str());
        return;
    }
    std::printf("--Their pid is %d btw\n", target->second);
    pendingConnections_[proxy] = target->second;
}

// Nothing is started on this side: the source connects through the proxy and then names itself in
// a direct frame.
void RakNetDelegate::OnForwardingNotification(const char* proxyIPAddress, uint16_t proxyPort, const Address&,
                                              const Address& sourceAddress, const Address&, Guid,
                                              UDPProxyClient*) {
    std::printf("Source %s has setup forwarding to us through proxy %s:%i.\n",
                sourceAddress.toString().c_str(), proxyIPAddress, proxyPort);
}

// Like the callbacks below, this only logs and changes no state.
void RakNetDelegate::OnNoServersOnline(const Address&, const Address&, const Address&, Guid,
                                       UDPProxyClient*) {
    line("Failure: No servers logged into coordinator.");
}

void RakNetDelegate::OnRecipientNotConnected(const Address&, const Address&, const Address&, Guid,
                                             UDPProxyClient*) {
    line("Failure: Recipient not connected to coordinator.");
}

void RakNetDelegate::OnAllServersBusy(const Address&, const Address&, const Address&, Guid, UDPProxyClient*) {
    line("Failure: No servers have available forwarding ports.");
}

void RakNetDelegate::OnForwardingInProgress(const char*, uint16_t, const Address&, const Address&,
                                            const Address&, Guid, UDPProxyClient*) {
    line("Notification: Forwarding already in progress.");
}
