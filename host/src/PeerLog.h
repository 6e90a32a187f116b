#pragma once
// Machine-readable lines of what this device sees of the other players
// (--peer-log), on standard output: every half second one line per remote
// soldier and one for the local one, and a line when a remote soldier dies.
//   peer ID x X y Y hp HP dead 0|1 shots N deaths N name NAME
//   local ID x X y Y hp HP dead 0|1
//   peer ID died
//   drone ID x X y Y       each drone in play (survival and co-op)
//   lives N                the local lives left, where lives are counted
//                          (also at once on every change)
//   board | ID NAME KILLS DEATHS active|idle | ...
//                          the scoreboard's rows in its order, on every change
//   notice TEXT            a system line of the feed (idle, returned)
//   clock N at MS          the match clock's seconds left, on every change, and
//                          when (milliseconds of the wall clock)
// x and y are whole map units; shots counts the shots replayed so far.
#include <map>
#include <string>

namespace eng {
class Ref;
}

namespace host {

class PeerLog {
  public:
    static constexpr unsigned long kEveryFrames = 30;

    PeerLog();
    ~PeerLog();
    PeerLog(const PeerLog&) = delete;
    PeerLog& operator=(const PeerLog&) = delete;

    // After each frame; writes the state lines on every kEveryFrames-th.
    void frameDone(unsigned long frame);

  private:
    void peerDied(eng::Ref* object);

    std::map<std::string, int> deaths_;
    int loggedLives_ = -1;
    std::string loggedBoard_;
    int loggedClock_ = -1;
};

}  // namespace host
