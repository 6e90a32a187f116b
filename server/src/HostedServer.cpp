/*
 * Runs a relay server on one network peer: update drains the received packets into handle, which
 * sorts them into arrivals, departures, NAT control messages and game frames. A game frame passes
 * through consume, which either keeps the message for the server or lets relay pass it on under
 * the sender's id. clients_ owns the client records, while ids_ and roster_ are lookups derived
 * from it, so a change to one has to reach all three. When rooms_ is set, it takes over from
 * lobby_ the joins, departures and lobby statuses. After start succeeds, update has to be called
 * again and again, since timers, proxy ports and sending advance there; no lock guards the state.
 */
#include "HostedServer.h"

#include <algorithm>
#include <cstdio>

#include "network/protocol/GameMessageId.h"
#include "network/protocol/MessageCodec.h"
#include "network/protocol/MessageLayouts.h"
#include "network/protocol/MessageTable.h"
#include "network/transport/EnetPeer.h"
#include "network/transport/MessageIdentifier.h"
#include "network/transport/RelayFrame.h"

using namespace transport;

namespace {

constexpr uint32_t kTimeoutMs = 30000;
constexpr uint32_t kStopWaitMs = 300;

// Values inside the braces must already be bytes: a variable of type int does not compile there
// because braces refuse narrowing, hence the casts of ids at the calls.
std::vector<uint8_t> bytes(std::initializer_list<uint8_t> list) {
    return std::vector<uint8_t>(list);
}

}  // namespace

HostedServer::HostedServer() : HostedServer([] { return std::make_unique<EnetPeer>(); }) {}

// The callback given to the lobby rule captures this. That pointer holds for the object's whole
// life because deleting the copy operations also rules out moving the server.
HostedServer::HostedServer(PeerFactory factory)
    : factory_(std::move(factory)), lobby_([this](int clientId, const std::vector<uint8_t>& payload) {
          if (clientId < 0)
              sendServerMessage(payload);
          else
              sendServerMessageTo(clientId, payload);
      }) {
    // The log keeps its own switch, so it is set here to match verbose_; setVerbose later changes
    // both together.
    drops_.setEnabled(verbose_);
}

HostedServer::~HostedServer() {
    stop();
}

bool HostedServer::start(uint16_t port, const std::string& password, unsigned maxClients) {
    // A second start ends the running session first, so no client record from the old peer is
    // carried over to the new one.
    stop();
    peer_ = factory_();
    peer_->setIncomingPassword(password);
    peer_->setTimeoutTime(kTimeoutMs);
    peer_->setMaximumIncomingConnections(maxClients);
    if (!peer_->startup(maxClients, port)) {
        // Without a peer the server counts as stopped: getPort gives 0, and update and stop return
        // at once.
        peer_.reset();
        return false;
    }
    return true;
}

void HostedServer::stop() {
    // Makes repeated calls harmless, such as an explicit stop followed by the destructor's.
    if (!peer_) return;
    peer_->shutdown(kStopWaitMs);
    peer_.reset();
    // The records go without a leave for each client, so no departure messages are sent from here;
    // the peer they would travel through is already gone.
    clients_.clear();
    ids_.clear();
    roster_.clear();
    punches_.clear();
    forwarders_.clear();
}

uint16_t HostedServer::getPort() const {
    return peer_ ? peer_->getBoundPort() : 0;
}

void HostedServer::setCustomRooms(bool on, uint32_t keySeed) {
    if (!on) {
        rooms_.reset();
        return;
    }
    // The hooks let the rooms reach clients by id without holding client records. They capture
    // this, and the rooms object is owned by this server.
    CustomRooms::Hooks hooks;
    hooks.send = [this](int clientId, const std::vector<uint8_t>& payload) {
        sendServerMessageTo(clientId, payload);
    };
    hooks.met = [this](int to, int about) {
        // Both ids are looked up afresh, and if either client is no longer listed nothing is sent.
        const auto a = clients_.find(to), b = clients_.find(about);
        if (a != clients_.end() && b != clients_.end()) introduce(a->second, b->second);
    };
    hooks.parted = [this](int to, int about) {
        sendServerMessageTo(to, bytes({protocol::MID_PEER_LEFT, static_cast<uint8_t>(about)}));
    };
    hooks.log = [this](const std::string& line) { say(line.c_str()); };
    // A seed of 0 is replaced by the clock with its lowest bit set, which can never be 0: a clock
    // of 5000 gives 5001, and a clock of 0 gives 1.
    rooms_ = std::make_unique<CustomRooms>(std::move(hooks), keySeed ? keySeed : timeMs() | 1u);
}

