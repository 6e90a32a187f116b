#pragma once
// The process-wide keeper of the current match's scores: kills, deaths and
// flag captures per peer id, the scoreboard's players, the local score and
// suicides. It counts from the kill and capture notifications, so every mode
// gets the same counting. After an online match it books the award into the
// local leaderboards and rank achievements, or the early-quit penalty.
#include <map>
#include <string>

#include "engine/Ref.h"

// One player known to the scoreboard.
struct ScoreKeeperRow {
    std::string playerName;
    std::string peerId;
    int teamId = 0;
};

class ScoreKeeper {
  public:
    // Where the award of the current online match stands. An open cycle takes
    // one award or one penalty, whichever comes first; the results screen
    // settles it.
    enum class AwardState { Settled, Open, Booked };

    static ScoreKeeper* sharedScoreKeeper();

    // Empties the tables; score, suicides and rank change back to 0. The
    // award cycle is not touched.
    void clearScores();
    // A new row for the peer (replacing an older one), kills and deaths 0.
    void addPlayerScore(const std::string& name, const std::string& peerId, int teamId);
    // The peer's row and counts gone (a row made under an id since replaced).
    void removePlayerScore(const std::string& peerId);
    // The row and counts kept under an id move to another (the local player's
    // id once the network gives it); counts already under the new id add up.
    void changePeerId(const std::string& from, const std::string& to);
    // The name a peer's row shows, counts untouched; no row, no change.
    void renamePlayer(const std::string& peerId, const std::string& name);
    // The peer's row with this name and team, made when missing; counts untouched.
    void updatePlayer(const std::string& name, const std::string& peerId, int teamId);
    // Victim's deaths + 1 always, killer's kills + 1 only when it counts;
    // posts "ScoreChanged".
    void addKill(const std::string& killerId, const std::string& victimId, bool counts);
    void addFlagCapture(const std::string& peerId);

    int getKills(const std::string& peerId) const { return countOf(kills_, peerId); }
    int getDeaths(const std::string& peerId) const { return countOf(deaths_, peerId); }
    int getFlags(const std::string& peerId) const { return countOf(flags_, peerId); }
    int getScore() const { return score_; }
    void addScore(int points) { score_ += points; }
    const std::map<std::string, ScoreKeeperRow>& getPlayerInfo() const { return playerInfo_; }
    // The local player killed himself.
    void addSuicide() { ++suicides_; }
    int getSuicides() const { return suicides_; }
    // 1 after an award raised the player's rank.
    int getRankChange() const { return rankChange_; }

    // The stage of an online match was created.
    void openAward() { awardState_ = AwardState::Open; }
    // The results screen has shown and applied its result.
    void settleAward() { awardState_ = AwardState::Settled; }
    bool isAwardSettled() const { return awardState_ == AwardState::Settled; }
    AwardState getAwardState() const { return awardState_; }

    // Books the earned values into the local scores and the rank achievements
    // while the cycle is open. Returns whether it booked.
    bool applyAward(int experience, int kills, int deaths, int battlePoints);
    // Stores "QuitCount" = 1 while the cycle is open. Returns whether it stored.
    bool applyPenalty();

    // Observers of "PlayerScored", "PlayerDead" and the flag captures.
    void onPeerDead(eng::Ref* payload);
    void onHostDead(eng::Ref* payload);
    void onPlayerFlagCapture(eng::Ref* payload);

    // The progress in percent of the rank after `rank` at this experience
    // (single precision, as the achievement store keeps it).
    static float nextRankProgress(int experience, int rank);

  private:
    ScoreKeeper();

    static int countOf(const std::map<std::string, int>& table, const std::string& peerId);

    std::map<std::string, int> kills_;
    std::map<std::string, int> deaths_;
    std::map<std::string, int> flags_;
    std::map<std::string, ScoreKeeperRow> playerInfo_;
    int score_ = 0;
    int suicides_ = 0;
    int rankChange_ = 0;
    AwardState awardState_ = AwardState::Settled;
};
