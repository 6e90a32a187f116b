/*
 * Simulates a rooms service with one lock-guarded state and one worker thread. Calls change or
 * record that state at once on the caller's thread, then queue a callback that the worker delivers
 * later. Room events read the state and the listener when they are delivered, not when they are
 * queued, so they show later changes too. The mutex isn't recursive: post and the small readers
 * take it themselves, so they must be called without holding it.
 */
#include "platform/gpg/FakeRealTimeRooms.h"

namespace gpg {

// The thread starts inside the initializer list and uses the mutex, the queue and the flags at
// once. That works because thread_ is the last member declared, so the others are already
// constructed.
FakeRealTimeRooms::FakeRealTimeRooms(std::string localId, std::string localName)
    : localId_(std::move(localId)), localName_(std::move(localName)), thread_([this] { run(); }) {}

// Work still queued is delivered before the join returns, since the worker leaves only once its
// queue is empty. Destroying the object from one of its own callbacks would make the thread join
// itself.
FakeRealTimeRooms::~FakeRealTimeRooms() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void FakeRealTimeRooms::post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_.push_back(std::move(work));
    }
    wake_.notify_all();
}

void FakeRealTimeRooms::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        // The predicate covers wake-ups without cause and work posted before the wait began.
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        // An empty queue here means stopping was requested. Testing the queue rather than the flag
        // is what drains the remaining work first.
        if (work_.empty()) return;
        std::function<void()> work = std::move(work_.front());
        work_.pop_front();
        // The item has left the queue but isn't finished, so busy_ keeps waitUntilDelivered from
        // returning too early.
        busy_ = true;
        // Work runs unlocked because it takes the mutex itself, and a callback may call back into
        // this object.
        lock.unlock();
        work();
        lock.lock();
        busy_ = false;
        if (work_.empty()) idle_.notify_all();
    }
}

// Must not be called from a callback: busy_ stays true until that callback returns, so the wait
// would never end.
void FakeRealTimeRooms::waitUntilDelivered() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return work_.empty() && !busy_; });
}

// Needs a room to have been made, because front() on an empty list is undefined. The first entry
// is this side, put there by createLocked.
RealTimeRoom FakeRealTimeRooms::snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return RealTimeRoom("room-" + std::to_string(roomNumber_), status_, participants_, participants_.front());
}

// The listener isn't owned. The lock covers only reading the pointer, so the object must outlive
// any delivery that has already fetched it.
IRealTimeEventListener* FakeRealTimeRooms::currentListener() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return listener_;
}

// An unknown id gives a default participant rather than an error. With duplicate ids the first
// entry wins.
MultiplayerParticipant FakeRealTimeRooms::participant(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const MultiplayerParticipant& p : participants_)
        if (p.Id() == id) return p;
    return MultiplayerParticipant();
}

FakeRealTimeRooms::RealTimeRoomResponse FakeRealTimeRooms::createLocked(const RealTimeRoomConfig& config,
                                                                        IRealTimeEventListener* listener) {
    // The configuration is recorded even when creation is refused. A refusal leaves the listener,
    // room number and participants as they were.
    config_ = config;
    RealTimeRoomResponse response;
    response.status = createStatus_;
    if (!IsSuccess(createStatus_)) return response;
    listener_ = listener;
    created_ = true;
    // The number rises only on success, so the first room is "room-1" even after refused attempts.
    ++roomNumber_;
    status_ = RealTimeRoomStatus::CONNECTING;
    participants_ = {MultiplayerParticipant(localId_, localName_, ParticipantStatus::JOINED, true)};
    response.room =
        RealTimeRoom("room-" + std::to_string(roomNumber_), status_, participants_, participants_.front());
    return response;
}

void FakeRealTimeRooms::CreateRealTimeRoom(const RealTimeRoomConfig& config, IRealTimeEventListener* listener,
                                           RealTimeRoomCallback callback) {
    RealTimeRoomResponse response;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        response = createLocked(config, listener);
    }
    // The answer was fixed under the lock, so a later setCreateStatus doesn't alter it. Posting
    // waits until the lock is released, as post would otherwise deadlock.
    post([response, callback] {
        if (callback) callback(response);
    });
}

FakeRealTimeRooms::RealTimeRoomResponse FakeRealTimeRooms::CreateRealTimeRoomBlocking(
    const RealTimeRoomConfig& config, IRealTimeEventListener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    return createLocked(config, listener);
}

FakeRealTimeRooms::RealTimeRoomResponse FakeRealTimeRooms::AcceptInvitationBlocking(
    const MultiplayerInvitation& invitation, IRealTimeEventListener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    accepted_ = invitation.Id();
    // An invitation brings no configuration, so the last one recorded is used again.
    return createLocked(config_, listener);
}

// The player limits and the automatch flag are ignored: the prepared selection is returned as it
// stood at the time of the call.
void FakeRealTimeRooms::ShowPlayerSelectUI(uint32_t, uint32_t, bool,
                                           std::function<void(const PlayerSelectUIResponse&)> callback) {
    PlayerSelectUIResponse selection;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++screens_;
        selection = selection_;
    }
    post([selection, callback] {
        if (callback) callback(selection);
    });
}

