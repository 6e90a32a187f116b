/*
 * Creates, joins and leaves real-time rooms of the game service and passes their events and data
 * on to the game. The service's callbacks arrive on its own threads and are handed to the engine
 * thread, where room_ and the flags are updated. A room can be used for messages once its status
 * is ACTIVE, which sets roomValid_. Events and received data wait in two queues, each with its own
 * lock, until readEvents and readMessages take them. disconnect ends a search or a room and
 * remembers the room's id so that late callbacks are ignored.
 */
#include "PlatformClasses/GPGSRealtimeMultiplayerManager.h"

#include "PlatformClasses/GPGSStateManager.h"
#include "engine/EngineThread.h"
#include "platform/gpg/GameServices.h"

GPGSRealtimeMultiplayerManager* GPGSRealtimeMultiplayerManager::m_pInstance = nullptr;

namespace {

// Asked for anew at each use, because there is no manager while the game services do not exist.
// Callers must check for null.
gpg::RealTimeMultiplayerManager* rooms() {
    gpg::GameServices* services = GPGSStateManager::GetGameServices();
    return services ? &services->RealTimeMultiplayer() : nullptr;
}

}  // namespace

// The service gets this object as its listener, and queued tasks capture the bare pointer, so the
// instance must outlive both.
GPGSRealtimeMultiplayerManager* GPGSRealtimeMultiplayerManager::sharedInstance() {
    if (!m_pInstance) m_pInstance = new GPGSRealtimeMultiplayerManager();
    return m_pInstance;
}

// Resets the flags, timers and remembered ids only. It does not leave a room; disconnect does
// that.
void GPGSRealtimeMultiplayerManager::setUp() {
    roomValid_ = false;
    invitationRoom_ = false;
    searching_ = false;
    canSearch_ = true;
    connectTimer_ = refreshTimer_ = 0;
    localParticipantId_.clear();
    leftRoomId_.clear();
}

bool GPGSRealtimeMultiplayerManager::isConnecting() const {
    return room_.Valid() && room_.Status() == gpg::RealTimeRoomStatus::CONNECTING;
}

// True means only that the request went out. The room arrives later in the callback, and
// roomValid_ stays false until the room turns ACTIVE. The player numbers must not be negative,
// since they are cast to unsigned and -1 would become 4294967295.
bool GPGSRealtimeMultiplayerManager::quickMatch(int minPlayers, int maxPlayers, int variant) {
    if (!GPGSStateManager::IsAuthorized() || roomValid_) return false;
    searching_ = true;
    canSearch_ = false;
    connectTimer_ = refreshTimer_ = 0;
    const gpg::RealTimeRoomConfig config =
        gpg::RealTimeRoomConfig::Builder()
            .SetMinimumAutomatchingPlayers(static_cast<uint32_t>(minPlayers))
            .SetMaximumAutomatchingPlayers(static_cast<uint32_t>(maxPlayers))
            .SetVariant(static_cast<uint32_t>(variant))
            .Create();
    // Without a client the search stays marked until disconnect.
    gpg::RealTimeMultiplayerManager* manager = rooms();
    if (!manager) return false;
    manager->CreateRealTimeRoom(config, this, [this, minPlayers](const auto& response) {
        // The response is captured by value because the reference may not outlive the callback,
        // while the task runs later.
        eng::runOnEngineThread([this, minPlayers, response] {
            if (gpg::IsSuccess(response.status)) {
                room_ = response.room;
                showWaitingRoomAndPlayGame(minPlayers, false);
            } else {
                disconnect();
            }
        });
    });
    return true;
}

// Runs in three steps: the player picks opponents, the room is created from that choice, and
// roomJoined takes over the result. True means that the selection screen was requested, not that a
// room exists.
bool GPGSRealtimeMultiplayerManager::inviteMatch(int minPlayers, int maxPlayers, int variant) {
    if (!GPGSStateManager::IsAuthorized() || roomValid_) return false;
    searching_ = true;
    canSearch_ = false;
    connectTimer_ = refreshTimer_ = 0;
    gpg::RealTimeMultiplayerManager* manager = rooms();
    if (!manager) return false;
    manager->ShowPlayerSelectUI(static_cast<uint32_t>(minPlayers), static_cast<uint32_t>(maxPlayers), true,
                                [this, manager, minPlayers, variant](
                                    const gpg::RealTimeMultiplayerManager::PlayerSelectUIResponse& picked) {
                                    // Nothing has been created when the selection fails or is
                                    // cancelled, so it is enough to end the search; there is no
                                    // room to leave.
                                    if (!gpg::IsSuccess(picked.status)) {
                                        eng::runOnEngineThread([this] {
                                            searching_ = false;
                                            canSearch_ = true;
                                        });
                                        return;
                                    }
                                    const gpg::RealTimeRoomConfig config =
                                        gpg::RealTimeRoomConfig::Builder()
                                            .PopulateFromPlayerSelectUIResponse(picked)
                                            .SetVariant(static_cast<uint32_t>(variant))
                                            .Create();
                                    // The blocking call stays on the platform's thread; its answer goes to
                                    // the engine thread.
                                    const auto response = manager->CreateRealTimeRoomBlocking(config, this);
                                    eng::runOnEngineThread([this, response, minPlayers] {
                                        // Set before roomJoined, which calls disconnect on failure
                                        // and so clears the flag again. In the opposite order a
                                        // failed attempt would leave it set.
                                        invitationRoom_ = true;
                                        roomJoined(response, minPlayers, true);
                                    });
                                });
    return true;
}

