// Two desktop hosts on this machine join one online match through the hosted
// game server program and see each other move, shoot and die: the server and
// both kv2host programs run as the test's children over loopback UDP, each
// host playing a timed script and writing what it sees of the other player.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HostProcess.h"
#include "PeerLogReader.h"
#include "ServerProgram.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Clock;
using hosttest::environment;
using hosttest::pointers;
using hosttest::waitFor;

constexpr double kMatchSeconds = 40;
constexpr auto kRunLimit = std::chrono::seconds(240);

using hosttest::readPeerLog;
using hosttest::SeenPeer;
using hosttest::ServerProgram;

class OnlineMatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv2-online-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!::testing::Test::HasFailure()) fs::remove_all(folder_, ignored);
    }

    using Host = hosttest::HostProcess;

    // Starts one kv2host playing `script`, with a data folder of its own
    // whose stored player name is `name`.
    Host startHost(const std::string& name, int port, const std::string& script,
                   const std::string& mode = "4", double seconds = kMatchSeconds,
                   const std::vector<std::string>& extra = {}) {
        Host host;
        const fs::path folder = folder_ / name;
        fs::create_directories(folder / "data");
        std::ofstream(folder / "data" / "settings.json")
            << R"({"format":1,"values":{"PlayerName":{"string":")" << name << R"("}}})";
        std::vector<std::string> args{"--headless",
                                      "--size",
                                      "240x160",
                                      "--mode",
                                      mode,
                                      "--game-server",
                                      "127.0.0.1:" + std::to_string(port),
                                      "--seconds",
                                      std::to_string(seconds),
                                      "--real-time",
                                      "--peer-log"};
        args.insert(args.end(), extra.begin(), extra.end());
        host.play(folder, script, std::move(args));
        return host;
    }
    // Both hosts started: waits for both to end, each of them well.
    static void finishBoth(Host& first, Host& second) {
        ASSERT_GT(first.pid, 0);
        ASSERT_GT(second.pid, 0);
        const auto deadline = Clock::now() + kRunLimit;
        first.finish(deadline);
        second.finish(deadline);
        ASSERT_EQ(first.code, 0) << first.errors;
        ASSERT_EQ(second.code, 0) << second.errors;
    }

    fs::path folder_;
};

// The results line a host writes when the lobby shows a match's results,
// and the experience booked when it stopped.
struct SeenResults {
    int lines = 0;
    std::string status, winner;
    int kills = -1, experience = -1, totalExperience = -1;
    int finalExperience = -1;
};

SeenResults readResults(const std::string& output) {
    SeenResults seen;
    hosttest::forEachLogLine(output, [&](const std::string& kind, std::istringstream& in) {
        std::string w[6];
        if (kind == "totals") {
            in >> w[0] >> seen.finalExperience;
            return;
        }
        if (kind != "results") return;
        seen.lines += 1;
        int points = 0;
        in >> w[0] >> seen.status >> w[1] >> seen.kills >> w[2] >> seen.experience >> w[3] >> points >>
            w[4] >> seen.totalExperience >> w[5];
        std::getline(in, seen.winner);
        if (!seen.winner.empty() && seen.winner.front() == ' ') seen.winner.erase(0, 1);
    });
    return seen;
}

// Both soldiers stand a few steps apart on the floor both spawn on. Once
// each sees the other, each walks there and back; then the first shoots the
// second until he is dead, and the second, back after his respawn wait,
// shoots the first. The waits keep the two in step however fast each runs.
constexpr const char* kFirstScript = R"(# the first player
0 wait peer
1 place 395 1300
2 key d down
2.6 key d up
3.5 place 395 1300
5 fire-at-peer on
5.1 wait peer-dead
5.2 fire-at-peer off
)";
// The second player's opening, the same in every match: he walks there and
// back and stands until the first has shot him dead.
constexpr const char* kSecondOpening = R"(# the second player
0 wait peer
1 place 440 1300
2 key a down
2.6 key a up
3.5 place 440 1300
4 wait dead
)";
const std::string kSecondScript = std::string(kSecondOpening) + R"(4.1 wait alive
5 place 440 1300
6 place 440 1300
7 fire-at-peer on
7.1 wait peer-dead
7.2 fire-at-peer off
)";

}  // namespace

