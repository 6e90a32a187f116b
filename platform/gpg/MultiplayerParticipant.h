/*
 * Holds what is known of one participant, fixed at construction, with a flag that tells a filled
 * value from an empty one.
 */
#pragma once
// One participant of a room as the SDK reports it: a plain value.
#include <string>

#include "platform/gpg/Types.h"

namespace gpg {

class MultiplayerParticipant {
  public:
    MultiplayerParticipant() = default;
    MultiplayerParticipant(std::string id, std::string displayName, ParticipantStatus status, bool connected)
        : id_(std::move(id)),
          displayName_(std::move(displayName)),
          status_(status),
          connected_(connected),
          valid_(true) {}

    bool Valid() const { return valid_; }
    const std::string& Id() const { return id_; }
    const std::string& DisplayName() const { return displayName_; }
    ParticipantStatus Status() const { return status_; }
    bool IsConnectedToRoom() const { return connected_; }

  private:
    std::string id_;
    std::string displayName_;
    // A default participant reads as INVITED too, so test Valid() before trusting the status.
    ParticipantStatus status_ = ParticipantStatus::INVITED;
    bool connected_ = false;
    // Set by the four-argument constructor alone, whatever the id holds.
    bool valid_ = false;
};

}  // namespace gpg