void HostedServer::say(const char* line) const {
    if (verbose_) std::printf("server: %s\n", line);
}

void HostedServer::update(uint32_t waitMs) {
    if (!peer_) return;
    // Proxy ports are polled: while any is open the wait stays short.
    if (waitMs > 0) peer_->waitForTraffic(forwarders_.empty() ? waitMs : std::min<uint32_t>(waitMs, 2));
    // Takes packets until the peer has none left. The pointer is tested again on every turn, so
    // the loop ends if the peer goes away meanwhile.
    while (peer_) {
        std::optional<Packet> packet = peer_->receive();
        if (!packet) break;
        handle(*packet);
    }
    // The clock is read after the packets are handled. They may have stored start times for
    // punches or a countdown, and with an earlier reading the unsigned subtraction would wrap to a
    // huge age and end them at once.
    const uint32_t now = timeMs();
    lobby_.step(now);
    if (rooms_) rooms_->step(now);
    for (auto& forwarder : forwarders_) forwarder->pump(now);
    // Forwarders are pumped before this test, so traffic already waiting at a proxy port is dealt
    // with before the forwarder can be removed.
    std::erase_if(forwarders_, [now](const auto& forwarder) { return forwarder->isExpired(now); });
    // Unsigned subtraction keeps the age right when the millisecond clock wraps: a start at
    // 0xFFFFFF00 seen at 0x00000100 is 512 ms old. A punch begun at 1000 is dropped from 11000 on.
    std::erase_if(punches_, [now](const auto& entry) { return now - entry.second >= kPunchWindowMs; });
    // What was relayed leaves now rather than with the next update.
    if (peer_) peer_->flush();
}

// Goes from GUID to id and from id to record. The pointer leads into clients_ and is good until
// that client is erased; null means the GUID has not joined.
HostedServer::Client* HostedServer::byGuid(Guid guid) {
    const int* id = ids_.find(guid);
    if (!id) return nullptr;
    const auto found = clients_.find(*id);
    return found == clients_.end() ? nullptr : &found->second;
}

// Stores pointers to the map's own nodes, which stay put while other entries come and go. It must
// run after every insertion or removal and before the next relay, or roster_ would miss a newcomer
// or point at an erased client.
void HostedServer::listRoster() {
    roster_.clear();
    for (const auto& [id, client] : clients_) roster_.push_back(&client);
}

HostedServer::Client* HostedServer::byAddress(const Address& address) {
    for (auto& [id, client] : clients_)
        if (client.address == address) return &client;
    return nullptr;
}

std::vector<int> HostedServer::getClientIds() const {
    std::vector<int> ids;
    for (const auto& [id, client] : clients_) ids.push_back(id);
    return ids;
}

// An unknown id and a client that has given no e-mail both yield an empty string.
std::string HostedServer::getAuthenticatedEmail(int clientId) const {
    const auto found = clients_.find(clientId);
    return found == clients_.end() ? std::string() : found->second.email;
}

void HostedServer::handle(const Packet& packet) {
    if (packet.data.empty()) return;
    // Connection events come before the sender lookup because a newcomer has no record yet for
    // byGuid to find.
    switch (packet.data[0]) {
        case ID_NEW_INCOMING_CONNECTION:
            join(packet.guid, packet.address);
            return;
        case ID_DISCONNECTION_NOTIFICATION:
        case ID_CONNECTION_LOST:
            leave(packet.guid);
            return;
        default:
            break;
    }
    // Packets from a peer without a record, such as one turned away by join, end here uncounted.
    Client* from = byGuid(packet.guid);
    if (!from) return;
    if (NatTraversalProtocol::isControl(packet.data.data(), packet.data.size())) {
        handleNatControl(packet, *from);
        return;
    }
    // The first byte alone decides here. Other ids are ignored, while a frame with a known id but
    // a bad body is counted as malformed in handleFrame.
    if (!RelayFrame::isFrameId(packet.data[0])) return;
    handleFrame(packet, *from);
}

