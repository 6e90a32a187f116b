/*
 * Runs local-network discovery and hosting as two modes that replace each other: starting either
 * one first goes through shutdown, so a device does not search and host at once. While searching,
 * a repeating timer sends a ping, ages the sessions already heard and then reads the answers
 * through updateNetwork. What was heard collects in one map of missed pings, which shutdown leaves
 * alone so that hosting after a search can still avoid the ports in use. Results reach the rest of
 * the game only as notifications.
 */
#include "network/RakNetLAN.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "network/transport/EnetPeer.h"
#include "network/transport/MessageIdentifier.h"

namespace {

// [28][u32 time of the ping][session name][0]
constexpr size_t kPongHeader = 5;

void post(const char* name, eng::Ref* payload = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

}  // namespace

// The stored first port moves the whole range and keeps its width. With the default width of 10, a
// stored 9400 gives 9400 to 9410, while 65530 would end at 65540 and is ignored, leaving both ends
// at their defaults.
LanDiscoverySettings LanDiscoverySettings::fromStoredSettings() {
    LanDiscoverySettings settings;
    const auto* stored = eng::UserDefault::sharedUserDefault();
    settings.broadcastAddress = stored->getStringForKey(kBroadcastAddressKey, settings.broadcastAddress);
    const int span = settings.lastPingPort - settings.firstPort;
    const int first = stored->getIntegerForKey(kFirstPortKey, settings.firstPort);
    if (first >= 1 && first + span <= 65535) {
        settings.firstPort = first;
        settings.lastPingPort = first + span;
    }
    const int discovery = stored->getIntegerForKey(kDiscoveryPortKey, settings.discoveryPort);
    if (discovery >= 0 && discovery <= 65535) settings.discoveryPort = discovery;
    return settings;
}

RakNetLAN* RakNetLAN::create(LanDiscoverySettings settings, PeerFactory factory) {
    transport::Address broadcast;
    // The port 0 only completes the text for the parser; pingStep puts the real port into a copy
    // of this address for each ping.
    if (!transport::Address::parse(settings.broadcastAddress + "|0", broadcast)) return nullptr;
    if (settings.firstPort < 1 || settings.lastPingPort < settings.firstPort || settings.lastPingPort > 65535)
        return nullptr;
    if (!factory) factory = [] { return std::make_unique<transport::EnetPeer>(); };
    auto* lan = new RakNetLAN(std::move(settings), std::move(factory), broadcast);
    lan->autorelease();
    return lan;
}

// The ports are read from settings_, not from the parameter, which has been moved from by then.
// This relies on settings_ being declared before them in the class.
RakNetLAN::RakNetLAN(LanDiscoverySettings settings, PeerFactory factory, transport::Address broadcast)
    : settings_(std::move(settings)),
      factory_(std::move(factory)),
      broadcast_(broadcast),
      hostPort_(settings_.firstPort),
      pingPort_(settings_.firstPort) {}

// Unlike shutdown, this posts no notification, so listeners are not told that the sessions are
// gone.
RakNetLAN::~RakNetLAN() {
    getScheduler()->unscheduleAllForTarget(this);
    server_.reset();
    if (discoveryPeer_) discoveryPeer_->shutdown(0);
}

void RakNetLAN::findSessions() {
    shutdown();
    discoveryPeer_ = factory_();
    // A local search lists none of the device's own addresses.
    transport::Peer::setInetReachable(false);
    if (!discoveryPeer_ || !discoveryPeer_->startup(1, static_cast<uint16_t>(settings_.discoveryPort))) {
        std::printf("Local network: the discovery socket could not be opened on port %d\n",
                    settings_.discoveryPort);
        discoveryPeer_.reset();
        return;
    }
    getScheduler()->schedule(this, &RakNetLAN::pingStep, settings_.pingInterval, eng::kRepeatForever, 0.0f,
                             false);
}

void RakNetLAN::pingStep(float) {
    if (!discoveryPeer_) return;
    transport::Address target = broadcast_;
    target.port = static_cast<uint16_t>(pingPort_);
    // A full session does not answer and so drops out of the list.
    discoveryPeer_->pingUnconnected(target, true);
    for (auto it = missedPings_.begin(); it != missedPings_.end();) {
        // Sessions on other ports are skipped before the increment, so a miss counts only when the
        // session's own port is pinged. With a limit of 3, the count goes 1, 2, 3 and the session
        // is dropped as the fourth ping after its last answer goes out. At the default 11 ports
        // and 0.25 seconds per ping, that is about 11 seconds.
        if (it->first.port != pingPort_ || ++it->second <= settings_.missLimit) {
            ++it;
            continue;
        }
        post(kRemoveLocalSession, eng::String::create(it->first.toString()));
        it = missedPings_.erase(it);
    }
    pingPort_ = pingPort_ >= settings_.lastPingPort ? settings_.firstPort : pingPort_ + 1;
    updateNetwork(0);
}

void RakNetLAN::updateNetwork(float dt) {
    // The game's frames come too seldom to keep the relay's socket drained:
    // from the first update after it started, the relay serves on its own thread.
    if (server_ && server_->isRunning() && !server_->isServingOnOwnThread()) server_->serveOnOwnThread();
    if (server_) server_->updateServer(dt);
    if (discoveryPeer_) readAnswers();
}

void RakNetLAN::readAnswers() {
    // The peer is tested again on each pass because an answer posts a notification, and a listener
    // that reacts by hosting or shutting down resets the peer.
    while (discoveryPeer_) {
        std::optional<transport::Packet> packet = discoveryPeer_->receive();
        if (!packet) break;
        if (!packet->data.empty() && packet->data[0] == transport::ID_UNCONNECTED_PONG) answerHeard(*packet);
    }
    std::this_thread::yield();
}

std::optional<std::string> RakNetLAN::readSessionName(const std::vector<uint8_t>& data) {
    if (data.size() <= kPongHeader || data[0] != transport::ID_UNCONNECTED_PONG) return std::nullopt;
    const char* text = reinterpret_cast<const char*>(data.data() + kPongHeader);
    // The length is bounded by the packet, so a name without a closing 0 byte ends where the data
    // ends.
    return std::string(text, strnlen(text, data.size() - kPongHeader));
}

void RakNetLAN::answerHeard(const transport::Packet& packet) {
    const std::optional<std::string> read = readSessionName(packet.data);
    if (!read) return;
    const std::string& name = *read;
    // Adds a new session or clears the misses of a known one. The notification below goes out for
    // every answer, so listeners must expect the same address repeatedly.
    missedPings_[packet.address] = 0;
    hostPort_ = freeHostPort(settings_.firstPort);
    eng::Array* session = eng::Array::create();
    session->addObject(eng::String::create(packet.address.toString()));
    session->addObject(eng::String::create(name));
    post(kAddLocalSession, session);
}

int RakNetLAN::freeHostPort(int from) const {
    for (int port = std::max(from, settings_.firstPort); port < settings_.lastPingPort; ++port) {
        bool taken = false;
        // Only the port is compared, so a session on another machine also blocks its port here.
        // With 9331 and 9332 heard, the result is 9333.
        for (const auto& [address, misses] : missedPings_) taken = taken || address.port == port;
        if (!taken) return port;
    }
    return 0;
}

bool RakNetLAN::hostSession(int maxConnections, const std::string& sessionName) {
    shutdown();
    // A port of the range may be free of sessions on the network and still
    // bound here (another game on this machine not yet heard): the next one is tried.
    for (int port = freeHostPort(settings_.firstPort); port != 0; port = freeHostPort(port + 1)) {
        server_ = std::make_unique<RakNetLocalServer>(factory_, nullptr, settings_.server);
        if (server_->startServer(std::to_string(port), maxConnections, sessionName)) {
            hostPort_ = port;
            return true;
        }
    }
    server_.reset();
    std::printf("Local network: every port from %d to %d is taken; no game hosted\n", settings_.firstPort,
                settings_.lastPingPort - 1);
    return false;
}

// Also the first step of findSessions and hostSession, so the removal notice goes out even when
// nothing was running.
void RakNetLAN::shutdown() {
    getScheduler()->unscheduleAllForTarget(this);
    post(kRemoveAllLocalSessions);
    if (server_) {
        server_->stopServer();
        server_.reset();
    }
    if (discoveryPeer_) {
        discoveryPeer_->shutdown(500);
        discoveryPeer_.reset();
    }
}

void RakNetLAN::disconnectPeer(const std::string& peerId) {
    if (server_) server_->disconnectPeer(peerId);
}

std::string RakNetLAN::getLocalIP() const {
    return server_ ? server_->getLocalIP() : std::string();
}
