/*
 * Serves a socket peer in passes. A pass of serve first removes clients whose connection is gone,
 * then drains the peer, and handlePacket sends each packet by its first byte to the client table
 * or to relaying. Relay frames pass through processMessage, which may answer or stop them; the
 * rest are rebuilt with the sender's id and sent on. A pass holds mutex_ throughout, so the
 * handlers below it take no lock and must not call anything that does. Passes come from
 * updateServer, or from the thread serveOnOwnThread starts, and need a successful startServer
 * first.
 */
#include "network/RakNetLocalServer.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <thread>

#include "engine/Log.h"
#include "network/protocol/MessageTable.h"
#include "network/transport/EnetPeer.h"
#include "network/transport/Handshake.h"
#include "network/transport/MessageIdentifier.h"
#include "network/transport/RelayFrame.h"

using transport::FrameId;
using transport::Guid;
using transport::Packet;

namespace {

// The connection's running commentary: in the log at debug level, so a player's
// terminal shows it only when asked for (KV2_LOG_LEVEL=debug).
void chatter(const char* format, ...) __attribute__((format(printf, 1, 2)));
void chatter(const char* format, ...) {
    va_list args;
    va_start(args, format);
    eng::logMessageV(eng::LogLevel::Debug, "main", format, args);
    va_end(args);
}

// Socket links the peer is made with: more than any session holds, so that a
// client beyond the player limit is told the server is full by the handshake
// instead of finding no free link at all.
constexpr unsigned kLinkSlots = 64;
// One below 255, the id an FClientEntry holds before it is given one.
constexpr uint8_t kLargestPeerId = 254;
// The first id handed out: the hosting device's own client gets it.
constexpr uint8_t kFirstPeerId = 2;
// How long the serving thread waits on the socket before looking at its queue.
constexpr uint32_t kServeWaitMs = 2;

// Server frames are [136][kind][arguments...].
constexpr uint8_t kYourPeerId = 1;
// The new client's id and a zero byte follow; addClient builds the frame.
constexpr uint8_t kPeerJoined = 2;
constexpr uint8_t kPeerLeft = 6;

// Accepts digits only, and the whole text must be used up: "60000" gives 60000, "60000x" fails
// because parsing stops before the end, and "70000" parses but is above 65535. "0" is valid. out
// is written only on success.
bool parsePort(const std::string& text, uint16_t& out) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value > 65535) return false;
    out = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

RakNetLocalServer::RakNetLocalServer(PeerFactory factory, Clock clock, Settings settings)
    : factory_(std::move(factory)), clock_(std::move(clock)), settings_(std::move(settings)) {
    // Empty factory or clock arguments get working defaults here, so the other methods call both
    // without checking them.
    if (!factory_) factory_ = [] { return std::make_unique<transport::EnetPeer>(); };
    if (!clock_) clock_ = [] { return std::time(nullptr); };
    // The finished line goes through "%s" so that a percent sign in it is not taken for a format.
    drops_.setSink([](const std::string& line) { chatter("%s", line.c_str()); });
}

// A std::thread destroyed while still joinable ends the program, so the serving thread has to be
// joined before the members go.
RakNetLocalServer::~RakNetLocalServer() {
    stopServer();
}