void HostedServer::join(Guid guid, const Address& address) {
    // A repeated notification for a GUID that already has a record must not give it a second id.
    if (byGuid(guid)) return;
    // Takes the first gap: with 1, 2 and 4 in use the newcomer becomes 3, so an id can pass to
    // another client once its holder has left.
    int id = 1;
    while (clients_.count(id)) ++id;
    // Ids travel as one byte in the messages and relay frames, so 255 is the last that can be
    // given. With all of them taken the connection is closed before any record exists.
    if (id > 0xff) {
        peer_->closeConnection(guid, true);
        return;
    }
    clients_[id] = Client{id, guid, address, {}};
    ids_.put(guid, id);
    listRoster();
    say("a client joined");
    const Client& newcomer = clients_[id];
    // Sent before any introduction. Reliable messages are ordered, so the newcomer learns his own
    // number before he hears of others.
    sendServerMessageTo(id, bytes({protocol::MID_YOUR_PEERID, static_cast<uint8_t>(id)}));
    if (rooms_) {
        // He meets nobody until he is in a room.
        // Bans hold by the machine's address: a new connection comes from another port.
        rooms_->clientConnected(id, address.toString(false));
        sendServerMessageTo(id, bytes({protocol::MID_CUSTOM_STATUS_REQUEST}));
        return;
    }
    // Each pair is introduced in both directions. The newcomer is already in clients_ and has to
    // be skipped: when 4 joins 1, 2 and 3, six messages go out.
    for (const auto& [otherId, other] : clients_) {
        if (otherId == id) continue;
        introduce(other, newcomer);
        introduce(newcomer, other);
    }
    lobby_.playerJoined(id, timeMs());
}

// Tells one side only, so callers wanting a mutual introduction call it twice with the arguments
// swapped. The third byte says whether a GUID and an address follow; 0 leaves the pair to the
// relay.
void HostedServer::introduce(const Client& to, const Client& about) {
    if (!directConnections_) {
        sendServerMessageTo(to.id, bytes({protocol::MID_PEER_JOINED, static_cast<uint8_t>(about.id), 0}));
        return;
    }
    // [2][id][1][0][GUID text][0][address text][0]
    std::vector<uint8_t> payload = {protocol::MID_PEER_JOINED, static_cast<uint8_t>(about.id), 1, 0};
    // Both texts vary in length, so a zero byte closes each. A GUID text of 10 characters and an
    // address text of 15 make 4 + 11 + 16 = 31 bytes.
    const std::string guid = about.guid.toString();
    const std::string address = about.address.toString();
    payload.insert(payload.end(), guid.begin(), guid.end());
    payload.push_back(0);
    payload.insert(payload.end(), address.begin(), address.end());
    payload.push_back(0);
    sendServerMessageTo(to.id, payload);
}

// Control messages go to the peer as they are, without the relay frame that game messages get. A
// message that write turns into nothing is not sent.
void HostedServer::sendControl(Guid to, const NatControl& message) {
    const std::vector<uint8_t> bytes = NatTraversalProtocol::write(message);
    if (!bytes.empty()) peer_->send(bytes.data(), bytes.size(), Reliability::ReliableOrdered, to);
}

void HostedServer::handleNatControl(const Packet& packet, Client& from) {
    const std::optional<NatControl> message =
        NatTraversalProtocol::read(packet.data.data(), packet.data.size());
    if (!message) {
        ++counts_.malformed;
        return;
    }
    if (message->id == NatControlId::PunchRequest)
        punch(from, *message);
    else if (message->id == NatControlId::ForwardRequest)
        forward(from, *message);
    else
        // What the facilitator sends is not a client's to send.
        ++counts_.stopped;
}