// Co-op: each player is killed twice, so the four shared lives run out.
constexpr const char* kFirstCoopScript = "0 wait peer\n2 die\n2.5 wait alive\n4 die\n";
constexpr const char* kSecondCoopScript = "0 wait peer\n4 die\n4.5 wait alive\n6 die\n";

TEST_F(OnlineMatchTest, TwoCoopHostsShareTheLeadersDronesAndTheirLives) {
    ServerProgram server;
    ASSERT_GT(server.port(), 0) << "the game server did not start";
    Host first = startHost("first", server.port(), kFirstCoopScript, "2");
    ASSERT_GT(first.pid, 0);
    // The first joins first and so leads: the second starts once it has its id.
    const auto joined = Clock::now() + std::chrono::seconds(60);
    while (hosttest::readCoopLog(hosttest::readFile(first.folder / "stdout.txt")).localId.empty() &&
           Clock::now() < joined)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Host second = startHost("second", server.port(), kSecondCoopScript, "2");
    ASSERT_NO_FATAL_FAILURE(finishBoth(first, second));

    const hosttest::SeenCoop leader = hosttest::readCoopLog(first.output),
                             follower = hosttest::readCoopLog(second.output);
    // Both counted all four deaths.
    EXPECT_EQ(leader.lastLives(), 0) << first.output;
    EXPECT_EQ(follower.lastLives(), 0) << second.output;
    // The leader's drones came into play on the follower under the same ids and moved there.
    ASSERT_FALSE(leader.drones.empty()) << first.output;
    int shared = 0;
    for (const auto& [id, path] : follower.drones) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(leader.drones.count(id)) << second.output;
        if (!leader.drones.count(id)) continue;
        ++shared;
        std::set<std::pair<int, int>> places(path.begin(), path.end());
        EXPECT_GT(places.size(), 1u);
    }
    EXPECT_GT(shared, 0) << second.output;
}

TEST_F(OnlineMatchTest, TwoHostsSeeEachOtherMoveShootAndDie) {
    ServerProgram server;
    ASSERT_GT(server.port(), 0) << "the game server did not start";
    Host first = startHost("ALPHA", server.port(), kFirstScript);
    Host second = startHost("BRAVO", server.port(), kSecondScript);
    ASSERT_NO_FATAL_FAILURE(finishBoth(first, second));

    for (const auto& [host, otherName] : {std::pair{&first, "BRAVO"}, std::pair{&second, "ALPHA"}}) {
        SCOPED_TRACE(host->folder.filename().string());
        const auto peers = readPeerLog(host->output);
        ASSERT_EQ(peers.size(), 1u) << host->output;
        const SeenPeer& other = peers.begin()->second;
        // The other player introduced himself: his name over his soldier.
        EXPECT_EQ(other.name, otherName) << host->output;
        // Walked and was put back: seen at places at least 20 units apart.
        EXPECT_GE(other.maxX - other.minX, 20) << host->output;
        EXPECT_GT(other.shots, 0u) << host->output;
        EXPECT_GE(other.deathLines, 1) << host->output;
        EXPECT_TRUE(other.seenDead) << host->output;
    }
}

// A short match played to its end on the clock: both hosts come back to the
// lobby showing the same winner, each books its award once.
constexpr double kShortMatchSeconds = 16;
constexpr double kShortRunSeconds = 34;

// The second player of the short matches only stands there to be shot.
const std::string kTargetScript = std::string(kSecondOpening) + R"(4.1 wait alive
5 place 440 1300
)";

// The two players' flag teams; empty for a deathmatch.
struct MatchTeams {
    const char* first;
    const char* second;
};

// Keeps the test list readable (no pointer dumps of the parameter).
void PrintTo(const MatchTeams& teams, std::ostream* out) {
    *out << (*teams.first ? std::string(teams.first) + " against " + teams.second : std::string("no teams"));
}