bool RakNetLocalServer::startServer(const std::string& port, int maxConnections,
                                    const std::string& sessionName) {
    // A restart begins from nothing: the old thread is joined and the old peer and tables are gone
    // before a new peer is made.
    stopServer();
    portText_ = port;
    uint16_t portNumber = 0;
    const unsigned connections = static_cast<unsigned>(std::max(maxConnections, 0));
    peer_ = factory_();
    // The factory may return null, so peer_ is tested before anything is called on it.
    bool started = peer_ && parsePort(port, portNumber);
    if (started) {
        peer_->setIncomingPassword(settings_.password);
        peer_->setTimeoutTime(settings_.timeoutMs);
        transport::Peer::setInetReachable(false);
        // With maxConnections 8 the peer still gets 64 links; with 100 it gets 100. The player
        // limit itself is set separately below, once startup has succeeded.
        started = peer_->startup(std::max(connections, kLinkSlots), portNumber);
    }
    chatter("Starting the server with max connections:%d", maxConnections);
    if (!started) {
        eng::logMessage(eng::LogLevel::Error, "main", "the local relay server failed to start");
        if (peer_) peer_->shutdown(0);
        peer_.reset();
        return false;
    }
    peer_->setMaximumIncomingConnections(connections);
    // A discovery answer is no larger than the ping it answers: a longer
    // name is cut, keeping its terminating zero.
    const size_t nameLength = std::min(sessionName.size(), transport::Handshake::kMaxOfflineResponse - 1);
    std::vector<uint8_t> response(sessionName.begin(), sessionName.begin() + nameLength);
    response.push_back(0);
    peer_->setOfflinePingResponse(response);
    boundPort_ = peer_->getBoundPort();
    chatter("Server started, waiting for connections.");
    return true;
}

// Safe to repeat: without a thread or a peer it only empties the queue. It must not run on the
// serving thread, which would then be joining itself. The thread is joined first because its loop
// uses peer_ without checking it again before the wait.
void RakNetLocalServer::stopServer() {
    if (serving_.joinable()) {
        stopping_ = true;
        serving_.join();
        // Lowered again, or a thread started later would leave its loop at once.
        stopping_ = false;
    }
    // Calls that were still waiting are discarded, not run, so they cannot act on the peer of a
    // later start.
    queued_.clear();
    if (!peer_) return;
    peer_->shutdown(500);
    peer_.reset();
    boundPort_ = 0;
    // The serving thread is gone by now, but getClients and getSpawnRequests may still be called
    // from other threads.
    std::lock_guard lock(mutex_);
    clients_.clear();
    roster_.clear();
    spawnRequests_.clear();
}

// Does nothing before a successful startServer or when the thread already runs. One turn of the
// loop runs the queued calls, serves a pass and then waits on the socket, so a stop request is
// noticed at the next turn.
void RakNetLocalServer::serveOnOwnThread() {
    if (!peer_ || serving_.joinable()) return;
    serving_ = std::thread([this] {
        while (!stopping_) {
            std::vector<std::function<void()>> calls;
            {
                std::lock_guard lock(mutex_);
                // Swapping empties the queue in one short locked step; calls added from here on
                // wait for the next turn.
                calls.swap(queued_);
            }
            // Run without mutex_ held: the call disconnectPeer queues locks it itself, and a
            // std::mutex cannot be locked twice by one thread.
            for (auto& call : calls) call();
            serve();
            // The wait lies outside serve and its lock, which leaves other threads time to read
            // the tables.
            peer_->waitForTraffic(kServeWaitMs);
        }
    });
}

// Without a serving thread the call runs at once on the caller's thread; with one it is queued and
// runs later, in the order given. Callers therefore cannot count on the effect having happened on
// return, and must not hold mutex_.
void RakNetLocalServer::runOnServingThread(std::function<void()> call) {
    if (!serving_.joinable()) {
        call();
        return;
    }
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(call));
}

// Blocks while serve is in a pass. The copy stays valid for the caller while clients come and go
// afterwards.
std::map<Guid, RakNetLocalServer::FClientEntry> RakNetLocalServer::getClients() const {
    std::lock_guard lock(mutex_);
    return clients_;
}

std::deque<RakNetLocalServer::SpawnRequestData> RakNetLocalServer::getSpawnRequests() const {
    std::lock_guard lock(mutex_);
    return spawnRequests_;
}

void RakNetLocalServer::setMaxConnections(int maxConnections) {
    // A negative limit becomes 0; cast directly to unsigned it would turn into a huge one.
    const unsigned count = static_cast<unsigned>(std::max(maxConnections, 0));
    runOnServingThread([this, count] {
        if (peer_) peer_->setMaximumIncomingConnections(count);
    });
}

