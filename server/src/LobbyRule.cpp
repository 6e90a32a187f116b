/*
 * Keeps each player's readiness and map vote and turns changes into messages through send_. Joins,
 * departures and statuses can start or cancel the countdown, while step ends it and opens a new
 * round. Votes are counted afresh from the players whenever they are needed, so no tally can go
 * stale.
 */
#include "LobbyRule.h"

#include <algorithm>

#include "network/protocol/GameMessageId.h"

LobbyRule::LobbyRule(Send send) : send_(std::move(send)) {}

int LobbyRule::getReadyCount() const {
    int ready = 0;
    for (const auto& [id, player] : players_) ready += player.ready ? 1 : 0;
    return ready;
}

int LobbyRule::getVotes(int index) const {
    if (index < 0 || index > 2) return 0;
    int votes = 0;
    // A vote for a map outside the three candidates is kept but counts for none of them.
    for (const auto& [id, player] : players_) votes += player.vote == candidates_[index] ? 1 : 0;
    return votes;
}

void LobbyRule::playerJoined(int clientId, uint32_t nowMs) {
    // A newcomer starts unready, so the judge call below cancels a running countdown.
    players_[clientId] = Player{};
    players_[clientId].offered = true;
    sendOffer(clientId);
    judge(nowMs);
}

void LobbyRule::playerLeft(int clientId, uint32_t nowMs) {
    if (players_.erase(clientId) == 0) return;
    // The leaver's vote is gone by now, so the current map is settled before the offer is sent.
    settleCurrent();
    sendOffer(-1);
    // A departure starts the count over: the rest start it again with their next status.
    if (counting_) {
        counting_ = false;
        send_(-1, {protocol::MID_CANCEL_COUNTDOWN});
    }
    (void)nowMs;
}

void LobbyRule::lobbyStatus(int clientId, uint8_t letter, uint32_t nowMs) {
    const auto found = players_.find(clientId);
    if (found == players_.end()) return;
    // A late 'R' from the old lobby would otherwise count for the next round. After a start at
    // 50000, a status at 52999 is dropped and one at 53000 counts.
    if (graceRunning_ && nowMs - graceStart_ < kStartGraceMs) return;
    graceRunning_ = false;
    found->second.ready = letter == 'R';
    if (!found->second.offered) {
        found->second.offered = true;
        sendOffer(clientId);
    }
    judge(nowMs);
}

void LobbyRule::mapVote(int clientId, int map) {
    const auto found = players_.find(clientId);
    if (found == players_.end() || map < 0 || map >= kMapCount) return;
    if (found->second.vote == map) return;
    found->second.vote = map;
    settleCurrent();
    sendOffer(-1);
}

void LobbyRule::offerMaps(const uint8_t (&values)[7]) {
    current_ = values[0] % kMapCount;
    // The maps sit at positions 1, 3 and 5; the vote numbers between them are not taken over.
    for (int i = 0; i < 3; ++i) candidates_[i] = values[1 + 2 * i] % kMapCount;
}

void LobbyRule::step(uint32_t nowMs) {
    if (!counting_ || nowMs - countdownStart_ < kCountdownMs) return;
    counting_ = false;
    ++starts_;
    send_(-1, {protocol::MID_START_HOSTED_GAME});
    // The players go into the match; a new countdown waits for their new lobbies.
    for (auto& [id, player] : players_) player = Player{};
    graceRunning_ = true;
    graceStart_ = nowMs;
    // Not sent now: the players' lobbies are handing over to the match on the old map.
    nextCandidates();
}

void LobbyRule::judge(uint32_t nowMs) {
    // A lone player never starts a countdown.
    const bool allReady = players_.size() >= 2 && getReadyCount() == static_cast<int>(players_.size());
    if (allReady && !counting_) {
        counting_ = true;
        countdownStart_ = nowMs;
        send_(-1, {protocol::MID_START_COUNTDOWN});
    } else if (!allReady && counting_) {
        counting_ = false;
        send_(-1, {protocol::MID_CANCEL_COUNTDOWN});
    }
}

void LobbyRule::settleCurrent() {
    // The candidate with the most votes; among equals the current map stays,
    // else the first of them; without votes the map stays.
    int bestVotes = 0;
    for (int i = 0; i < 3; ++i) bestVotes = std::max(bestVotes, getVotes(i));
    if (bestVotes == 0) return;
    // With candidates 3, 4, 5 and votes 2, 2, 0, a current map of 4 stays, while a current map of
    // 5 gives way to 3.
    int first = -1;
    for (int i = 0; i < 3; ++i) {
        if (getVotes(i) != bestVotes) continue;
        if (candidates_[i] == current_) return;
        if (first < 0) first = i;
    }
    current_ = candidates_[first];
}

void LobbyRule::nextCandidates() {
    // Moves on by three and wraps at 16: a base of 12 becomes 15 and offers 15, 0 and 1.
    baseMap_ = (baseMap_ + 3) % kMapCount;
    for (int i = 0; i < 3; ++i) candidates_[i] = (baseMap_ + i) % kMapCount;
    current_ = candidates_[0];
}

void LobbyRule::sendOffer(int clientId) const {
    if (!mapOffers_) return;
    std::vector<uint8_t> payload{protocol::MID_SERVER_MAP, static_cast<uint8_t>(current_)};
    for (int i = 0; i < 3; ++i) {
        payload.push_back(static_cast<uint8_t>(candidates_[i]));
        payload.push_back(static_cast<uint8_t>(getVotes(i)));
    }
    send_(clientId, payload);
}