class OnlineMatchEndTest : public OnlineMatchTest, public ::testing::WithParamInterface<MatchTeams> {};

TEST_P(OnlineMatchEndTest, BothHostsShowTheResultsAndBookTheAwardOnce) {
    const auto [firstTeam, secondTeam] = GetParam();
    const bool flags = *firstTeam != '\0';
    auto options = [&](const char* team) {
        std::vector<std::string> extra{"--match-seconds",
                                       std::to_string(static_cast<int>(kShortMatchSeconds))};
        if (flags) extra.insert(extra.end(), {"--ctf", team});
        return extra;
    };
    ServerProgram server;
    ASSERT_GT(server.port(), 0) << "the game server did not start";
    Host first = startHost("ALPHA", server.port(), kFirstScript, "4", kShortRunSeconds, options(firstTeam));
    Host second =
        startHost("BRAVO", server.port(), kTargetScript, "4", kShortRunSeconds, options(secondTeam));
    ASSERT_NO_FATAL_FAILURE(finishBoth(first, second));

    const SeenResults a = readResults(first.output), b = readResults(second.output);
    for (const auto* seen : {&a, &b}) {
        SCOPED_TRACE(seen == &a ? "ALPHA" : "BRAVO");
        const std::string& output = seen == &a ? first.output : second.output;
        ASSERT_EQ(seen->lines, 1) << output;
        EXPECT_EQ(seen->status, "completed") << output;
        // A deathmatch's finishing bonus; a flag match pays for captures (none here) instead.
        if (!flags) {
            EXPECT_GT(seen->experience, 0) << output;
        }
        // Booked once: a fresh player's total is this match's award, before and after the screen.
        EXPECT_EQ(seen->totalExperience, seen->experience) << output;
        EXPECT_EQ(seen->finalExperience, seen->experience) << output;
    }
    // The first player shot the second: his kill counts on both screens.
    EXPECT_GE(a.kills, 1) << first.output;
    EXPECT_EQ(a.winner, b.winner);
    EXPECT_EQ(a.winner, flags ? "TIE GAME" : "ALPHA WINS!") << first.output;
}

INSTANTIATE_TEST_SUITE_P(DeathmatchAndCaptureTheFlag, OnlineMatchEndTest,
                         ::testing::Values(MatchTeams{"", ""}, MatchTeams{"blue", "orange"}),
                         [](const auto& info) {
                             return *info.param.first ? "CaptureTheFlag" : "Deathmatch";
                         });

// The second player is shot, then leaves the match: the first, with no
// opponent left, ends it early and shows the results with his kill; the one
// who left shows none and books nothing.
TEST_F(OnlineMatchTest, AMatchEndsWhenTheOpponentLeavesAndItsResultsAreBookedOnce) {
    const std::string kLeavingScript = std::string(kSecondOpening) + R"(6 quit
)";
    const std::vector<std::string> longMatch{"--match-seconds", "300"};
    ServerProgram server;
    ASSERT_GT(server.port(), 0) << "the game server did not start";
    Host first = startHost("ALPHA", server.port(), kFirstScript, "4", kShortRunSeconds, longMatch);
    Host second = startHost("BRAVO", server.port(), kLeavingScript, "4", 22, longMatch);
    ASSERT_NO_FATAL_FAILURE(finishBoth(first, second));

    const SeenResults stayed = readResults(first.output), left = readResults(second.output);
    ASSERT_EQ(stayed.lines, 1) << first.output;
    EXPECT_EQ(stayed.status, "ended") << first.output;
    EXPECT_GE(stayed.kills, 1) << first.output;
    // An early end earns the kills alone, booked once.
    EXPECT_EQ(stayed.experience, stayed.kills) << first.output;
    EXPECT_EQ(stayed.totalExperience, stayed.experience) << first.output;
    EXPECT_EQ(stayed.finalExperience, stayed.experience) << first.output;
    EXPECT_EQ(stayed.winner, "ALPHA WINS!") << first.output;
    EXPECT_EQ(left.lines, 0) << second.output;
    EXPECT_EQ(left.finalExperience, 0) << second.output;
}
