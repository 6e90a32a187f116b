#pragma once
// A match opened directly (no lobby) between games on several devices: when
// this player first meets another, do what a lobby's start would have done
// for both at once. The match clock starts then, so games started apart end
// together; and all but the leader take a fresh spawn point by the spawn rule
// (far from the others), since without lobby slots every first spawn took
// the same point.
#include <string>

namespace eng {
class Ref;
}

namespace host {

class MatchMeeting {
  public:
    MatchMeeting();
    ~MatchMeeting();
    MatchMeeting(const MatchMeeting&) = delete;
    MatchMeeting& operator=(const MatchMeeting&) = delete;

    bool hasMet() const { return met_; }

  private:
    void peerConnected(eng::Ref* object);
    // Each frame until the met player's soldier has a place: then a point far from it.
    void separate(float dt);

    bool met_ = false;
    std::string metPeer_;
    float waited_ = 0;
};

}  // namespace host
