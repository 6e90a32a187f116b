// The game server's quick-play lobby rule on a clock of the test's own: the
// countdown starts once every player of two or more is ready, is cancelled
// when one un-readies, leaves or a newcomer joins, starts the match once when
// it runs out, and the votes are tallied into the map offer it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyRule.h"
#include "network/protocol/GameMessageId.h"

namespace {

using protocol::MID_CANCEL_COUNTDOWN;
using protocol::MID_SERVER_MAP;
using protocol::MID_START_COUNTDOWN;
using protocol::MID_START_HOSTED_GAME;

struct Sent {
    int to;
    std::vector<uint8_t> payload;
};

class ServerLobbyRuleTest : public ::testing::Test {
  protected:
    LobbyRule rule{[this](int to, const std::vector<uint8_t>& payload) { sent.push_back({to, payload}); }};
    std::vector<Sent> sent;

    // The cue kinds sent to everybody since the last call, map offers left out.
    std::string cues() {
        std::string out;
        for (const Sent& s : sent) {
            if (s.payload.empty() || s.payload[0] == MID_SERVER_MAP) continue;
            if (!out.empty()) out += ' ';
            out += s.payload[0] == MID_START_COUNTDOWN     ? "countdown"
                   : s.payload[0] == MID_CANCEL_COUNTDOWN  ? "cancel"
                   : s.payload[0] == MID_START_HOSTED_GAME ? "start"
                                                           : "other";
        }
        sent.clear();
        return out;
    }
    std::vector<uint8_t> lastOffer() const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (!it->payload.empty() && it->payload[0] == MID_SERVER_MAP) return it->payload;
        return {};
    }
};

TEST_F(ServerLobbyRuleTest, CountdownFollowsTheReadinessOfEveryPlayer) {
    // Each step: who acts (join, leave, a letter), at what time; the cues sent after it.
    struct Step {
        char action;  // 'j' join, 'l' leave, or a status letter
        int client;
        uint32_t at;
        const char* cues;
    };
    const Step steps[] = {
        {'j', 1, 0, ""},
        {'R', 1, 100, ""},  // alone: no countdown
        {'j', 2, 200, ""},
        {'N', 2, 300, ""},
        {'R', 2, 400, "countdown"},
        {'R', 1, 500, ""},  // still ready: no second cue
        {'N', 1, 600, "cancel"},
        {'R', 1, 700, "countdown"},
        {'j', 3, 800, "cancel"},  // a newcomer is not ready yet
        {'R', 3, 900, "countdown"},
        {'l', 3, 1000, "cancel"},  // a departure starts the count over
        {'R', 1, 1100, "countdown"},
        {'S', 2, 1200, "cancel"},  // searching is not ready
        {'R', 2, 1300, "countdown"},
    };
    for (const Step& s : steps) {
        if (s.action == 'j')
            rule.playerJoined(s.client, s.at);
        else if (s.action == 'l')
            rule.playerLeft(s.client, s.at);
        else
            rule.lobbyStatus(s.client, static_cast<uint8_t>(s.action), s.at);
        EXPECT_EQ(cues(), s.cues) << s.action << " by " << s.client << " at " << s.at;
    }
    rule.step(1300 + LobbyRule::kCountdownMs - 1);
    EXPECT_EQ(cues(), "");
    rule.step(1300 + LobbyRule::kCountdownMs);
    EXPECT_EQ(cues(), "start");
    rule.step(1300 + LobbyRule::kCountdownMs + 5000);
    EXPECT_EQ(cues(), "") << "one start only";
    EXPECT_EQ(rule.getStartCount(), 1);
}

TEST_F(ServerLobbyRuleTest, StatusesStillOnTheirWayAfterTheStartDoNotStartAgain) {
    rule.playerJoined(1, 0);
    rule.playerJoined(2, 0);
    rule.lobbyStatus(1, 'R', 0);
    rule.lobbyStatus(2, 'R', 0);
    rule.step(LobbyRule::kCountdownMs);
    EXPECT_EQ(cues(), "countdown start");
    const uint32_t started = LobbyRule::kCountdownMs;
    rule.lobbyStatus(1, 'R', started + 200);
    rule.lobbyStatus(2, 'R', started + 300);
    EXPECT_EQ(cues(), "") << "late ready letters of the old lobbies";
    EXPECT_EQ(rule.getReadyCount(), 0);
    // Back in their new lobbies, both ready up again: the next round counts.
    rule.lobbyStatus(1, 'R', started + LobbyRule::kStartGraceMs + 10);
    rule.lobbyStatus(2, 'R', started + LobbyRule::kStartGraceMs + 20);
    EXPECT_EQ(cues(), "countdown");
}

TEST_F(ServerLobbyRuleTest, VotesAreTalliedIntoTheOffer) {
    rule.playerJoined(1, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].to, 1) << "a newcomer hears the offer";
    EXPECT_EQ(sent[0].payload, (std::vector<uint8_t>{MID_SERVER_MAP, 0, 0, 0, 1, 0, 2, 0}));
    rule.playerJoined(2, 0);
    rule.playerJoined(3, 0);
    sent.clear();
    // Votes in order; the offer after each: current map, then candidate and votes three times.
    struct Vote {
        int client;
        int map;
        std::vector<uint8_t> offer;  // empty: nothing sent
    };
    const Vote votes[] = {
        {1, 2, {MID_SERVER_MAP, 2, 0, 0, 1, 0, 2, 1}},
        {2, 1, {MID_SERVER_MAP, 2, 0, 0, 1, 1, 2, 1}},  // a tie keeps the current map
        {3, 2, {MID_SERVER_MAP, 2, 0, 0, 1, 1, 2, 2}},
        {3, 2, {}},   // the same vote again sends nothing
        {2, 16, {}},  // outside the map table
        {2, -1, {}},
        {9, 0, {}},  // not a player
        {2, 0, {MID_SERVER_MAP, 2, 0, 1, 1, 0, 2, 2}},
    };
    for (const Vote& v : votes) {
        rule.mapVote(v.client, v.map);
        EXPECT_EQ(lastOffer(), v.offer) << "client " << v.client << " votes " << v.map;
        sent.clear();
    }
    // A voter who leaves takes the vote along.
    rule.playerLeft(3, 0);
    EXPECT_EQ(lastOffer(), (std::vector<uint8_t>{MID_SERVER_MAP, 2, 0, 1, 1, 0, 2, 1}));
    // The match starts on the voted map; the next round brings fresh candidates without votes.
    EXPECT_EQ(rule.getCurrentMap(), 2);
    rule.lobbyStatus(1, 'R', 0);
    rule.lobbyStatus(2, 'R', 0);
    sent.clear();
    rule.step(LobbyRule::kCountdownMs);
    EXPECT_TRUE(lastOffer().empty()) << "the lobbies handing over keep the map they start on";
    sent.clear();
    // Each player's first status from the next lobby brings the next round's offer.
    rule.lobbyStatus(1, 'N', LobbyRule::kCountdownMs + LobbyRule::kStartGraceMs);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].to, 1);
    EXPECT_EQ(lastOffer(), (std::vector<uint8_t>{MID_SERVER_MAP, 3, 3, 0, 4, 0, 5, 0}));
    sent.clear();
    rule.lobbyStatus(1, 'N', LobbyRule::kCountdownMs + LobbyRule::kStartGraceMs + 1000);
    EXPECT_TRUE(sent.empty()) << "once";
}

}  // namespace