void GPGSRealtimeMultiplayerManager::showRoomInbox() {
    gpg::RealTimeMultiplayerManager* manager = rooms();
    if (!manager) return;
    manager->ShowRoomInboxUI(
        [this, manager](const gpg::RealTimeMultiplayerManager::RoomInboxUIResponse& chosen) {
            // Closing the inbox without a choice changes nothing.
            if (!gpg::IsSuccess(chosen.status)) return;
            const auto response = manager->AcceptInvitationBlocking(chosen.invitation, this);
            // With false as the last argument a failed acceptance leaves the present state alone,
            // whereas a failed inviteMatch disconnects.
            eng::runOnEngineThread([this, response] { roomJoined(response, 1, false); });
        });
}

// The invitation itself is not used: whatever arrives, the inbox opens and the player chooses
// there.
void GPGSRealtimeMultiplayerManager::OnMultiplayerInvitation(int, const std::string&,
                                                             const gpg::MultiplayerInvitation&) {
    eng::runOnEngineThread([this] { showRoomInbox(); });
}

void GPGSRealtimeMultiplayerManager::roomJoined(
    const gpg::RealTimeMultiplayerManager::RealTimeRoomResponse& response, int minPlayers,
    bool onFailureDisconnect) {
    if (gpg::IsSuccess(response.status)) {
        room_ = response.room;
        showWaitingRoomAndPlayGame(minPlayers, false);
    } else if (onFailureDisconnect) {
        disconnect();
    }
}

// Common end of all ways into a room; room_ must already hold the new room.
void GPGSRealtimeMultiplayerManager::showWaitingRoomAndPlayGame(int minPlayers, bool showUI) {
    // The program's own player is the room's creating participant.
    const gpg::MultiplayerParticipant& creator = room_.CreatingParticipant();
    // sendMessage skips this id when it sends reliably to each participant.
    localParticipantId_ = creator.Id();
    queueEvent(GPGSEventObject::kRoomCreator, creator.Id(), creator.DisplayName());
    // Noting the creator here keeps checkShouldCloseRoom from queueing a kConnected event for the
    // same participant after the kRoomCreator event.
    participantStatus_[creator.Id()] = creator.Status();
    gpg::RealTimeMultiplayerManager* manager = rooms();
    if (!showUI || !manager) return;
    manager->ShowWaitingRoomUI(room_, static_cast<uint32_t>(minPlayers),
                               [this](const gpg::RealTimeMultiplayerManager::WaitingRoomUIResponse& waited) {
                                   // Only a failed or cancelled wait needs action; progress of the
                                   // room itself comes through the status callbacks.
                                   if (!gpg::IsSuccess(waited.status))
                                       eng::runOnEngineThread([this] { disconnect(); });
                               });
}

// Counts the others: with three participants connected the result is 2. Before the room is active
// it is 0.
int GPGSRealtimeMultiplayerManager::getRoomCount() const {
    if (!roomValid_) return 0;
    int connected = 0;
    for (const gpg::MultiplayerParticipant& p : room_.Participants())
        if (p.IsConnectedToRoom()) ++connected;
    return connected - 1;
}

// Returns a copy, empty until the room is active. This is also why checkShouldCloseRoom does
// nothing during the connecting phase.
std::vector<gpg::MultiplayerParticipant> GPGSRealtimeMultiplayerManager::getRoomParticipants() const {
    return roomValid_ ? room_.Participants() : std::vector<gpg::MultiplayerParticipant>();
}

// Can be called repeatedly and without a room; the flags are then just reset. room_ keeps its
// value, since its id is compared with leftRoomId_. events_ and data_ are not emptied, so what was
// queued before can still be read.
void GPGSRealtimeMultiplayerManager::disconnect() {
    // A room is left once, also when the program ends a match whose room has already closed.
    if (room_.Valid() && room_.Id() != leftRoomId_) {
        leaveRoom();
        // Callbacks about the room just left may still be on their way; they must not revive it.
        leftRoomId_ = room_.Id();
    }
    searching_ = false;
    canSearch_ = true;
    roomValid_ = false;
    invitationRoom_ = false;
    connectTimer_ = refreshTimer_ = 0;
    participantStatus_.clear();
}