void RakNetLocalServer::updateServer(float) {
    // Keeps the frame loop from draining the same peer as the serving thread.
    if (serving_.joinable()) return;
    serve();
}

// One pass: sweep, then receive until nothing is waiting. The lock covers the whole pass, so
// readers see the tables before or after it, not halfway through.
void RakNetLocalServer::serve() {
    if (!peer_) return;
    std::lock_guard lock(mutex_);
    sweepConnections();
    while (peer_) {
        std::optional<Packet> packet = peer_->receive();
        if (!packet) break;
        handlePacket(*packet);
        std::this_thread::yield();
    }
}

void RakNetLocalServer::sweepConnections() {
    // Collected as copies first, because removeClient erases from clients_ and would invalidate
    // the iterator of a loop still walking it.
    std::vector<FClientEntry> gone;
    for (const auto& [guid, client] : clients_)
        if (!peer_->isConnected(guid)) gone.push_back(client);
    for (const FClientEntry& client : gone) {
        chatter("Trying to remove client %d with bad connection state %d", client.id, 0);
        removeClient(client.guid, true);
    }
}

void RakNetLocalServer::handlePacket(const Packet& packet) {
    // The first byte is read next, so an empty packet has to leave here.
    if (packet.data.empty()) return;
    const uint8_t identifier = packet.data[0];
    switch (identifier) {
        case transport::ID_CONNECTION_REQUEST_ACCEPTED:
            chatter("Local Server: Our connection request has been accepted.");
            return;
        case transport::ID_NEW_INCOMING_CONNECTION:
            addClient(packet.guid);
            chatter("--Their internal id is: %s", packet.address.toString().c_str());
            chatter("--Their external id is: %s", packet.address.toString().c_str());
            return;
        case transport::ID_NO_FREE_INCOMING_CONNECTIONS:
            chatter("Local Server: The server is full.");
            return;
        case transport::ID_DISCONNECTION_NOTIFICATION:
            chatter("Local Server: A client has disconnected.");
            removeClient(packet.guid, false);
            return;
        case transport::ID_CONNECTION_LOST:
            chatter("Local Server: A client lost the connection.");
            removeClient(packet.guid, true);
            return;
        case transport::ID_RELAY_ALL:
        case transport::ID_RELAY_ALL_UNRELIABLE:
            sendClientMessage(packet);
            return;
        case transport::ID_RELAY_PEER:
        case transport::ID_RELAY_PEER_UNRELIABLE:
            sendClientPeerMessage(packet);
            return;
        default:
            drops_.print(transport::timeMs(), "Local Server: Unknown message id: %d", identifier);
            return;
    }
}

// Starts from 1 so that an empty table makes nextPeerId hand out 2, the first id.
int RakNetLocalServer::getMaxPeerID() const {
    int largest = 1;
    for (const auto& [guid, client] : clients_) largest = std::max<int>(largest, client.id);
    return largest;
}

// Ids 2, 3 and 5 in use give 6: the gap at 4 is left alone, so an id is not reused soon after its
// owner left. Once 254 is in use the gaps are searched from 2 upwards, and the same table plus 254
// gives 4.
uint8_t RakNetLocalServer::nextPeerId() const {
    const int next = getMaxPeerID() + 1;
    if (next <= kLargestPeerId) return static_cast<uint8_t>(next);
    // The largest id is taken (a client that rejoined again and again keeps
    // it): the ids of those who left are given out again.
    std::vector<bool> taken(kLargestPeerId + 1, false);
    for (const auto& [guid, client] : clients_) taken[client.id] = true;
    for (int id = kFirstPeerId; id <= kLargestPeerId; ++id)
        if (!taken[id]) return static_cast<uint8_t>(id);
    return 0;
}

