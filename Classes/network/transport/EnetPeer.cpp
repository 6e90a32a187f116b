/*
 * Runs a game peer on one ENet host and turns its events into Packets queued in arrived_, which
 * receive hands out one by one. A link becomes usable in two stages: ENet connects, then a hello
 * and a welcome cross on the handshake channel, and only then does its guid enter byGuid_, where
 * send looks. links_ owns the Link of each ENetPeer slot. Time limits are checked at the end of a
 * service or pull pass, so they take effect only while the caller keeps calling receive or
 * waitForTraffic.
 */
#include "network/transport/EnetPeer.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <random>

#include "network/transport/Handshake.h"
#include "network/transport/MessageIdentifier.h"

namespace transport {

namespace {

// Handshake bytes travel on a channel of their own, so handle can tell them from game data without
// looking inside.
constexpr uint8_t kDataChannel = 0;
constexpr uint8_t kHandshakeChannel = 1;
constexpr size_t kChannels = 2;
// An accepted socket link that sends no hello within this time is dropped.
constexpr uint32_t kHelloWait = 5000;
// A connect request is answered by a slot that waits for the requester's
// acknowledgement. Requests are a few bytes from any claimed source, so a
// slot whose requester stays silent is freed after this time, and the host
// keeps this many slots beside its links for requests under way.
constexpr uint32_t kConnectAckWait = 1000;
constexpr size_t kRequestSlots = 64;
// How often the slots are looked over for such requests.
constexpr uint32_t kRequestSweepMs = 25;

// Packets the peer layer itself reports: data from a linked peer that starts
// like one would pass for a connection event.
bool isPeerLayerEvent(uint8_t id) {
    // Two of these tests are ranges, so they depend on the numeric order of the identifiers
    // between their ends.
    return (id >= ID_CONNECTION_REQUEST_ACCEPTED && id <= ID_INCOMPATIBLE_PROTOCOL_VERSION) ||
           id == ID_UNCONNECTED_PONG ||
           (id >= ID_NAT_TARGET_NOT_CONNECTED && id <= ID_NAT_PUNCHTHROUGH_SUCCEEDED) ||
           id == ID_NAT_TYPE_DETECTION_RESULT;
}

// ENet's throttle drops unreliable packets whenever one round trip is much
// slower than the last, which a busy machine causes on a quiet link; the
// game's unreliable traffic is small and steady, so every packet is sent.
void keepEveryPacket(ENetPeer* peer) {
    // The last argument is the throttle's deceleration: at 0 a slow round trip can no longer lower
    // the share of packets sent. ENet passes the setting on to the other end as well.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
}

// The peer whose host is being served on this thread: ENet's intercept
// callback carries no user data.
thread_local EnetPeer* servingPeer = nullptr;

// ENet's setup is global to the process, so all peers and timeMs share this one call. The matching
// cleanup is registered only when the setup succeeded.
void initialiseEnetOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() == 0) std::atexit(enet_deinitialize);
    });
}

Address fromEnet(const ENetAddress& address) {
    // ENet keeps the host in network byte order.
    const uint32_t host = address.host;
    return Address{((host & 0xff) << 24) | (((host >> 8) & 0xff) << 16) | (((host >> 16) & 0xff) << 8) |
                       ((host >> 24) & 0xff),
                   address.port};
}

ENetAddress toEnet(const Address& address) {
    const uint32_t host = address.host;
    ENetAddress out{};
    out.host = ((host & 0xff) << 24) | (((host >> 8) & 0xff) << 16) | (((host >> 16) & 0xff) << 8) |
               ((host >> 24) & 0xff);
    out.port = address.port;
    return out;
}

bool timeReached(uint32_t now, uint32_t deadline) {
    // The signed difference keeps working when the millisecond clock wraps: with deadline
    // 0xfffffff0 and now 5 the difference is 21, so the time is reached. It holds for spans below
    // 2^31 ms, about 24 days.
    return static_cast<int32_t>(now - deadline) >= 0;
}

Guid drawGuid() {
    std::random_device device;
    std::mt19937_64 generator((static_cast<uint64_t>(device()) << 32) ^ device());
    uint64_t value = 0;
    while (value == 0) value = generator();
    return Guid{value};
}

}  // namespace

uint32_t timeMs() {
    initialiseEnetOnce();
    return enet_time_get();
}

