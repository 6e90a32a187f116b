#include "network/PeerNetworkBridgeLAN.h"

#include <charconv>
#include <cstdio>

#include "network/NetworkManager.h"
#include "network/RakNetDelegate.h"

PeerNetworkBridgeLAN::PeerNetworkBridgeLAN(NetworkManager& manager, LanDiscoverySettings settings)
    : manager_(manager), settings_(std::move(settings)) {}

PeerNetworkBridgeLAN::~PeerNetworkBridgeLAN() {
    if (lan_) lan_->shutdown();
}

// The network manager makes its bridges before its transport: it is looked
// up each time it is used.
RakNetDelegate* PeerNetworkBridgeLAN::rak() const {
    return manager_.getRakNetInstance();
}

RakNetLAN* PeerNetworkBridgeLAN::localNetwork() {
    if (!lan_) lan_ = RakNetLAN::create(settings_);
    return lan_.get();
}

void PeerNetworkBridgeLAN::findSessions() {
    if (RakNetLAN* lan = localNetwork()) lan->findSessions();
}

void PeerNetworkBridgeLAN::cancelSearch() {
    if (lan_) lan_->cancelSearch();
}

bool PeerNetworkBridgeLAN::hostSession(int maxPlayers, const std::string& name) {
    RakNetLAN* lan = localNetwork();
    if (!lan) return false;
    // Hosting again replaces the relay server on the same port. The host's
    // link to the old one, made or still being made (the relay answers on its
    // own thread), would be taken for a link to the new one and never get an
    // id: it is dropped first, and the host connects afresh.
    if (lan->isHosting())
        if (RakNetDelegate* transport = rak()) transport->shutdown();
    if (!lan->hostSession(maxPlayers, name)) {
        std::printf("Local network: no session hosted, no free port for the relay server\n");
        return false;
    }
    // The host plays through its own relay server like everyone else.
    if (RakNetDelegate* transport = rak())
        transport->connectToLANServer("127.0.0.1", lan->getServer()->getBoundPort());
    return true;
}

void PeerNetworkBridgeLAN::joinSession(const std::string& key) {
    if (lan_) lan_->shutdown();
    const size_t cut = key.find('|');
    int port = -1;
    const char* begin = key.data() + (cut == std::string::npos ? key.size() : cut + 1);
    const char* end = key.data() + key.size();
    const auto parsed = std::from_chars(begin, end, port);
    if (cut == std::string::npos || cut == 0 || parsed.ec != std::errc() || parsed.ptr != end || port < 1 ||
        port > 65535) {
        std::printf("Local network: not a session key: %s\n", key.c_str());
        return;
    }
    if (RakNetDelegate* transport = rak()) transport->connectToLANServer(key.substr(0, cut), port);
}

bool PeerNetworkBridgeLAN::isOnline() {
    RakNetDelegate* transport = rak();
    return transport && transport->isOnline();
}

bool PeerNetworkBridgeLAN::disconnectPeer(const std::string& peerId, bool) {
    if (!lan_) return false;
    lan_->disconnectPeer(peerId);
    return true;
}

void PeerNetworkBridgeLAN::sendData(const void* data, int length, bool reliable) {
    if (RakNetDelegate* transport = rak()) transport->sendData(data, length, reliable);
}

void PeerNetworkBridgeLAN::sendDataToPeer(const void* data, int length, const std::string& peerId,
                                          bool reliable) {
    if (RakNetDelegate* transport = rak()) transport->sendDataToPeer(data, length, peerId, reliable);
}

void PeerNetworkBridgeLAN::updateNetwork(float dt) {
    if (lan_) lan_->updateNetwork(dt);
    if (RakNetDelegate* transport = rak()) transport->updateLoop(dt);
}

void PeerNetworkBridgeLAN::shutdown() {
    if (lan_) {
        lan_->shutdown();
        lan_.reset();
    }
    if (RakNetDelegate* transport = rak()) transport->shutdown();
}

void PeerNetworkBridgeLAN::setMaxPlayers(int maxPlayers) {
    if (lan_ && lan_->getServer()) lan_->getServer()->setMaxConnections(maxPlayers);
}
