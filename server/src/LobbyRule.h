#pragma once
// The quick-play lobby as the game server runs it: it counts the players that
// their lobby status calls ready, starts the start countdown once every
// player of two or more is ready, cancels it when one un-readies, leaves or
// joins, and starts the match once, when the countdown has run out. It
// tallies each player's map vote into the map offer it sends (the current map,
// then three candidates with their votes); the leading candidate becomes the
// current map, and a started match brings three fresh candidates, offered to
// each player with the first lobby status from the lobby after the match.
//
// Time comes in from the caller (milliseconds of any steady clock), so tests
// run it on a clock of their own.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class LobbyRule {
  public:
    // A server message to every client (clientId < 0) or to one.
    using Send = std::function<void(int clientId, const std::vector<uint8_t>& payload)>;

    static constexpr uint32_t kCountdownMs = 10000;
    // After a start the lobby statuses still on their way are not counted.
    static constexpr uint32_t kStartGraceMs = 3000;
    static constexpr int kMapCount = 16;

    explicit LobbyRule(Send send);

    void playerJoined(int clientId, uint32_t nowMs);
    void playerLeft(int clientId, uint32_t nowMs);
    // The status letter of a client's lobby status message ('R' ready).
    void lobbyStatus(int clientId, uint8_t letter, uint32_t nowMs);
    // A map-vote message; numbers outside the map table are dropped.
    void mapVote(int clientId, int map);
    void step(uint32_t nowMs);
    // Another source announced an offer or a start (the server's commands):
    // the rule follows it.
    void offerMaps(const uint8_t (&values)[7]);
    // Off: no map offers are sent (the custom rooms' host picks the map).
    void setMapOffers(bool on) { mapOffers_ = on; }

    bool isCountingDown() const { return counting_; }
    int getReadyCount() const;
    int getCurrentMap() const { return current_; }
    int getCandidate(int index) const { return candidates_[index]; }
    int getVotes(int index) const;
    int getStartCount() const { return starts_; }

  private:
    struct Player {
        bool ready = false;
        int vote = -1;
        // Heard the offer of this round (a start begins a new round).
        bool offered = false;
    };

    void judge(uint32_t nowMs);
    void sendOffer(int clientId) const;
    void nextCandidates();
    void settleCurrent();

    Send send_;
    bool mapOffers_ = true;
    std::map<int, Player> players_;
    bool counting_ = false;
    uint32_t countdownStart_ = 0;
    bool graceRunning_ = false;
    uint32_t graceStart_ = 0;
    int starts_ = 0;
    int current_ = 0;
    int baseMap_ = 0;
    int candidates_[3] = {0, 1, 2};
};
