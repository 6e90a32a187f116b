#pragma once
// The lobby's part in an online match the host opens directly: each player
// the server introduces hears this player's setup (name, skin, team, avatar)
// and weapons, so that its device shows this player's soldier as it is; and
// once a player's setup is here, the match's scores count him, and this
// player under the id the server gave him.
#include <set>
#include <string>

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
    void playerSetup(eng::Ref* object);

    std::set<std::string> scored_;
};

}  // namespace host
