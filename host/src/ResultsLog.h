#pragma once
// Machine-readable lines of the results screen (with --peer-log), on
// standard output: one line each time the lobby comes up showing the results
// of the online match just left, one line each time a lobby first holds
// another player, and the player's totals when the run ends.
//   lobby players N map NAME
//   match map NAME          (each time a match begins)
//   results status quit|ended|completed kills K exp E bp B total-exp T winner TEXT
//   totals exp T bp P
// K, E and B are what the screen shows for the match, T the experience booked
// so far; TEXT (the rest of the line) is the winner line, "-" when empty.
#include "engine/Ref.h"

namespace host {

class ResultsLog {
  public:
    ResultsLog() = default;
    ~ResultsLog();
    ResultsLog(const ResultsLog&) = delete;
    ResultsLog& operator=(const ResultsLog&) = delete;

    // After each frame: writes the results line once per lobby showing them.
    void frameDone();

  private:
    eng::RefPtr<eng::Ref> logged_;  // the lobby last logged
    eng::RefPtr<eng::Ref> met_;     // the lobby last seen with other players
    eng::RefPtr<eng::Ref> match_;   // the match last logged
};

}  // namespace host
