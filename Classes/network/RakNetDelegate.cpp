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

std::vector<RakNetDelegate::ServerEntry> pairsOf(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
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

RakNetDelegate::RakNetDelegate(NetworkManager* manager)
    : manager_(manager), peerFactory_([] { return std::make_unique<EnetPeer>(); }) {}

RakNetDelegate::~RakNetDelegate() {
    shutdown();
}

void RakNetDelegate::conditionalInitRakPeer(bool) {
    if (peer_) return;
    if (serverList_.empty()) {
        updateServerList();
        setServerIndex(0);
    }
    peer_ = peerFactory_();
    peer_->setIncomingPassword(NetworkSettings::peerPassword());
    peer_->setTimeoutTime(kTimeoutMs);
    // A second game on the same machine finds the port taken and takes any free one.
    if (!peer_->startup(kMaxConnections, NetworkSettings::clientPort())) peer_->startup(kMaxConnections, 0);
    peer_->setMaximumIncomingConnections(kMaxConnections);
}

void RakNetDelegate::updateServerList() {
    serverList_.clear();
    if (useCustomServers_) {
        serverList_.push_back(customServer_);
        return;
    }
    loadServerList();
    const std::vector<ServerEntry> quick = quickServers_ ? quickServers_() : std::vector<ServerEntry>();
    storeServerList(quick);
    if (!quick.empty()) serverList_ = quick;
}

void RakNetDelegate::loadServerList() {
    if (!serverList_.empty()) return;
    const std::string stored = eng::UserDefault::sharedUserDefault()->getStringForKey(NetworkSettings::kStoredServerList);
    if (!stored.empty()) {
        const std::string key = StoredSettings::getString(settings::kStorageCipherKey);
        serverList_ = pairsOf(ApplicationInterface::restoreFile(key, stored));
    }
    if (serverList_.empty()) serverList_ = builtInServerList();
}

void RakNetDelegate::storeServerList(const std::vector<ServerEntry>& list) const {
    std::string text;
    for (const ServerEntry& entry : list) {
        if (!text.empty()) text += ",";
        text += entry.address + "," + entry.name;
    }
    const std::string key = StoredSettings::getString(settings::kStorageCipherKey);
    eng::UserDefault::sharedUserDefault()->setStringForKey(NetworkSettings::kStoredServerList,
                                                           text.empty() ? text : ApplicationInterface::storeFile(key, text));
}

std::vector<RakNetDelegate::ServerEntry> RakNetDelegate::builtInServerList() const {
    std::vector<ServerEntry> list = pairsOf(NetworkSettings::hostedServers());
    std::mt19937 generator(static_cast<uint32_t>(std::time(nullptr)));
    std::shuffle(list.begin(), list.end(), generator);
    return list;
}

void RakNetDelegate::setServerIndex(int index) {
    if (index < 0 || index >= static_cast<int>(serverList_.size())) index = 0;
    serverIndex_ = index;
    currentServerAddress_.clear();
    Address resolved;
    if (!serverList_.empty() && Address::resolve(serverList_[index].address, 0, resolved))
        currentServerAddress_ = resolved.toString(false);
}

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
    post("ServerStatusUpdate", eng::String::create(prefix + getCurrentServerName()));
}

void RakNetDelegate::connectToServer(bool rebuild) {
    if (rebuild) {
        attemptCount_ = 0;
        updateServerList();
        setServerIndex(0);
    }
    conditionalInitRakPeer(true);
    if (isConnecting_) return;
    attemptCount_ += 1;
    if (attemptCount_ > static_cast<int>(serverList_.size())) {
        post("AllServerConnectionsFailed");
        return;
    }
    isLanConnection_ = false;
    isConnecting_ = true;
    const uint16_t port = NetworkSettings::hostedServerPort();
    const ConnectResult result = peer_->connect(currentServerAddress_, port, NetworkSettings::serverPassword(),
                                                kConnectAttempts, kConnectIntervalMs);
    Address::resolve(currentServerAddress_, port, serverAddress_);
    postStatus("TRYING SERVER: ");
    if (result != ConnectResult::Started && result != ConnectResult::AlreadyInProgress) shutdown();
}

void RakNetDelegate::connectToNextServer() {
    if (isLanConnection_) return;
    updateServerList();
    setServerIndex(serverIndex_ + 1);
    connectToServer(false);
}

void RakNetDelegate::connectToLANServer(const std::string& ip, int port) {
    conditionalInitRakPeer(false);
    isLanConnection_ = true;
    if (port < 0 || port > 0xffff) return;
    const ConnectResult result = peer_->connect(ip, static_cast<uint16_t>(port), NetworkSettings::serverPassword(),
                                                kConnectAttempts, kConnectIntervalMs);
    Address::resolve(ip, static_cast<uint16_t>(port), serverAddress_);
    if (result != ConnectResult::Started && result != ConnectResult::AlreadyInProgress) {
        line("This may be a problem");
        shutdown();
    }
}

void RakNetDelegate::shutdown() {
    if (!peer_) return;
    peer_->shutdown(kShutdownWaitMs);
    peer_.reset();
    directPeers_.clear();
    pendingConnections_.clear();
    attemptCount_ = 0;
    isConnecting_ = false;
    onlineFlag_ = false;
    autoPickPending_ = false;
    closedOnServerNotice_ = false;
}