void HostedServer::punch(Client& from, const NatControl& request) {
    NatControl refused;
    refused.id = NatControlId::PunchRefused;
    // The refusal carries the GUID that was asked for, so it names the request it answers.
    refused.guid = request.guid;
    Client* target = byGuid(request.guid);
    if (!target || target->id == from.id) {
        refused.refusal = ID_NAT_TARGET_NOT_CONNECTED;
        sendControl(from.guid, refused);
        return;
    }
    // Putting the smaller GUID first gives both directions the same key, so a request from B for A
    // is recognised while A's request for B is under way.
    const auto pair = from.guid < target->guid ? std::make_pair(from.guid, target->guid)
                                               : std::make_pair(target->guid, from.guid);
    if (punches_.count(pair)) {
        refused.refusal = ID_NAT_ALREADY_IN_PROGRESS;
        sendControl(from.guid, refused);
        return;
    }
    // The time starts the window; update removes the entry by its age, and until then a further
    // request from either side is refused.
    punches_[pair] = timeMs();
    ++counts_.punches;
    // One message serves both sides: each is given the other's GUID and address, and only the
    // requester is marked as initiator. Every field that differs must be set again before the
    // second send.
    NatControl go;
    go.id = NatControlId::PunchGo;
    go.guid = target->guid;
    go.address = target->address;
    go.initiator = true;
    sendControl(from.guid, go);
    go.guid = from.guid;
    go.address = from.address;
    go.initiator = false;
    sendControl(target->guid, go);
}

void HostedServer::forward(Client& from, const NatControl& request) {
    NatControl reply;
    reply.id = NatControlId::ForwardReply;
    // The reply repeats both addresses of the request's pair, and adds the target's GUID when that
    // address belongs to a client, so refusals carry them too.
    reply.source = from.address;
    reply.address = request.address;
    Client* target = byAddress(request.address);
    if (target) reply.guid = target->guid;
    auto answer = [&](ForwardOutcome outcome) {
        reply.outcome = outcome;
        sendControl(from.guid, reply);
    };
    if (!proxyEnabled_) return answer(ForwardOutcome::NoServersOnline);
    if (!target || target->id == from.id) return answer(ForwardOutcome::RecipientNotConnected);
    // One proxy port serves a pair in both directions, so either order of the addresses matches.
    // This comes before the limit check: with all 32 places taken, a pair that has a forwarder
    // still gets its port.
    for (const auto& forwarder : forwarders_) {
        const bool same =
            (forwarder->getSource() == from.address && forwarder->getTarget() == target->address) ||
            (forwarder->getSource() == target->address && forwarder->getTarget() == from.address);
        if (same) {
            reply.proxyPort = forwarder->getPort();
            return answer(ForwardOutcome::InProgress);
        }
    }
    if (forwarders_.size() >= kMaxForwarders) return answer(ForwardOutcome::AllServersBusy);
    // Caps the idle time asked for: 90000 becomes 60000, while 20000 stays as it is.
    const uint32_t idle = std::min(request.timeoutMs, kMaxForwardIdleMs);
    auto forwarder = std::make_unique<UdpForwarder>(from.address, target->address, idle);
    // The forwarder joins the list only once it is open; on failure it is destroyed on return and
    // takes up none of the places.
    if (!forwarder->open()) return answer(ForwardOutcome::AllServersBusy);
    // The port has to be read before the move in the next step leaves the local pointer empty.
    reply.proxyPort = forwarder->getPort();
    forwarders_.push_back(std::move(forwarder));
    ++counts_.forwardings;
    answer(ForwardOutcome::Success);
    // The target did not ask for the proxy, so it is told the port and who is behind it. No notice
    // goes out when an existing forwarder is reused.
    NatControl notice;
    notice.id = NatControlId::ForwardNotice;
    notice.proxyPort = reply.proxyPort;
    notice.source = from.address;
    notice.guid = from.guid;
    sendControl(target->guid, notice);
}

void HostedServer::leave(Guid guid) {
    Client* client = byGuid(guid);
    // A disconnection of a peer that never got a record, or a second event for the same client,
    // has nothing to undo.
    if (!client) return;
    // The id is copied first because client points into the record that the next line destroys.
    const int id = client->id;
    clients_.erase(id);
    ids_.erase(guid);
    listRoster();
    say("a client left");
    // In rooms mode the departure is not announced to everyone, since players outside his room
    // never met him.
    if (rooms_) {
        rooms_->clientLeft(id, timeMs());
        return;
    }
    sendServerMessage(bytes({protocol::MID_PEER_LEFT, static_cast<uint8_t>(id)}));
    lobby_.playerLeft(id, timeMs());
}