EnetPeer::EnetPeer() {
    initialiseEnetOnce();
}

EnetPeer::~EnetPeer() {
    shutdown(0);
}

bool EnetPeer::startup(unsigned maxConnections, uint16_t port) {
    // A running host is kept as it is: a second call succeeds but ignores its arguments until
    // shutdown has run.
    if (host_) return true;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    // Asking for 0 connections still leaves room for one, which makes 65 slots with the request
    // slots. How many incoming links are accepted is decided by maxIncoming_ during the handshake,
    // not by this number.
    host_ = enet_host_create(&address, (maxConnections == 0 ? 1 : maxConnections) + kRequestSlots, kChannels,
                             0, 0);
    if (!host_) return false;
    host_->intercept = &EnetPeer::interceptThunk;
    guid_ = drawGuid();
    localAddresses_.clear();
    if (Peer::isInetReachable()) {
        localAddresses_ = Peer::listInterfaceAddresses();
        for (Address& own : localAddresses_) own.port = getBoundPort();
    }
    return true;
}

uint16_t EnetPeer::getBoundPort() const {
    if (!host_) return 0;
    ENetAddress bound{};
    // The socket is asked because port 0 lets the system choose one, and the choice is known only
    // there.
    if (enet_socket_get_address(host_->socket, &bound) != 0) return host_->address.port;
    return bound.port;
}

void EnetPeer::setTimeoutTime(uint32_t ms) {
    timeoutMs_ = ms;
    // With minimum and maximum equal, a link ends once a reliable packet has gone unacknowledged
    // for ms, whatever the number of resends. The 0 keeps ENet's default resend limit. Later links
    // take the value from timeoutMs_.
    for (auto& [peer, link] : links_) enet_peer_timeout(peer, 0, ms, ms);
}

void EnetPeer::setOfflinePingResponse(const std::vector<uint8_t>& data) {
    offlineResponse_.assign(data.begin(),
                            data.begin() + std::min(data.size(), Handshake::kMaxOfflineResponse));
}