void GPGSRealtimeMultiplayerManager::leaveRoom() {
    // No callback is passed: the outcome of leaving is not awaited, and disconnect resets its
    // state at once.
    if (gpg::RealTimeMultiplayerManager* manager = rooms()) manager->LeaveRoom(room_, nullptr);
}

// Compares the participants with participantStatus_, queues what has changed and leaves the room
// when nobody else remains.
void GPGSRealtimeMultiplayerManager::checkShouldCloseRoom() {
    int count = 0;
    int connected = 0;
    for (const gpg::MultiplayerParticipant& p : getRoomParticipants()) {
        ++count;
        const bool inRoom = p.IsConnectedToRoom();
        // An id already in the map has been announced, so repeated checks do not queue a second
        // kConnected event for it.
        if (inRoom && !participantStatus_.count(p.Id())) {
            participantStatus_[p.Id()] = p.Status();
            queueEvent(GPGSEventObject::kConnected, p.Id(), p.DisplayName());
        }
        if (!inRoom) {
            // Told again at every check while it stays away.
            participantStatus_[p.Id()] = p.Status();
            queueEvent(GPGSEventObject::kLeft, p.Id(), p.DisplayName());
        }
        if (inRoom) ++connected;
    }
    // With two participants listed and one still connected the room is left. A list of one does
    // not count as deserted, as nobody else has been there to leave. The call comes after the loop
    // because disconnect clears participantStatus_.
    if (count > 1 && connected <= 1) disconnect();
}

// Only rooms made through inviteMatch have a text here. Two of four participants connected gives
// "Connecting 2/4", the own player included.
std::string GPGSRealtimeMultiplayerManager::getStatus() const {
    const std::vector<gpg::MultiplayerParticipant>& all = room_.Participants();
    if (!invitationRoom_ || all.empty()) return "";
    int connected = 0;
    for (const gpg::MultiplayerParticipant& p : all)
        if (p.IsConnectedToRoom()) ++connected;
    return "Connecting " + std::to_string(connected) + "/" + std::to_string(all.size());
}

// Every event goes through here, so this lock and the one in readEvents are what protects events_.
void GPGSRealtimeMultiplayerManager::queueEvent(int type, const std::string& id, const std::string& name) {
    std::lock_guard<std::mutex> lock(eventLock_);
    events_.emplace_back(type, id, name);
}

// Uses the same queue as the service's callbacks, so a reader of the events cannot tell the two
// sources apart.
void GPGSRealtimeMultiplayerManager::addPlayer(const std::string& id, const std::string& name) {
    queueEvent(GPGSEventObject::kConnected, id, name);
}

void GPGSRealtimeMultiplayerManager::removePlayer(const std::string& id, const std::string& name) {
    queueEvent(GPGSEventObject::kLeft, id, name);
}

// Without an active room, or with empty data, the message is dropped silently. Unreliable messages
// go to all others in one call, reliable ones to each participant in turn.
void GPGSRealtimeMultiplayerManager::sendMessage(const void* data, int length, bool reliable) {
    gpg::RealTimeMultiplayerManager* manager = rooms();
    if (!roomValid_ || !manager || !data || length <= 0) return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const std::vector<uint8_t> message(bytes, bytes + length);
    if (!reliable) {
        manager->SendUnreliableMessageToOthers(room_, message);
        return;
    }
    // The null callback means that a failed delivery is not reported back.
    for (const gpg::MultiplayerParticipant& p : room_.Participants())
        if (p.Id() != localParticipantId_) manager->SendReliableMessage(room_, p, message, nullptr);
}

// The first participant with the id gets the message. If no one has it, nothing is sent and the
// caller is not told.
void GPGSRealtimeMultiplayerManager::sendMessageToPlayer(const void* data, int length, const std::string& id,
                                                         bool reliable) {
    gpg::RealTimeMultiplayerManager* manager = rooms();
    if (!roomValid_ || !manager || !data || length <= 0) return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const std::vector<uint8_t> message(bytes, bytes + length);
    for (const gpg::MultiplayerParticipant& p : room_.Participants()) {
        if (p.Id() != id) continue;
        if (reliable)
            manager->SendReliableMessage(room_, p, message, nullptr);
        else
            manager->SendUnreliableMessage(room_, {p}, message);
        return;
    }
}

// Swapping empties the queue while the lock is held only briefly, and each message is handed out
// once. Messages of one sender keep their order; the order between different senders is not
// recorded.
GPGSRealtimeMultiplayerManager::ReceivedData GPGSRealtimeMultiplayerManager::readMessages() {
    std::lock_guard<std::mutex> lock(dataLock_);
    ReceivedData taken;
    taken.swap(data_);
    return taken;
}

