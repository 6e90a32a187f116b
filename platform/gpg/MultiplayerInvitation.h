#pragma once
// An invitation to a room, as the room inbox hands it over: a plain value.
#include <string>

namespace gpg {

class MultiplayerInvitation {
  public:
    MultiplayerInvitation() = default;
    explicit MultiplayerInvitation(std::string id) : id_(std::move(id)), valid_(true) {}

    bool Valid() const { return valid_; }
    const std::string& Id() const { return id_; }

  private:
    std::string id_;
    bool valid_ = false;
};

}  // namespace gpg