void FakeRealTimeRooms::ShowWaitingRoomUI(const RealTimeRoom& room, uint32_t,
                                          std::function<void(const WaitingRoomUIResponse&)> callback) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++screens_;
    }
    // Answers at once with success and the caller's own room, whether or not enough participants
    // have joined.
    post([room, callback] {
        if (callback) callback(WaitingRoomUIResponse{MultiplayerStatus::VALID, room});
    });
}

void FakeRealTimeRooms::ShowRoomInboxUI(std::function<void(const RoomInboxUIResponse&)> callback) {
    RoomInboxUIResponse inbox;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++screens_;
        inbox = inbox_;
    }
    post([inbox, callback] {
        if (callback) callback(inbox);
    });
}

void FakeRealTimeRooms::setPlayerSelection(MultiplayerStatus status, std::vector<std::string> playerIds) {
    std::lock_guard<std::mutex> lock(mutex_);
    selection_.status = status;
    selection_.player_ids = std::move(playerIds);
}

void FakeRealTimeRooms::setInboxInvitation(MultiplayerStatus status, const std::string& invitationId) {
    std::lock_guard<std::mutex> lock(mutex_);
    inbox_.status = status;
    inbox_.invitation = MultiplayerInvitation(invitationId);
}

int FakeRealTimeRooms::screensShown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return screens_;
}

std::string FakeRealTimeRooms::lastAcceptedInvitation() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return accepted_;
}

void FakeRealTimeRooms::LeaveRoom(const RealTimeRoom&, ResponseCallback callback) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++leaves_;
        // Cleared immediately, so events still waiting in the queue find no listener and are
        // dropped. Participants and status stay until the next room is made.
        listener_ = nullptr;
    }
    post([callback] {
        if (callback) callback(MultiplayerStatus::VALID);
    });
}

void FakeRealTimeRooms::SendReliableMessage(const RealTimeRoom&, const MultiplayerParticipant& to,
                                            std::vector<uint8_t> data, ResponseCallback callback) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sent_.push_back({to.Id(), std::move(data), true});
    }
    post([callback] {
        if (callback) callback(MultiplayerStatus::VALID);
    });
}

void FakeRealTimeRooms::SendUnreliableMessage(const RealTimeRoom&,
                                              const std::vector<MultiplayerParticipant>& to,
                                              std::vector<uint8_t> data) {
    std::lock_guard<std::mutex> lock(mutex_);
    // One entry per recipient, each with its own copy of the data: two recipients give two
    // entries, and an empty list records nothing.
    for (const MultiplayerParticipant& p : to) sent_.push_back({p.Id(), data, false});
}

void FakeRealTimeRooms::SendUnreliableMessageToOthers(const RealTimeRoom&, std::vector<uint8_t> data) {
    std::lock_guard<std::mutex> lock(mutex_);
    sent_.push_back({"", std::move(data), false});
}

void FakeRealTimeRooms::setCreateStatus(MultiplayerStatus status) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays in force for every later creation until it is set again.
    createStatus_ = status;
}

void FakeRealTimeRooms::connectParticipant(const std::string& id, const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        participants_.emplace_back(id, name, ParticipantStatus::JOINED, true);
    }
    // The event reads the room on delivery. If activate follows immediately, OnP2PConnected may
    // already report an ACTIVE room.
    post([this, id] {
        const RealTimeRoom room = snapshot();
        const MultiplayerParticipant who = participant(id);
        IRealTimeEventListener* listener = currentListener();
        if (!listener) return;
        listener->OnP2PConnected(room, who);
        listener->OnConnectedSetChanged(room);
    });
}

void FakeRealTimeRooms::activate() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = RealTimeRoomStatus::ACTIVE;
    }
    post([this] {
        const RealTimeRoom room = snapshot();
        IRealTimeEventListener* listener = currentListener();
        if (listener) listener->OnRoomStatusChanged(room);
    });
}

void FakeRealTimeRooms::dropParticipant(const std::string& id) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (MultiplayerParticipant& p : participants_)
            if (p.Id() == id)
                p = MultiplayerParticipant(p.Id(), p.DisplayName(), ParticipantStatus::LEFT, false);
    }
    post([this, id] {
        const RealTimeRoom room = snapshot();
        const MultiplayerParticipant who = participant(id);
        IRealTimeEventListener* listener = currentListener();
        if (!listener) return;
        listener->OnP2PDisconnected(room, who);
        listener->OnParticipantStatusChanged(room, who);
    });
}

void FakeRealTimeRooms::receive(const std::string& fromId, std::vector<uint8_t> data, bool reliable) {
    // The lambda is mutable so that the bytes can be moved out to the listener. The sender isn't
    // required to have joined.
    post([this, fromId, data = std::move(data), reliable]() mutable {
        const RealTimeRoom room = snapshot();
        const MultiplayerParticipant who = participant(fromId);
        IRealTimeEventListener* listener = currentListener();
        if (listener) listener->OnDataReceived(room, who, std::move(data), reliable);
    });
}

std::vector<FakeRealTimeRooms::Sent> FakeRealTimeRooms::sent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

int FakeRealTimeRooms::leaveCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return leaves_;
}

RealTimeRoomConfig FakeRealTimeRooms::lastConfig() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_;
}

// Stays true after the room is left.
bool FakeRealTimeRooms::createdRoom() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return created_;
}

}  // namespace gpg