// Registers a connection once; a repeated report for a known GUID changes nothing. The newcomer
// learns its own id, and the others hear of it in a separate frame that leaves the newcomer out.
void RakNetLocalServer::addClient(Guid guid) {
    if (clients_.count(guid)) return;
    const uint8_t id = nextPeerId();
    if (id == 0) {
        // Ids are single bytes and 255 means unassigned: nobody more fits.
        chatter("Local Server: no peer id left for a new client.");
        if (peer_) peer_->closeConnection(guid, true);
        return;
    }
    FClientEntry entry;
    entry.guid = guid;
    entry.id = id;
    clients_[guid] = entry;
    // Comes after the table change and before the broadcast, which walks roster_ and not clients_.
    listRoster();
    const uint8_t yours[] = {transport::ID_SERVER_MESSAGE, kYourPeerId, entry.id};
    sendToClient(yours, sizeof yours, guid);
    const uint8_t joined[] = {transport::ID_SERVER_MESSAGE, kPeerJoined, entry.id, 0};
    broadcast(joined, sizeof joined, guid);
}

// A lost and a closed connection are handled alike. An unknown GUID is ignored, so when both the
// sweep and a packet report the same client, its leaving is announced once.
void RakNetLocalServer::removeClient(Guid guid, bool) {
    const auto found = clients_.find(guid);
    if (found == clients_.end()) return;
    // Copied out because erasing the entry ends the life of what found points to.
    const uint8_t id = found->second.id;
    clients_.erase(found);
    listRoster();
    const uint8_t left[] = {transport::ID_SERVER_MESSAGE, kPeerLeft, id};
    broadcast(left, sizeof left);
    chatter("Client left, %d remain.", static_cast<int>(clients_.size()));
}

// The pointer leads into clients_ and holds only until that entry is erased; null means the GUID
// is not registered.
const RakNetLocalServer::FClientEntry* RakNetLocalServer::clientOf(Guid guid) const {
    const auto found = clients_.find(guid);
    return found == clients_.end() ? nullptr : &found->second;
}

void RakNetLocalServer::sendClientMessage(const Packet& packet) {
    const FClientEntry* sender = clientOf(packet.guid);
    if (!sender) {
        drops_.print(transport::timeMs(), "Client not found:%s", packet.guid.toString().c_str());
        return;
    }
    // The frame rules of every server: a kind after the header, and no more
    // than a frame buffer holds.
    if (!transport::RelayFrame::parse(packet.data.data(), packet.data.size(),
                                      transport::RelayFrame::Reader::Server)) {
        drops_.print(transport::timeMs(), "Got bad data or client did not exist, len: %d",
                     static_cast<int>(packet.data.size()));
        return;
    }
    const FClientEntry from = *sender;
    // True means the frame was answered or stopped here and must not reach the others.
    if (processMessage(packet, from, false)) return;
    std::vector<uint8_t> out;
    out.reserve(packet.data.size() + 1);
    out.push_back(packet.data[0] == transport::ID_RELAY_ALL_UNRELIABLE ? transport::ID_RELAY_ALL_UNRELIABLE
                                                                       : transport::ID_RELAY_ALL);
    // The sender's id goes in after the header: [header][kind][arguments] from client 3 leaves as
    // [header][3][kind][arguments], one byte longer. The id comes from the table, not from the
    // frame, so a client cannot choose it.
    out.push_back(from.id);
    out.insert(out.end(), packet.data.begin() + 1, packet.data.end());
    broadcast(out.data(), out.size(), from.guid);
}

