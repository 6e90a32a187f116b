#include "platform/gpg/FakeRealTimeRooms.h"

namespace gpg {

FakeRealTimeRooms::FakeRealTimeRooms(std::string localId, std::string localName)
    : localId_(std::move(localId)), localName_(std::move(localName)), thread_([this] { run(); }) {}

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
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (work_.empty()) return;
        std::function<void()> work = std::move(work_.front());
        work_.pop_front();
        busy_ = true;
        lock.unlock();
        work();
        lock.lock();
        busy_ = false;
        if (work_.empty()) idle_.notify_all();
    }
}

void FakeRealTimeRooms::waitUntilDelivered() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return work_.empty() && !busy_; });
}

RealTimeRoom FakeRealTimeRooms::snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return RealTimeRoom("room-" + std::to_string(roomNumber_), status_, participants_, participants_.front());
}

IRealTimeEventListener* FakeRealTimeRooms::currentListener() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return listener_;
}

MultiplayerParticipant FakeRealTimeRooms::participant(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const MultiplayerParticipant& p : participants_)
        if (p.Id() == id) return p;
    return MultiplayerParticipant();
}

void FakeRealTimeRooms::CreateRealTimeRoom(const RealTimeRoomConfig& config, IRealTimeEventListener* listener,
                                           RealTimeRoomCallback callback) {
    MultiplayerStatus status;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        config_ = config;
        status = createStatus_;
        if (IsSuccess(status)) {
            listener_ = listener;
            created_ = true;
            ++roomNumber_;
            status_ = RealTimeRoomStatus::CONNECTING;
            participants_ = {MultiplayerParticipant(localId_, localName_, ParticipantStatus::JOINED, true)};
        }
    }
    post([this, status, callback] {
        RealTimeRoomResponse response;
        response.status = status;
        if (IsSuccess(status)) response.room = snapshot();
        if (callback) callback(response);
    });
}

void FakeRealTimeRooms::LeaveRoom(const RealTimeRoom&, ResponseCallback callback) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++leaves_;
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
    for (const MultiplayerParticipant& p : to) sent_.push_back({p.Id(), data, false});
}

void FakeRealTimeRooms::SendUnreliableMessageToOthers(const RealTimeRoom&, std::vector<uint8_t> data) {
    std::lock_guard<std::mutex> lock(mutex_);
    sent_.push_back({"", std::move(data), false});
}

void FakeRealTimeRooms::setCreateStatus(MultiplayerStatus status) {
    std::lock_guard<std::mutex> lock(mutex_);
    createStatus_ = status;
}

void FakeRealTimeRooms::connectParticipant(const std::string& id, const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        participants_.emplace_back(id, name, ParticipantStatus::JOINED, true);
    }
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

bool FakeRealTimeRooms::createdRoom() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return created_;
}

}  // namespace gpg