void HostedServer::handleFrame(const Packet& packet, Client& from) {
    const auto frame = RelayFrame::parse(packet.data.data(), packet.data.size(), RelayFrame::Reader::Server);
    // The check for an empty payload matters further on: consume reads the first byte without
    // testing the length.
    if (!frame || frame->payloadLength == 0) {
        ++counts_.malformed;
        return;
    }
    const bool reliable = RelayFrame::isReliable(frame->id);
    switch (frame->id) {
        case ID_RELAY_ALL:
        case ID_RELAY_ALL_UNRELIABLE:
            if (!consume(from, frame->payload, frame->payloadLength))
                relay(from, -1, frame->payload, frame->payloadLength, reliable);
            return;
        // A message addressed to one player passes through consume as well, so naming a recipient
        // does not get a server-only kind past the checks.
        case ID_RELAY_PEER:
        case ID_RELAY_PEER_UNRELIABLE:
            if (!consume(from, frame->payload, frame->payloadLength))
                relay(from, frame->peer, frame->payload, frame->payloadLength, reliable);
            return;
        default:
            // Server and direct frames are not a client's to send here.
            ++counts_.malformed;
            return;
    }
}

// The two blocks at the top only read along; the switch on judgeClientMessage then decides the
// message's fate, even for a lobby status that was counted as malformed. The payload must hold at
// least one byte.
bool HostedServer::consume(Client& from, const uint8_t* payload, size_t length) {
    // The lobby status is relayed to the players and also read here: the
    // countdown waits for every player to be ready.
    if (payload[0] == protocol::MID_LOBBY_STATUS) {
        protocol::DecodedMessage status;
        if (protocol::decodeMessage(std::span<const uint8_t>(payload, length), status) !=
            protocol::DecodeStatus::Ok)
            ++counts_.malformed;
        else if (rooms_)
            rooms_->lobbyStatus(from.id, static_cast<uint8_t>(status.number(1)), timeMs());
        else
            lobby_.lobbyStatus(from.id, static_cast<uint8_t>(status.number(1)), timeMs());
    }
    // The room list names each room's host as his set-up does.
    if (rooms_ && payload[0] == protocol::MID_PLAYER_SETUP) {
        // A set-up that does not decode leaves the name as it was and is not counted here.
        protocol::DecodedMessage setup;
        if (protocol::decodeMessage(std::span<const uint8_t>(payload, length), setup) ==
            protocol::DecodeStatus::Ok)
            rooms_->setName(from.id, std::string(setup.text(protocol::layouts::kSetName)));
    }
    switch (protocol::judgeClientMessage(payload[0])) {
        case protocol::ClientMessage::Stop:
            ++counts_.stopped;
            drops_.print(timeMs(), "server: client %d sent kind %d, which no client may send; dropped",
                         from.id, payload[0]);
            return true;
        case protocol::ClientMessage::Relay:
            return false;
        case protocol::ClientMessage::ForServer:
            break;
    }
    // Counted before the body is examined, so a request that is ignored below still counts as
    // consumed and is not relayed.
    ++counts_.consumed;
    const int players = static_cast<int>(clients_.size());
    switch (payload[0]) {
        case protocol::MID_SERVER_PING:
            sendServerMessageTo(from.id, bytes({protocol::MID_SERVER_PING}));
            break;
        // The count goes out low byte first: 5 players give 5, 0. With at most 255 ids the high
        // byte stays 0.
        case protocol::MID_PLAYER_COUNT:
            sendServerMessageTo(from.id,
                                bytes({protocol::MID_PLAYER_COUNT, static_cast<uint8_t>(players & 0xff),
                                       static_cast<uint8_t>(players >> 8)}));
            break;
        // The request must be the kind byte and four more. The answer inserts a 1 and returns the
        // four bytes unchanged; any other length gets no answer.
        case protocol::MID_SPAWN_REQUEST:
            if (length == 5)
                sendServerMessageTo(from.id, bytes({protocol::MID_SPAWN_REQUEST, 1, payload[1], payload[2],
                                                    payload[3], payload[4]}));
            break;
        case protocol::MID_PEER_CONNECT_FAILED: {
            // [5][id]: the two could not link directly; they reach each other through the relay.
            const auto other = length == 2 ? clients_.find(payload[1]) : clients_.end();
            // Ignores a report that has the wrong length, names a client who is gone, or names the
            // sender himself.
            if (other == clients_.end() || other->first == from.id) break;
            // Players in different rooms must not be introduced, whatever a client reports.
            if (rooms_ && !rooms_->together(from.id, other->first)) break;
            sendServerMessageTo(from.id,
                                bytes({protocol::MID_PEER_JOINED, static_cast<uint8_t>(other->first), 0}));
            sendServerMessageTo(other->first,
                                bytes({protocol::MID_PEER_JOINED, static_cast<uint8_t>(from.id), 0}));
            break;
        }
        case protocol::MID_ROOM_CREATE:
        case protocol::MID_ROOM_JOIN:
        case protocol::MID_CUSTOM_ROOM_SETUP:
        case protocol::MID_ROOM_KICK:
            if (rooms_) consumeRoomRequest(from, payload, length);
            break;
        case protocol::MID_MAP_VOTE: {
            // Votes feed the quick-play lobby alone, which has no players while rooms are on from
            // the start.
            if (rooms_) break;
            protocol::DecodedMessage vote;
            if (protocol::decodeMessage(std::span<const uint8_t>(payload, length), vote) ==
                protocol::DecodeStatus::Ok)
                lobby_.mapVote(from.id, vote.number(0));
            break;
        }
        // The announced length is checked against what arrived: n = 5 needs at least 7 bytes. If
        // it does not fit, the stored e-mail stays as it was, and the rooms are given that value
        // again.
        case protocol::MID_AUTH:
            // [56][u8 n][e-mail]...: the e-mail is kept to tell the client apart, never shown.
            if (length >= 2 && static_cast<size_t>(payload[1]) + 2 <= length)
                from.email.assign(reinterpret_cast<const char*>(payload + 2), payload[1]);
            if (rooms_) rooms_->setEmail(from.id, from.email);
            break;
        default:
            break;
    }
    return true;
}