// Passes a frame to the one client it names. [peer header][5][kind][arguments] from client 3
// reaches client 5 as [all header][3][kind][arguments]: the sender's id takes the place of the
// target's, and the length stays the same.
void RakNetLocalServer::sendClientPeerMessage(const Packet& packet) {
    const FClientEntry* sender = clientOf(packet.guid);
    // A frame to one client needs its target byte and a kind after it.
    if (!sender || !transport::RelayFrame::parse(packet.data.data(), packet.data.size(),
                                                 transport::RelayFrame::Reader::Server)) {
        drops_.print(transport::timeMs(), "Got bad data or client did not exist from peer message, len: %d",
                     static_cast<int>(packet.data.size()));
        return;
    }
    const FClientEntry from = *sender;
    if (processMessage(packet, from, true)) {
        drops_.print(transport::timeMs(), "Server intercepted peer message: %d", packet.data[2]);
        return;
    }
    const uint8_t target = packet.data[1];
    const FClientEntry* to = nullptr;
    // The table is keyed by GUID, so finding an id takes a walk. An id nobody holds drops the
    // frame without a word to the sender.
    for (const auto& [guid, client] : clients_)
        if (client.id == target) to = &client;
    if (!to) return;
    std::vector<uint8_t> out;
    out.reserve(packet.data.size());
    // The receiver gets the same header as for a frame sent to everyone; only the reliable or
    // unreliable choice survives.
    out.push_back(packet.data[0] == transport::ID_RELAY_PEER_UNRELIABLE ? transport::ID_RELAY_ALL_UNRELIABLE
                                                                        : transport::ID_RELAY_ALL);
    out.push_back(from.id);
    out.insert(out.end(), packet.data.begin() + 2, packet.data.end());
    sendToClient(out.data(), out.size(), to->guid);
}