void EnetPeer::shutdown(uint32_t blockMs) {
    if (!host_) return;
    for (auto& [peer, link] : links_)
        if (link->established) enet_peer_disconnect(peer, static_cast<uint32_t>(CloseReason::Notice));
    // Sends the notices at once. With blockMs 0 the end time is already reached, so the loop below
    // does not run and this flush is their only sending.
    enet_host_flush(host_);
    const uint32_t end = enet_time_get() + blockMs;
    ENetEvent event;
    servingPeer = this;
    while (host_->connectedPeers > 0 && !timeReached(enet_time_get(), end)) {
        // Events are not passed to handle here, so nothing more is reported. A received packet
        // belongs to the caller of enet_host_service and must still be destroyed.
        if (enet_host_service(host_, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
    }
    servingPeer = nullptr;
    // The ENetPeer slots are freed with the host, so the tables that hold pointers to them are
    // cleared right after. Packets not yet received are discarded too.
    enet_host_destroy(host_);
    host_ = nullptr;
    links_.clear();
    requests_.clear();
    byGuid_.clear();
    arrived_.clear();
    // Makes the first pass of a later host sweep at once instead of comparing with the old host's
    // times.
    swept_ = false;
}

ConnectResult EnetPeer::connect(const std::string& host, uint16_t port, const std::string& password,
                                unsigned attempts, uint32_t intervalMs) {
    if (!host_ || host.empty() || password.size() > Handshake::kMaxPassword)
        return ConnectResult::InvalidParameter;
    Address target;
    if (!Address::resolve(host, port, target)) return ConnectResult::CannotResolve;
    // One outgoing link per address: a second call tells how far the first has come. A link that
    // is closing does not count, so the address can be dialled again during the goodbye.
    for (const auto& [peer, link] : links_) {
        if (!link->outgoing || !(link->address == target) || link->closing) continue;
        return link->established ? ConnectResult::AlreadyConnected : ConnectResult::AlreadyInProgress;
    }
    const ENetAddress address = toEnet(target);
    ENetPeer* peer = enet_host_connect(host_, &address, kChannels, 0);
    if (!peer) return ConnectResult::InvalidParameter;
    enet_peer_timeout(peer, 0, timeoutMs_, timeoutMs_);
    auto link = std::make_unique<Link>();
    link->peer = peer;
    link->address = target;
    link->outgoing = true;
    link->password = password;
    // The attempts only set the total time, while ENet does the resending: 6 attempts at 500 ms
    // give 3000 ms for both the connection and the welcome. Zero attempts count as one.
    link->deadline = enet_time_get() + (attempts == 0 ? 1 : attempts) * intervalMs;
    // Marks the slot as owned by a link, which makes expireRequests pass over it.
    peer->data = link.get();
    links_[peer] = std::move(link);
    enet_host_flush(host_);
    return ConnectResult::Started;
}

void EnetPeer::closeConnection(Guid guid, bool sendNotice) {
    ENetPeer* const* found = byGuid_.find(guid);
    if (!found) return;
    ENetPeer* peer = *found;
    // The guid goes first, so send fails for it from now on. The slot pointer was copied out
    // before because found points into the table.
    byGuid_.erase(guid);
    Link* link = linkOf(peer);
    if (sendNotice && link) {
        // The link stays in links_ until ENet reports the end of the goodbye. handleDisconnect
        // then removes it, and this flag keeps that from being reported as an event.
        link->closing = true;
        enet_peer_disconnect(peer, static_cast<uint32_t>(CloseReason::Notice));
        enet_host_flush(host_);
        return;
    }
    // A reset tells the other side nothing and raises no event here, so the link has to be removed
    // by hand.
    enet_peer_reset(peer);
    forget(peer);
}

bool EnetPeer::send(const uint8_t* data, size_t length, Reliability reliability, Guid target) {
    if (!host_ || !data || length == 0) return false;
    ENetPeer* const* found = byGuid_.find(target);
    if (!found) return false;
    // Without the reliable flag ENet sends unreliable but sequenced packets: one that arrives
    // after a newer one is dropped.
    const uint32_t flags = reliability == Reliability::ReliableOrdered ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(data, length, flags);
    if (!packet) return false;
    // ENet owns the packet only once this succeeds; after a failure it must be destroyed here. A
    // sent packet is queued and leaves with the next service call or flush.
    if (enet_peer_send(*found, kDataChannel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

std::optional<Packet> EnetPeer::receive() {
    // ENet is asked only when the queue is empty, so what arrived earlier is handed out first.
    if (arrived_.empty() && host_) pull();
    if (arrived_.empty()) return std::nullopt;
    std::optional<Packet> packet(std::move(arrived_.front()));
    arrived_.pop_front();
    return packet;
}

void EnetPeer::waitForTraffic(uint32_t ms) {
    if (host_ && arrived_.empty()) service(ms);
}

void EnetPeer::flush() {
    if (host_) enet_host_flush(host_);
}

int EnetPeer::getAveragePing(Guid guid) const {
    ENetPeer* const* found = byGuid_.find(guid);
    // -1 stands for a guid without an established link; otherwise this is ENet's running average
    // in milliseconds.
    if (!found) return -1;
    return static_cast<int>((*found)->roundTripTime);
}

void EnetPeer::pingUnconnected(const Address& target, bool onlyWhenOpen) {
    if (!host_) return;
    const std::vector<uint8_t> ping = Handshake::writeOfflinePing(enet_time_get(), onlyWhenOpen);
    ENetBuffer buffer{};
    buffer.data = const_cast<uint8_t*>(ping.data());
    buffer.dataLength = ping.size();
    const ENetAddress address = toEnet(target);
    // Goes out through the host's own socket but past ENet, so the pong comes back to that socket,
    // where intercept catches it. A lost ping is not repeated.
    enet_socket_send(host_->socket, &address, &buffer, 1);
}

int EnetPeer::interceptThunk(ENetHost* host, ENetEvent*) {
    // Returning 0 lets ENet process the datagram as usual.
    if (!servingPeer || servingPeer->host_ != host) return 0;
    return servingPeer->intercept();
}

// Sees each datagram before ENet does: 1 swallows it, 0 passes it on. The drop hook is asked
// first, so it applies to offline pings and pongs as well as to link traffic.
int EnetPeer::intercept() {
    if (dropHook_ && dropHook_(fromEnet(host_->receivedAddress))) return 1;
    const uint8_t* data = host_->receivedData;
    const size_t length = host_->receivedDataLength;
    if (!Handshake::isOffline(data, length)) return 0;
    const std::optional<Handshake::Offline> message = Handshake::readOffline(data, length);
    if (!message) return 1;
    if (message->kind != Handshake::OfflineKind::Pong) {
        // An open ping gets no answer while all incoming places are taken; the other ping kind is
        // answered regardless.
        if (message->kind == Handshake::OfflineKind::OpenPing && establishedIncoming() >= maxIncoming_)
            return 1;
        const std::vector<uint8_t> pong = Handshake::writeOfflinePong(message->time, guid_, offlineResponse_);
        // Any source may be claimed: the answer is never larger than the ping.
        if (pong.size() > length) return 1;
        ENetBuffer buffer{};
        buffer.data = const_cast<uint8_t*>(pong.data());
        buffer.dataLength = pong.size();
        enet_socket_send(host_->socket, &host_->receivedAddress, &buffer, 1);
        return 1;
    }
    // A pong needs no link: it joins the same queue as game data, with the guid its sender gave.
    Packet packet;
    packet.data = Handshake::pongPacketData(*message);
    packet.address = fromEnet(host_->receivedAddress);
    packet.guid = message->guid;
    arrived_.push_back(std::move(packet));
    return 1;
}

void EnetPeer::service(uint32_t timeoutMs) {
    // The previous peer is put back at the end, so that serving one peer from within another's
    // pass leaves the outer one working.
    EnetPeer* previous = servingPeer;
    servingPeer = this;
    ENetEvent event;
    // Only this first call may wait. The calls in the loop use 0 and drain what is already there.
    int result = enet_host_service(host_, &event, timeoutMs);
    while (result > 0 && host_) {
        handle(event);
        result = enet_host_service(host_, &event, 0);
    }
    endPass(result);
    servingPeer = previous;
}

void EnetPeer::pull() {
    EnetPeer* previous = servingPeer;
    servingPeer = this;
    ENetEvent event;
    // Each call hands over at most one event, so a drain costs what a loop over
    // enet_host_service costs, with no further pass once it has run dry.
    while (host_ && arrived_.empty()) {
        const int result = enet_host_service(host_, &event, 0);
        if (result <= 0) {
            // Reached when ENet has nothing more or fails. A pull that stops because a packet
            // arrived leaves the sweeps to a later pass.
            endPass(result);
            break;
        }
        handle(event);
        // Handshake answers leave at once, as they did when a pass handled every event.
        if (host_ && (event.type != ENET_EVENT_TYPE_RECEIVE || event.channelID != kDataChannel))
            enet_host_flush(host_);
    }
    servingPeer = previous;
}

void EnetPeer::endPass(int result) {
    if (!host_) return;
    const uint32_t now = enet_time_get();
    // Links are checked at most once per millisecond, however often receive is called. Request
    // slots wait 25 ms between walks: after one at 100 the next comes at 125 or later.
    if (!swept_ || now != lastSweep_) expireAttempts();
    // The request slots are all of the host's: they are walked less often.
    if (!swept_ || now - lastRequestSweep_ >= kRequestSweepMs) {
        expireRequests();
        lastRequestSweep_ = now;
    }
    swept_ = true;
    lastSweep_ = now;
    // A call that found nothing more has sent what was queued; one that failed may not have.
    if (result < 0) enet_host_flush(host_);
}

void EnetPeer::handle(const ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            Link* link = linkOf(event.peer);
            keepEveryPacket(event.peer);
            if (link && link->outgoing) {
                // Records that ENet got through, so a disconnect from here on is taken as an
                // answer and not dialled again.
                link->linked = true;
                Handshake::Hello hello;
                hello.guid = guid_;
                hello.password = link->password;
                const std::vector<uint8_t> bytes = Handshake::writeHello(hello);
                enet_peer_send(event.peer, kHandshakeChannel,
                               enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
                return;
            }
            // An incoming slot gets its Link only here, when ENet's own connect is complete. Until
            // its hello is accepted, the deadline lets expireAttempts remove it.
            auto incoming = std::make_unique<Link>();
            incoming->peer = event.peer;
            incoming->address = fromEnet(event.peer->address);
            incoming->deadline = enet_time_get() + kHelloWait;
            event.peer->data = incoming.get();
            enet_peer_timeout(event.peer, 0, timeoutMs_, timeoutMs_);
            links_[event.peer] = std::move(incoming);
            return;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            Link* link = linkOf(event.peer);
            if (link && event.channelID == kHandshakeChannel) {
                handleHandshake(*link, event.packet->data, event.packet->dataLength);
            } else if (link && link->established && !link->closing && event.channelID == kDataChannel &&
                       event.packet->dataLength > 0 && !isPeerLayerEvent(event.packet->data[0])) {
                Packet packet;
                packet.data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
                packet.address = link->address;
                packet.guid = link->guid;
                arrived_.push_back(std::move(packet));
            }
            // Destroyed on every path, used or not; the bytes that matter have been copied by now.
            enet_packet_destroy(event.packet);
            return;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            handleDisconnect(event.peer, event.data);
            return;
        case ENET_EVENT_TYPE_NONE:
            return;
    }
}

void EnetPeer::handleHandshake(Link& link, const uint8_t* data, size_t length) {
    // The first accepted handshake is final: later messages cannot change the guid or report the
    // link twice.
    if (link.established) return;
    if (link.outgoing) {
        const std::optional<Handshake::Welcome> welcome = Handshake::readWelcome(data, length);
        // An unusable welcome is ignored, not answered. The attempt then runs to its deadline,
        // where expireAttempts reports the failure.
        if (!welcome || !welcome->guid.isAssigned() || byGuid_.contains(welcome->guid)) return;
        link.established = true;
        link.guid = welcome->guid;
        byGuid_.put(link.guid, link.peer);
        report(ID_CONNECTION_REQUEST_ACCEPTED, link);
        return;
    }
    const std::optional<Handshake::Hello> hello = Handshake::readHello(data, length);
    // Notice stands for "not refused" here. The first test that fails picks the code, so a wrong
    // version is named before a wrong password, and a full host only after both.
    CloseReason refusal = CloseReason::Notice;
    if (!hello || !hello->guid.isAssigned() || byGuid_.contains(hello->guid))
        refusal = CloseReason::NoHandshake;
    else if (hello->version != Handshake::kVersion)
        refusal = CloseReason::Version;
    else if (hello->password != incomingPassword_)
        refusal = CloseReason::BadPassword;
    else if (establishedIncoming() >= maxIncoming_)
        refusal = CloseReason::Full;
    if (refusal != CloseReason::Notice) {
        link.closing = true;
        // The code travels with the disconnect, and the caller's handleDisconnect turns it into an
        // event. The later form lets packets already queued go out first.
        enet_peer_disconnect_later(link.peer, static_cast<uint32_t>(refusal));
        return;
    }
    link.established = true;
    link.guid = hello->guid;
    byGuid_.put(link.guid, link.peer);
    Handshake::Welcome welcome;
    welcome.guid = guid_;
    // Tells the caller the address it is seen under from this side.
    welcome.seen = link.address;
    const std::vector<uint8_t> bytes = Handshake::writeWelcome(welcome);
    enet_peer_send(link.peer, kHandshakeChannel,
                   enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    report(ID_NEW_INCOMING_CONNECTION, link);
}

void EnetPeer::handleDisconnect(ENetPeer* peer, uint32_t code) {
    Link* link = linkOf(peer);
    if (!link) return;
    // A connection slot just freed may be dialled again while the other side still
    // repeats its goodbye to the slot's earlier connection; an attempt that never got
    // through cannot have been refused, so it dials again within its time.
    if (link->outgoing && !link->linked && !link->closing && redial(peer)) return;
    // A link closed or refused from this side ends without an event.
    if (!link->closing) {
        // Any code but Notice counts as a lost connection here. An incoming link that never
        // finished its handshake matches neither branch and ends unreported.
        if (link->established) {
            report(code == static_cast<uint32_t>(CloseReason::Notice) ? ID_DISCONNECTION_NOTIFICATION
                                                                      : ID_CONNECTION_LOST,
                   *link);
        } else if (link->outgoing) {
            switch (static_cast<CloseReason>(code)) {
                case CloseReason::BadPassword:
                    report(ID_INVALID_PASSWORD, *link);
                    break;
                case CloseReason::Full:
                    report(ID_NO_FREE_INCOMING_CONNECTIONS, *link);
                    break;
                case CloseReason::Version:
                    report(ID_INCOMPATIBLE_PROTOCOL_VERSION, *link);
                    break;
                default:
                    report(ID_CONNECTION_ATTEMPT_FAILED, *link);
                    break;
            }
        }
    }
    if (link->guid.isAssigned()) {
        ENetPeer* const* found = byGuid_.find(link->guid);
        // closeConnection frees the guid before the goodbye ends, so the same guid may already be
        // linked on another slot. That newer entry must stay.
        if (found && *found == peer) byGuid_.erase(link->guid);
    }
    forget(peer);
}

// True means the disconnect is dealt with, by a new attempt or by a reported failure; false leaves
// it to handleDisconnect. The deadline is kept, so redialling never lengthens the time connect
// allowed.
bool EnetPeer::redial(ENetPeer* peer) {
    auto found = links_.find(peer);
    if (found == links_.end() || timeReached(enet_time_get(), found->second->deadline)) return false;
    std::unique_ptr<Link> link = std::move(found->second);
    // Must come before the new connect: ENet may hand back the very same slot, and forgetting it
    // afterwards would delete the new entry. The Link was moved out first because forget erases
    // its place.
    forget(peer);
    const ENetAddress address = toEnet(link->address);
    ENetPeer* fresh = enet_host_connect(host_, &address, kChannels, 0);
    if (!fresh) {
        report(ID_CONNECTION_ATTEMPT_FAILED, *link);
        return true;
    }
    enet_peer_timeout(fresh, 0, timeoutMs_, timeoutMs_);
    link->peer = fresh;
    fresh->data = link.get();
    links_[fresh] = std::move(link);
    return true;
}

void EnetPeer::expireAttempts() {
    const uint32_t now = enet_time_get();
    // Collected first, because forget erases from links_ and would upset the loop over it.
    std::vector<ENetPeer*> expired;
    for (const auto& [peer, link] : links_)
        if (!link->established && !link->closing && timeReached(now, link->deadline)) expired.push_back(peer);
    for (ENetPeer* peer : expired) {
        // Only a failed dial of our own is reported; an incoming link that stayed silent just
        // disappears.
        if (linkOf(peer)->outgoing) report(ID_CONNECTION_ATTEMPT_FAILED, *linkOf(peer));
        enet_peer_reset(peer);
        forget(peer);
    }
}

void EnetPeer::expireRequests() {
    const uint32_t now = enet_time_get();
    // ENet raises no event for these half-open slots and they have no Link, so the host's slots
    // are walked directly.
    for (ENetPeer* peer = host_->peers; peer < host_->peers + host_->peerCount; ++peer) {
        const bool waiting = peer->data == nullptr && (peer->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                                                       peer->state == ENET_PEER_STATE_CONNECTION_PENDING ||
                                                       peer->state == ENET_PEER_STATE_CONNECTION_SUCCEEDED);
        if (!waiting) {
            if (!requests_.empty()) requests_.erase(peer);
            continue;
        }
        const auto [found, added] = requests_.try_emplace(peer, Request{peer->connectID, now});
        // The slot may have been freed and taken by another request since the last walk. A
        // different connectID restarts the clock, so the newcomer gets its full time.
        if (!added && found->second.connectId != peer->connectID)
            found->second = Request{peer->connectID, now};
        // A request first seen at 5000 is freed by the first walk at 6000 or later.
        if (timeReached(now, found->second.since + kConnectAckWait)) {
            enet_peer_reset(peer);
            requests_.erase(found);
        }
    }
}

// An event is a packet of one identifier byte in the same queue as game data, so the caller meets
// both in the order they were queued. The guid is still unset for an attempt that was never
// welcomed.
void EnetPeer::report(uint8_t identifier, const Link& link) {
    Packet packet;
    packet.data.push_back(identifier);
    packet.address = link.address;
    packet.guid = link.guid;
    arrived_.push_back(std::move(packet));
}

void EnetPeer::forget(ENetPeer* peer) {
    peer->data = nullptr;
    // Destroys the Link, so pointers and references to it must not be used after this call.
    links_.erase(peer);
}

EnetPeer::Link* EnetPeer::linkOf(ENetPeer* peer) {
    const auto found = links_.find(peer);
    return found == links_.end() ? nullptr : found->second.get();
}

// Counts only links that finished the handshake, so a newcomer being judged is not in the number.
// A closing link gives up its place at once.
size_t EnetPeer::establishedIncoming() const {
    size_t count = 0;
    for (const auto& [peer, link] : links_)
        if (link->established && !link->outgoing && !link->closing) ++count;
    return count;
}

}  // namespace transport
