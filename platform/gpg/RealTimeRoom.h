#pragma once
// A room's state as the SDK hands it over: a plain value copied at every
// callback. A default room is invalid.
#include <string>
#include <vector>

#include "platform/gpg/MultiplayerParticipant.h"

namespace gpg {

class RealTimeRoom {
  public:
    RealTimeRoom() = default;
    RealTimeRoom(std::string id, RealTimeRoomStatus status, std::vector<MultiplayerParticipant> participants,
                 MultiplayerParticipant creating)
        : id_(std::move(id)),
          status_(status),
          participants_(std::move(participants)),
          creating_(std::move(creating)),
          valid_(true) {}

    bool Valid() const { return valid_; }
    const std::string& Id() const { return id_; }
    RealTimeRoomStatus Status() const { return status_; }
    const std::vector<MultiplayerParticipant>& Participants() const { return participants_; }
    const MultiplayerParticipant& CreatingParticipant() const { return creating_; }

  private:
    std::string id_;
    RealTimeRoomStatus status_ = RealTimeRoomStatus::DELETED;
    std::vector<MultiplayerParticipant> participants_;
    MultiplayerParticipant creating_;
    bool valid_ = false;
};

}  // namespace gpg