// The caller has checked that rooms_ is set. Here read means that the request could be decoded,
// not that the room accepted it, so a request refused by the rooms is not counted as malformed.
void HostedServer::consumeRoomRequest(Client& from, const uint8_t* payload, size_t length) {
    const std::span<const uint8_t> bytes(payload, length);
    const uint32_t now = timeMs();
    bool read = false;
    switch (payload[0]) {
        case protocol::MID_ROOM_CREATE:
            if (const auto request = protocol::readRoomCreate(bytes)) {
                rooms_->create(from.id, *request, now);
                read = true;
            }
            break;
        case protocol::MID_ROOM_JOIN:
            if (const auto request = protocol::readRoomJoin(bytes)) {
                rooms_->join(from.id, *request, now);
                read = true;
            }
            break;
        case protocol::MID_CUSTOM_ROOM_SETUP:
            if (const auto request = protocol::readRoomSetup(bytes)) {
                rooms_->setup(from.id, *request, now);
                read = true;
            }
            break;
        case protocol::MID_ROOM_KICK:
            if (const auto request = protocol::readRoomKick(bytes)) {
                rooms_->kick(from.id, *request, now);
                read = true;
            }
            break;
        default:
            break;
    }
    if (read) return;
    ++counts_.malformed;
    drops_.print(now, "server: client %d sent a room request of kind %d that does not read; dropped", from.id,
                 payload[0]);
}

