#include "network/transport/LoopbackPeer.h"

#include "network/transport/LoopbackNetwork.h"
#include "network/transport/MessageIdentifier.h"

namespace transport {

LoopbackPeer::~LoopbackPeer() {
    shutdown(0);
}

bool LoopbackPeer::startup(unsigned maxConnections, uint16_t port) {
    if (active_) return true;
    if (!network_ || !network_->bind(this, port)) return false;
    port_ = port;
    guid_ = Guid{network_->nextGuid()};
    maxConnections_ = maxConnections;
    active_ = true;
    return true;
}

void LoopbackPeer::shutdown(uint32_t) {
    if (!active_) return;
    for (const auto& [guid, link] : links_)
        if (link.established) deliver(link.port, Datagram(Kind::Close, port_, guid_));
    if (network_) network_->unbind(port_);
    active_ = false;
    links_.clear();
    attempts_.clear();
    inbox_.clear();
    arrived_.clear();
}

void LoopbackPeer::detach() {
    network_ = nullptr;
    active_ = false;
}

ConnectResult LoopbackPeer::connect(const std::string& host, uint16_t port, const std::string& password,
                                    unsigned, uint32_t) {
    if (!active_ || host.empty()) return ConnectResult::InvalidParameter;
    Address target;
    if (!Address::parse(host + "|" + std::to_string(port), target)) return ConnectResult::CannotResolve;
    for (const auto& [guid, link] : links_)
        if (link.outgoing && link.port == port) return ConnectResult::AlreadyConnected;
    if (attempts_.count(port)) return ConnectResult::AlreadyInProgress;
    attempts_[port] = password;
    if (!(target == Address::loopback(port)) || !network_ || !network_->at(port)) {
        // Nobody answers there: the attempt fails when this peer is next served.
        inbox_.push_back(Datagram(Kind::Refuse, port, Guid{}, CloseReason::Lost));
        return ConnectResult::Started;
    }
    Datagram hello(Kind::Hello, port_, guid_);
    hello.bytes.assign(password.begin(), password.end());
    deliver(port, std::move(hello));
    return ConnectResult::Started;
}

void LoopbackPeer::closeConnection(Guid peer, bool sendNotice) {
    const auto found = links_.find(peer);
    if (found == links_.end()) return;
    if (sendNotice && found->second.established)
        deliver(found->second.port, Datagram(Kind::Close, port_, guid_));
    links_.erase(found);
}

bool LoopbackPeer::isConnected(Guid peer) const {
    const auto found = links_.find(peer);
    return found != links_.end() && found->second.established;
}

size_t LoopbackPeer::getConnectionCount() const {
    size_t count = 0;
    for (const auto& [guid, link] : links_)
        if (link.established) ++count;
    return count;
}

bool LoopbackPeer::send(const uint8_t* data, size_t length, Reliability reliability, Guid target) {
    if (!active_ || !data || length == 0 || !isConnected(target)) return false;
    Datagram datagram(Kind::Data, port_, guid_);
    datagram.bytes.assign(data, data + length);
    datagram.reliable = reliability == Reliability::ReliableOrdered;
    deliver(links_[target].port, std::move(datagram));
    return true;
}

std::optional<Packet> LoopbackPeer::receive() {
    while (arrived_.empty() && !inbox_.empty()) {
        Datagram next = std::move(inbox_.front());
        inbox_.pop_front();
        process(std::move(next));
    }
    if (arrived_.empty()) return std::nullopt;
    Packet packet = std::move(arrived_.front());
    arrived_.pop_front();
    return packet;
}

void LoopbackPeer::pingUnconnected(const Address& target, bool onlyWhenOpen) {
    if (!active_ || !(target.host == Address::loopback(0).host)) return;
    Datagram ping(Kind::Ping, port_, guid_);
    ping.onlyWhenOpen = onlyWhenOpen;
    deliver(target.port, std::move(ping));
}

void LoopbackPeer::loseLink(Guid peer) {
    const auto found = links_.find(peer);
    if (found == links_.end()) return;
    deliver(found->second.port, Datagram(Kind::Lost, port_, guid_));
    report(ID_CONNECTION_LOST, found->second.port, peer);
    links_.erase(found);
}

void LoopbackPeer::deliver(uint16_t port, Datagram datagram) {
    LoopbackPeer* target = network_ ? network_->at(port) : nullptr;
    if (target) target->inbox_.push_back(std::move(datagram));
}

void LoopbackPeer::process(Datagram datagram) {
    switch (datagram.kind) {
        case Kind::Hello: {
            const std::string password(datagram.bytes.begin(), datagram.bytes.end());
            CloseReason refusal = CloseReason::Notice;
            if (password != incomingPassword_)
                refusal = CloseReason::BadPassword;
            else if (establishedIncoming() >= maxIncoming_ || links_.size() >= maxConnections_)
                refusal = CloseReason::Full;
            if (refusal != CloseReason::Notice) {
                deliver(datagram.fromPort, Datagram(Kind::Refuse, port_, guid_, refusal));
                return;
            }
            links_[datagram.guid] = Link{datagram.fromPort, false, true};
            deliver(datagram.fromPort, Datagram(Kind::Welcome, port_, guid_));
            report(ID_NEW_INCOMING_CONNECTION, datagram.fromPort, datagram.guid);
            return;
        }
        case Kind::Welcome:
            if (!attempts_.erase(datagram.fromPort)) return;
            links_[datagram.guid] = Link{datagram.fromPort, true, true};
            report(ID_CONNECTION_REQUEST_ACCEPTED, datagram.fromPort, datagram.guid);
            return;
        case Kind::Refuse: {
            if (!attempts_.erase(datagram.fromPort)) return;
            uint8_t identifier = ID_CONNECTION_ATTEMPT_FAILED;
            if (datagram.reason == CloseReason::BadPassword) identifier = ID_INVALID_PASSWORD;
            if (datagram.reason == CloseReason::Full) identifier = ID_NO_FREE_INCOMING_CONNECTIONS;
            report(identifier, datagram.fromPort, datagram.guid);
            return;
        }
        case Kind::Data: {
            if (!isConnected(datagram.guid)) return;
            if (!datagram.reliable && dropHook_ && dropHook_(Address::loopback(datagram.fromPort))) return;
            Packet packet;
            packet.data = std::move(datagram.bytes);
            packet.address = Address::loopback(datagram.fromPort);
            packet.guid = datagram.guid;
            arrived_.push_back(std::move(packet));
            return;
        }
        case Kind::Close:
        case Kind::Lost:
            if (!links_.erase(datagram.guid)) return;
            report(datagram.kind == Kind::Close ? ID_DISCONNECTION_NOTIFICATION : ID_CONNECTION_LOST,
                   datagram.fromPort, datagram.guid);
            return;
        case Kind::Ping: {
            if (datagram.onlyWhenOpen && establishedIncoming() >= maxIncoming_) return;
            Datagram pong(Kind::Pong, port_, guid_);
            pong.bytes = offlineResponse_;
            deliver(datagram.fromPort, std::move(pong));
            return;
        }
        case Kind::Pong: {
            Packet packet;
            packet.data = {ID_UNCONNECTED_PONG, 0, 0, 0, 0};
            packet.data.insert(packet.data.end(), datagram.bytes.begin(), datagram.bytes.end());
            packet.address = Address::loopback(datagram.fromPort);
            packet.guid = datagram.guid;
            arrived_.push_back(std::move(packet));
            return;
        }
    }
}

void LoopbackPeer::report(uint8_t identifier, uint16_t port, Guid guid) {
    Packet packet;
    packet.data.push_back(identifier);
    packet.address = Address::loopback(port);
    packet.guid = guid;
    arrived_.push_back(std::move(packet));
}

size_t LoopbackPeer::establishedIncoming() const {
    size_t count = 0;
    for (const auto& [guid, link] : links_)
        if (link.established && !link.outgoing) ++count;
    return count;
}

}  // namespace transport