// Returns true when the frame ends here, false when the caller should relay it. The kind sits at
// byte 1, or at byte 2 in a peer frame, where the target comes first.
bool RakNetLocalServer::processMessage(const Packet& packet, const FClientEntry& sender, bool peerFrame) {
    const size_t kindAt = peerFrame ? 2 : 1;
    const uint8_t kind = packet.data[kindAt];
    const uint8_t* arguments = packet.data.data() + kindAt + 1;
    // Relies on the callers having run RelayFrame::parse: in a frame without its kind byte this
    // unsigned subtraction would wrap.
    const size_t argumentLength = packet.data.size() - kindAt - 1;
    switch (kind) {
        case kPeerConnectFailed:
            drops_.print(transport::timeMs(), "Peer %d failed to connect to %d :(", sender.id,
                         argumentLength > 0 ? arguments[0] : -1);
            // Only logged here; the report itself still goes on to its receivers.
            return false;
        case kServerPing: {
            const uint8_t answer[] = {transport::ID_SERVER_MESSAGE, kServerPing};
            sendToClient(answer, sizeof answer, sender.guid);
            return true;
        }
        case kPlayerCount: {
            // The count is written twice, low byte first: as 16 bits and then as 32 bits. Three
            // clients give 3, 0, 3, 0, 0, 0 after the kind.
            const uint32_t n = static_cast<uint32_t>(clients_.size());
            const uint8_t answer[] = {transport::ID_SERVER_MESSAGE,  kPlayerCount,
                                      static_cast<uint8_t>(n),       static_cast<uint8_t>(n >> 8),
                                      static_cast<uint8_t>(n),       static_cast<uint8_t>(n >> 8),
                                      static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
            sendToClient(answer, sizeof answer, sender.guid);
            return true;
        }
        case kSpawnRequest:
            processPlayerSpawnRequest(arguments, sender, argumentLength);
            return true;
        default:
            break;
    }
    // Kinds only a server writes would reach the others as if this client
    // were the server's voice, and kinds nobody knows reach nobody: the same
    // rule as on hosted servers. What is meant for a server and not answered
    // here is passed on, as the players of a local game expect.
    if (protocol::judgeClientMessage(kind) == protocol::ClientMessage::Stop) {
        drops_.print(transport::timeMs(),
                     "Local Server: client %d sent kind %d, which no client may send; dropped", sender.id,
                     kind);
        return true;
    }
    return false;
}

void RakNetLocalServer::processPlayerSpawnRequest(const uint8_t* arguments, const FClientEntry& sender,
                                                  size_t length) {
    if (length < 4) {
        drops_.print(transport::timeMs(), "Local Server: spawn request of %d bytes from %d dropped",
                     static_cast<int>(length), sender.id);
        return;
    }
    // Low byte first and signed: bytes 44, 1 give 300, and 255, 255 give -1. The cast to int16_t
    // is what brings the sign back.
    const int x = static_cast<int16_t>(arguments[0] | (arguments[1] << 8));
    const int y = static_cast<int16_t>(arguments[2] | (arguments[3] << 8));
    const std::time_t now = clock_();
    // New records go in at the front, so the oldest are at the back and trimming can stop at the
    // first one still fresh. A point recorded at second 100 is still held at 105 and goes at 106.
    while (!spawnRequests_.empty() && spawnRequests_.back().time + kSpawnMemorySeconds < now)
        spawnRequests_.pop_back();
    for (const SpawnRequestData& record : spawnRequests_) {
        if (record.x == x && record.y == y) {
            // Only the asker is told. The refused request is not recorded, so asking again does
            // not prolong the wait.
            const uint8_t refused[] = {transport::ID_SERVER_MESSAGE, kSpawnRequest, 0};
            sendToClient(refused, sizeof refused, sender.guid);
            return;
        }
    }
    // Silence grants the point.
    spawnRequests_.push_front(SpawnRequestData{x, y, now});
}

// Takes the id as decimal text; text with anything else in it is ignored. The table entry is not
// removed here: that follows when a pass finds the connection gone or receives its end as a
// packet.
void RakNetLocalServer::disconnectPeer(const std::string& peerId) {
    if (!peer_) return;
    int id = -1;
    const auto result = std::from_chars(peerId.data(), peerId.data() + peerId.size(), id);
    if (peerId.empty() || result.ec != std::errc() || result.ptr != peerId.data() + peerId.size()) return;
    runOnServingThread([this, id] {
        std::lock_guard lock(mutex_);
        for (const auto& [guid, client] : clients_) {
            if (client.id == id) {
                if (peer_) peer_->closeConnection(guid, true);
                return;
            }
        }
    });
}

// Reads the first byte, so the senders below turn away empty frames before calling it. The header
// alone decides: the three unreliable identifiers go sequenced, everything else reliable and
// ordered.
transport::Reliability RakNetLocalServer::GetReliability(const uint8_t* bytes) {
    const uint8_t first = bytes[0];
    const bool unreliable = first == transport::ID_RELAY_ALL_UNRELIABLE ||
                            first == transport::ID_RELAY_PEER_UNRELIABLE ||
                            first == transport::ID_SERVER_MESSAGE_UNRELIABLE;
    return unreliable ? transport::Reliability::UnreliableSequenced : transport::Reliability::ReliableOrdered;
}

void RakNetLocalServer::sendToClient(const uint8_t* bytes, size_t length, Guid target) {
    if (!peer_ || length == 0) return;
    peer_->send(bytes, length, GetReliability(bytes), target);
}

void RakNetLocalServer::broadcast(const uint8_t* bytes, size_t length) {
    // No client's GUID is unassigned.
    broadcast(bytes, length, Guid{});
}

void RakNetLocalServer::broadcast(const uint8_t* bytes, size_t length, Guid except) {
    if (!peer_ || length == 0) return;
    const transport::Reliability reliability = GetReliability(bytes);
    // A GUID missing from roster_ gets nothing, which is why addClient and removeClient rebuild
    // the list before they announce.
    for (const Guid guid : roster_)
        if (!(guid == except)) peer_->send(bytes, length, reliability, guid);
}

void RakNetLocalServer::listRoster() {
    roster_.clear();
    for (const auto& [guid, client] : clients_) roster_.push_back(guid);
}