int RakNetDelegate::getAvgServerPing() const {
    if (!peer_) return 0;
    const int ping = peer_->getAveragePing(serverGuid_);
    return ping < 0 ? 0 : ping;
}

void RakNetDelegate::send(FrameId frame, int peerByte, const void* data, int length, Guid target) {
    if (!peer_ || !data || length <= 0) return;
    if (!RelayFrame::write(frame, peerByte, static_cast<const uint8_t*>(data), static_cast<size_t>(length),
                           sendBuffer_)) {
        std::printf("A game message of %d bytes does not fit a frame and is not sent\n", length);
        return;
    }
    peer_->send(sendBuffer_.data(), sendBuffer_.size(),
                RelayFrame::isReliable(frame) ? Reliability::ReliableOrdered : Reliability::UnreliableSequenced,
                target);
}

void RakNetDelegate::sendData(const void* data, int length, bool reliable) {
    send(reliable ? ID_RELAY_ALL : ID_RELAY_ALL_UNRELIABLE, -1, data, length, serverGuid_);
}

void RakNetDelegate::sendDataToServer(const void* data, int length, bool reliable) {
    sendData(data, length, reliable);
}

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

RakNetDelegate::ConnectionIdentity RakNetDelegate::determineConnectionIdentity(const Packet& packet) const {
    if (serverAddress_.isAssigned() && packet.address == serverAddress_ &&
        (!serverGuid_.isAssigned() || !onlineFlag_ || packet.guid == serverGuid_))
        return CI_GAME_SERVER;
    if (pendingConnections_.count(packet.address)) return CI_PENDING_CONNECTION;
    for (const auto& [id, guid] : directPeers_)
        if (guid == packet.guid) return CI_DIRECT_PEER;
    return CI_UNKNOWN;
}

void RakNetDelegate::updateLoop(float) {
    if (closedOnServerNotice_) {
        // The link this side closed on the server's close message ends like one the server closed.
        closedOnServerNotice_ = false;
        Packet goodbye;
        goodbye.data = {ID_DISCONNECTION_NOTIFICATION};
        goodbye.address = serverAddress_;
        goodbye.guid = serverGuid_;
        handlePacket(goodbye);
    }
    while (peer_) {
        std::optional<Packet> packet = peer_->receive();
        if (!packet) break;
        handlePacket(*packet);
    }
}

void RakNetDelegate::connectionFailed() {
    onlineFlag_ = false;
    isConnecting_ = false;
    postStatus("CONNECTION FAILED: ");
    connectToNextServer();
}

void RakNetDelegate::handlePacket(const Packet& packet) {
    const int id = packetMessageId(packet.data.data(), packet.data.size());
    const ConnectionIdentity identity = determineConnectionIdentity(packet);
    switch (id) {
        case ID_CONNECTION_REQUEST_ACCEPTED:
            line("ID_CONNECTION_REQUEST_ACCEPTED");
            postStatus("CONNECTED: ");
            if (identity == CI_GAME_SERVER) {
                onlineFlag_ = true;
                serverGuid_ = packet.guid;
                autoPickPending_ = false;
            } else {
                line("--Turns out we have no idea who this is...");
            }
            return;
        case ID_CONNECTION_ATTEMPT_FAILED:
            line("ID_CONNECTION_ATTEMPT_FAILED");
            if (identity == CI_GAME_SERVER) connectionFailed();
            return;
        case ID_NO_FREE_INCOMING_CONNECTIONS:
            line("ID_NO_FREE_INCOMING_CONNECTIONS");
            if (identity == CI_GAME_SERVER) connectionFailed();
            return;
        case ID_ALREADY_CONNECTED:
            line("ID_ALREADY_CONNECTED");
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
            if (identity != CI_GAME_SERVER || !onlineFlag_) return;
            post("ConnectionLost");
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
        default:
            break;
    }
    if (RelayFrame::isFrameId(id) && packet.data[0] == id) {
        handleGameFrame(packet, identity);
        return;
    }
    std::printf("Unknown message id: %d\n", id);
}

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
    manager_->readMessage(frame->payload, frame->payloadLength, fromServer ? "S" : std::to_string(frame->peer));
}

bool RakNetDelegate::processMessage(const Packet& packet, int) {
    const std::vector<uint8_t>& data = packet.data;
    if (data.size() >= 2 && data[0] == ID_DIRECT_PEER && data[1] == protocol::MID_P2P_PEERID) {
        // A direct peer names itself; only an id the server announced for this address, and not taken, counts.
        if (data.size() != 3) return true;
        const int claimed = data[2];
        const auto pending = pendingConnections_.find(packet.address);
        if (pending == pendingConnections_.end() || pending->second != claimed || directPeers_.count(claimed))
            return true;
        pendingConnections_.erase(pending);
        directPeers_[claimed] = packet.guid;
        manager_->addPlayer(std::to_string(claimed), "");
        return true;
    }
    if (data.size() >= 2 && data[0] == ID_SERVER_MESSAGE && data[1] == protocol::MID_SERVER_CLOSE) {
        peer_->closeConnection(packet.guid, true);
        closedOnServerNotice_ = true;
    }
    return false;
}