// On the way in a peer frame names the recipient; on the way out the same byte names the sender.
// Client 3 writing to client 5 arrives as a relay-to-all frame with 3 in it, so recipients see one
// format for both.
void HostedServer::relay(const Client& from, int target, const uint8_t* payload, size_t length,
                         bool reliable) {
    // Every recipient gets the same frame: it is written once.
    writeFrame(reliable ? ID_RELAY_ALL : ID_RELAY_ALL_UNRELIABLE, from.id, payload, length);
    // Applies the same rules to one recipient and to many: never back to the sender, and in rooms
    // mode only within his room. relayed counts deliveries, so one message to all among four lobby
    // players adds 3.
    const auto relayTo = [&](const Client& client) {
        if (client.id == from.id || (rooms_ && !rooms_->together(from.id, client.id))) return;
        sendWrittenFrame(client.guid);
        ++counts_.relayed;
    };
    // A target that is not connected is dropped silently; 0 matches nobody because ids start at 1.
    if (target >= 0) {
        const auto found = clients_.find(target);
        if (found != clients_.end()) relayTo(found->second);
        return;
    }
    // Nothing called in this loop may write frame_, for instance through sendFrame, or the
    // remaining clients would get that frame instead.
    for (const Client* client : roster_) relayTo(*client);
}

void HostedServer::sendFrame(Guid to, uint8_t frame, int peerByte, const uint8_t* payload, size_t length) {
    writeFrame(frame, peerByte, payload, length);
    sendWrittenFrame(to);
}

// The payload must not point into frame_, which is cleared before the copy. A negative peerByte
// leaves the byte out, as server messages do; clearing keeps the buffer's capacity for the next
// frame.
void HostedServer::writeFrame(uint8_t frame, int peerByte, const uint8_t* payload, size_t length) {
    frame_.clear();
    frame_.push_back(frame);
    if (peerByte >= 0) frame_.push_back(static_cast<uint8_t>(peerByte));
    frame_.insert(frame_.end(), payload, payload + length);
}

void HostedServer::sendWrittenFrame(Guid to) {
    const uint8_t frame = frame_[0];
    // Delivery follows from the frame's own id. A further reliable frame kind has to be added
    // here, or it would go out as unreliable.
    const bool reliable = frame == ID_RELAY_ALL || frame == ID_SERVER_MESSAGE;
    peer_->send(frame_.data(), frame_.size(),
                reliable ? Reliability::ReliableOrdered : Reliability::UnreliableSequenced, to);
}

void HostedServer::sendServerMessage(const std::vector<uint8_t>& payload, bool reliable) {
    for (const auto& [id, client] : clients_) sendServerMessageTo(id, payload, reliable);
}

void HostedServer::sendServerMessageTo(int clientId, const std::vector<uint8_t>& payload, bool reliable) {
    const auto found = clients_.find(clientId);
    // Callers need not check first: a stopped server, an unknown id or an empty payload simply
    // sends nothing.
    if (!peer_ || found == clients_.end() || payload.empty()) return;
    sendFrame(found->second.guid, reliable ? ID_SERVER_MESSAGE : ID_SERVER_MESSAGE_UNRELIABLE, -1,
              payload.data(), payload.size());
}

void HostedServer::sendNotice(const std::string& text) {
    // The text follows the kind byte without a length or terminator, so "hello" makes 6 bytes.
    std::vector<uint8_t> payload;
    payload.reserve(1 + text.size());
    payload.push_back(protocol::MID_SERVER_NOTIFICATION);
    payload.insert(payload.end(), text.begin(), text.end());
    sendServerMessage(payload);
}

// Sends the cue alone; the lobby rule's own countdown is neither started nor changed by it.
void HostedServer::startCountdown() {
    sendServerMessage(bytes({protocol::MID_START_COUNTDOWN}));
}

void HostedServer::cancelCountdown() {
    sendServerMessage(bytes({protocol::MID_CANCEL_COUNTDOWN}));
}

void HostedServer::startGame() {
    sendServerMessage(bytes({protocol::MID_START_HOSTED_GAME}));
}

void HostedServer::offerMaps(const uint8_t (&values)[7]) {
    std::vector<uint8_t> payload;
    payload.reserve(1 + std::size(values));
    payload.push_back(protocol::MID_SERVER_MAP);
    payload.insert(payload.end(), values, values + 7);
    // The rule takes over the maps but sends nothing itself, so the offer goes out from here, with
    // the votes exactly as given.
    lobby_.offerMaps(values);
    sendServerMessage(payload);
}

// The answer comes back as a MID_AUTH message, from which consume stores the e-mail.
void HostedServer::requestAuthentication(int clientId) {
    sendServerMessageTo(clientId, bytes({protocol::MID_AUTH_REQUEST}));
}