// Events come out in the order in which they were queued. The same participant may appear with
// kLeft several times, so handling it must bear repetition.
std::vector<GPGSEventObject> GPGSRealtimeMultiplayerManager::readEvents() {
    std::lock_guard<std::mutex> lock(eventLock_);
    std::vector<GPGSEventObject> taken;
    taken.swap(events_);
    return taken;
}

void GPGSRealtimeMultiplayerManager::OnRoomStatusChanged(const gpg::RealTimeRoom& room) {
    // The room is copied into the task because the reference belongs to the callback, which
    // returns before the task runs.
    eng::runOnEngineThread([this, room] { roomStatusChanged(room); });
}

void GPGSRealtimeMultiplayerManager::OnConnectedSetChanged(const gpg::RealTimeRoom& room) {
    eng::runOnEngineThread([this, room] { connectedSetChanged(room); });
}

void GPGSRealtimeMultiplayerManager::OnParticipantStatusChanged(const gpg::RealTimeRoom& room,
                                                                const gpg::MultiplayerParticipant&) {
    eng::runOnEngineThread([this, room] { connectedSetChanged(room); });
}

void GPGSRealtimeMultiplayerManager::OnP2PConnected(const gpg::RealTimeRoom& room,
                                                    const gpg::MultiplayerParticipant& participant) {
    eng::runOnEngineThread(
        [this, room, participant] { peerConnectionChanged(room, participant, GPGSEventObject::kConnected); });
}

void GPGSRealtimeMultiplayerManager::OnP2PDisconnected(const gpg::RealTimeRoom& room,
                                                       const gpg::MultiplayerParticipant& participant) {
    eng::runOnEngineThread(
        [this, room, participant] { peerConnectionChanged(room, participant, GPGSEventObject::kLeft); });
}

void GPGSRealtimeMultiplayerManager::OnDataReceived(const gpg::RealTimeRoom& room,
                                                    const gpg::MultiplayerParticipant& from,
                                                    std::vector<uint8_t> data, bool) {
    // mutable is needed for the inner move: in a const lambda the bytes would be copied instead.
    eng::runOnEngineThread(
        [this, room, from, data = std::move(data)]() mutable { dataReceived(room, from, std::move(data)); });
}

// Takes over an update only when room_ already holds a room and the update is not about the room
// last left. ACTIVE opens the room for messages; other states do not close it again, which is left
// to disconnect.
void GPGSRealtimeMultiplayerManager::roomStatusChanged(const gpg::RealTimeRoom& room) {
    if (room_.Valid() && !(room.Id() == leftRoomId_)) {
        room_ = room;
        connectTimer_ = refreshTimer_ = 0;
        if (room_.Status() == gpg::RealTimeRoomStatus::ACTIVE) {
            searching_ = false;
            roomValid_ = true;
        }
    }
    // Also runs after an ignored update and then works on the room already stored.
    checkShouldCloseRoom();
}

void GPGSRealtimeMultiplayerManager::connectedSetChanged(const gpg::RealTimeRoom& room) {
    roomStatusChanged(room);
    // roomStatusChanged may have disconnected, so roomValid_ is tested again; a room just left is
    // not checked once more.
    if (roomValid_) checkShouldCloseRoom();
}

void GPGSRealtimeMultiplayerManager::peerConnectionChanged(const gpg::RealTimeRoom& room,
                                                           const gpg::MultiplayerParticipant& participant,
                                                           int eventType) {
    roomStatusChanged(room);
    // Queued after the update, so a peer event that made the room active is still reported, while
    // one that led to disconnect is not.
    if (roomValid_) queueEvent(eventType, participant.Id(), participant.DisplayName());
}

// Data arrives often, so the full status update with its close check runs only when the refresh
// interval has passed. In between, just the stored room is replaced by the newer one.
void GPGSRealtimeMultiplayerManager::dataReceived(const gpg::RealTimeRoom& room,
                                                  const gpg::MultiplayerParticipant& from,
                                                  std::vector<uint8_t> data) {
    if (refreshTimer_ > kRefreshInterval) {
        roomStatusChanged(room);
        // roomStatusChanged resets the timer only for an update it accepts; this line covers the
        // ignored ones too.
        refreshTimer_ = 0;
    } else if (room_.Valid() && !(room.Id() == leftRoomId_)) {
        room_ = room;
    }
    // Data of a room not yet (or no longer) active is dropped.
    if (!roomValid_) return;
    std::lock_guard<std::mutex> lock(dataLock_);
    // The first message of a sender creates that sender's list.
    data_[from.Id()].push_back(std::move(data));
}
