#pragma once
// The lobby's part in an online match the host opens directly: each player
// the server introduces hears this player's setup (name, skin, team, avatar)
// and weapons, so that its device shows this player's soldier as it is.
namespace eng {
class Ref;
}

namespace host {

class PeerIntroducer {
  public:
    PeerIntroducer();
    ~PeerIntroducer();
    PeerIntroducer(const PeerIntroducer&) = delete;
    PeerIntroducer& operator=(const PeerIntroducer&) = delete;

  private:
    void peerConnected(eng::Ref* object);
};

}  // namespace host
