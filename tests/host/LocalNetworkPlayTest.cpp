// Three kv2host programs on this machine in one local-network match: one
// hosts, another finds the game by the discovery search on loopback and joins
// it through the host's relay server, and a third watches as a spectator.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HostProcess.h"
#include "PeerLogReader.h"

namespace {

namespace fs = std::filesystem;

// One running kv2host with stored settings of its own.
struct LanHost : hosttest::HostProcess {
    bool spawn(const fs::path& where, std::vector<std::string> args) {
        fs::create_directories(where / "data");
        return start(where, std::move(args), {"KV2_DATA_DIR=" + (where / "data").string()});
    }
    // The places of a soldier in the peer log: "kv2host: <who> <id> x X y Y".
    std::vector<std::pair<long, long>> placesIn(const std::string& who, const std::string& id) const {
        std::vector<std::pair<long, long>> places;
        const std::string mark = "kv2host: " + who + " " + id + " x ";
        for (size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
            char* rest = nullptr;
            const long x = std::strtol(output.c_str() + at + mark.size(), &rest, 10);
            if (std::strncmp(rest, " y ", 3) != 0) continue;
            places.emplace_back(x, std::strtol(rest + 3, nullptr, 10));
        }
        return places;
    }
};

class LocalNetworkPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = hosttest::scratchFolder("/tmp/kv2-lan-play-XXXXXX");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        for (LanHost* p : {&host_, &guest_, &watcher_})
            if (p->pid > 0) {
                kill(p->pid, SIGKILL);
                p->wait();
            }
        // A failed run's logs stay for a look.
        std::error_code ignored;
        if (!::testing::Test::HasFailure()) fs::remove_all(folder_, ignored);
    }
    std::vector<std::string> lanArgs(const char* role, int port, const char* seconds,
                                     const char* script = nullptr) const {
        std::vector<std::string> args{"--headless",
                                      "--real-time",
                                      "--peer-log",
                                      "--mode",
                                      "3",
                                      "--seconds",
                                      seconds,
                                      "--lan",
                                      role,
                                      "--lan-broadcast",
                                      "127.0.0.1",
                                      "--lan-port",
                                      std::to_string(port),
                                      "--frames-out",
                                      (folder_ / role / "frames").string()};
        if (script) {
            const fs::path file = folder_ / (std::string(role) + "-script.txt");
            std::ofstream(file) << script;
            args.insert(args.end(), {"--script", file.string()});
        }
        return args;
    }
    fs::path folder_;
    LanHost host_, guest_, watcher_;
};

TEST_F(LocalNetworkPlayTest, TwoHostsPlayOneMatchThroughTheRelayAndAThirdWatches) {
    const int port = hosttest::freePortRange();
    ASSERT_NE(port, 0) << "no eleven free UDP ports in a row above 63000";
    ASSERT_TRUE(host_.spawn(folder_ / "host", lanArgs("host", port, "26")));
    // The host has its game up before the others look; the guest is in before the spectator.
    ASSERT_TRUE(host_.waitToSay("kv2host: hosting the local-network game", std::chrono::seconds(30)));
    ASSERT_TRUE(guest_.spawn(folder_ / "join", lanArgs("join", port, "12")));
    ASSERT_TRUE(guest_.waitToSay("joined the local-network game (I am player 3)", std::chrono::seconds(30)));
    ASSERT_TRUE(watcher_.spawn(folder_ / "watch", lanArgs("watch", port, "6")));
    watcher_.wait();
    guest_.wait();
    host_.wait();
    EXPECT_EQ(host_.code, 0) << host_.errors;
    EXPECT_EQ(guest_.code, 0) << guest_.errors;
    EXPECT_EQ(watcher_.code, 0) << watcher_.errors;

    const std::string at = "127.0.0.1|" + std::to_string(port);
    EXPECT_TRUE(host_.says("kv2host: hosting the local-network game \"kv2host game\"")) << host_.errors;
    EXPECT_TRUE(guest_.says("kv2host: found the local-network game \"kv2host game\" at " + at + "; joining"))
        << guest_.errors;
    // The relay numbers from 2: the hosting game is 2, the one that joined 3, the spectator 4.
    EXPECT_TRUE(host_.says("kv2host: player 3 joined the local-network game (I am player 2)"))
        << host_.errors;
    EXPECT_TRUE(guest_.says("kv2host: player 2 joined the local-network game (I am player 3)"))
        << guest_.errors;
    EXPECT_TRUE(guest_.says("kv2host: chat from player 2: welcome, player 3")) << guest_.errors;
    EXPECT_TRUE(watcher_.says("kv2host: looking for local-network games to watch as a spectator"))
        << watcher_.errors;
    EXPECT_TRUE(host_.says("kv2host: player 4 joined the local-network game (I am player 2)"))
        << host_.errors;
    EXPECT_TRUE(guest_.says("kv2host: player 4 joined the local-network game (I am player 3)"))
        << guest_.errors;
    for (const char* player : {"2", "3"})
        EXPECT_TRUE(watcher_.says(std::string("kv2host: player ") + player +
                                  " joined the local-network game (I am player 4)"))
            << watcher_.errors;
    EXPECT_TRUE(watcher_.says("kv2host: chat from player 2: welcome, player 4")) << watcher_.errors;
    // They play: the host's soldier stands on the guest's screen where the host has it, and the
    // guest's on the host's, placed by the locations relayed.
    const auto near = [](const std::vector<std::pair<long, long>>& own,
                         const std::vector<std::pair<long, long>>& seen) {
        for (const auto& [x, y] : own)
            for (const auto& [sx, sy] : seen)
                if (std::labs(x - sx) <= 2 && std::labs(y - sy) <= 2 && (x != 0 || y != 0)) return true;
        return false;
    };
    EXPECT_TRUE(near(host_.placesIn("local", "2"), guest_.placesIn("peer", "2")))
        << guest_.output.substr(0, 3000);
    EXPECT_TRUE(near(guest_.placesIn("local", "3"), host_.placesIn("peer", "3")))
        << host_.output.substr(0, 3000);
    // Each leaves when its run ends, and the others hear of it at once.
    EXPECT_TRUE(guest_.says("kv2host: player 4 left the local-network game")) << guest_.errors;
    EXPECT_TRUE(host_.says("kv2host: player 3 left the local-network game")) << host_.errors;
    EXPECT_TRUE(guest_.says("kv2host: local-network game over: I am player 3, leader 2, with players: 2"))
        << guest_.errors;
}

// The host shoots the guest until he is dead; the guest, back after his
// respawn wait, shoots the host until he is dead. The waits keep the two in
// step however fast each runs.
constexpr const char* kHostScript = R"(# the hosting player
0 wait peer
1 place 395 1300
2 place 395 1300
3 fire-at-peer on
3.1 wait peer-dead
3.2 fire-at-peer off
)";
constexpr const char* kGuestScript = R"(# the player who joined
0 wait peer
1 place 440 1300
2 place 440 1300
2.1 wait dead
2.2 wait alive
3 place 440 1300
4 place 440 1300
5 fire-at-peer on
5.1 wait peer-dead
5.2 fire-at-peer off
)";

TEST_F(LocalNetworkPlayTest, TheHostAndTheGuestShootEachOtherDeadThroughTheRelayWhileTheSpectatorWatches) {
    const int port = hosttest::freePortRange();
    ASSERT_NE(port, 0) << "no eleven free UDP ports in a row above 63000";
    ASSERT_TRUE(host_.spawn(folder_ / "host", lanArgs("host", port, "60", kHostScript)));
    ASSERT_TRUE(host_.waitToSay("kv2host: hosting the local-network game", std::chrono::seconds(30)));
    // The spectator is in before the first shot: it joins ahead of the guest.
    ASSERT_TRUE(watcher_.spawn(folder_ / "watch", lanArgs("watch", port, "50")));
    ASSERT_TRUE(
        watcher_.waitToSay("joined the local-network game (I am player 3)", std::chrono::seconds(30)));
    ASSERT_TRUE(guest_.spawn(folder_ / "join", lanArgs("join", port, "45", kGuestScript)));
    guest_.wait();
    watcher_.wait();
    host_.wait();
    ASSERT_EQ(host_.code, 0) << host_.errors;
    ASSERT_EQ(guest_.code, 0) << guest_.errors;
    ASSERT_EQ(watcher_.code, 0) << watcher_.errors;

    // Who saw whom fire (his shots replayed) and die.
    struct Seen {
        LanHost* game;
        const char* player;
        bool shots;
    };
    for (const Seen& seen : {Seen{&host_, "4", true}, Seen{&guest_, "2", true}, Seen{&watcher_, "2", true},
                             Seen{&watcher_, "4", true}}) {
        SCOPED_TRACE(seen.game->folder.filename().string() + " sees player " + seen.player);
        const auto peers = hosttest::readPeerLog(seen.game->output);
        ASSERT_TRUE(peers.count(seen.player)) << seen.game->output.substr(0, 3000);
        const hosttest::SeenPeer& other = peers.at(seen.player);
        if (seen.shots) {
            EXPECT_GT(other.shots, 0u);
        }
        EXPECT_GE(other.deathLines, 1);
        EXPECT_TRUE(other.seenDead);
    }
}

}  // namespace

namespace {

// The board lines of a peer log: "kv2host: board | ID NAME K D active | ...".
std::vector<std::string> boardLines(const std::string& output) {
    std::vector<std::string> lines;
    const std::string mark = "kv2host: board";
    for (size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1))
        lines.push_back(output.substr(at, output.find('\n', at) - at));
    return lines;
}

TEST_F(LocalNetworkPlayTest, OneKillIsBookedOnceOnBothBoardsUnderTheNamesThePlayersGaveThemselves) {
    const int port = hosttest::freePortRange();
    ASSERT_NE(port, 0) << "no eleven free UDP ports in a row above 63000";
    // The two stand side by side, as in the match above.
    std::vector<std::string> hostArgs =
        lanArgs("host", port, "22", "0 wait peer\n1 place 395 1300\n2 place 395 1300\n");
    hostArgs.insert(hostArgs.end(), {"--name", "hosta"});
    ASSERT_TRUE(host_.spawn(folder_ / "host", hostArgs));
    ASSERT_TRUE(host_.waitToSay("kv2host: hosting the local-network game", std::chrono::seconds(30)));
    // The guest fires until the host is down, then the two stand a while.
    std::vector<std::string> guestArgs =
        lanArgs("join", port, "16",
                "0 wait peer\n1 place 440 1300\n2 place 440 1300\n2.1 fire-at-peer on\n2.2 wait peer-dead\n"
                "2.3 fire-at-peer off\n");
    guestArgs.insert(guestArgs.end(), {"--name", "GuestB"});
    ASSERT_TRUE(guest_.spawn(folder_ / "join", guestArgs));
    guest_.wait();
    host_.wait();
    ASSERT_EQ(host_.code, 0) << host_.errors;
    ASSERT_EQ(guest_.code, 0) << guest_.errors;

    // The relay numbers the host 2 and the guest 3; each board has the two of them
    // under their own names, the kill once on each side, in the same order.
    const std::string after = "kv2host: board | 3 GUESTB 1 0 active | 2 HOSTA 0 1 active";
    for (LanHost* game : {&host_, &guest_}) {
        SCOPED_TRACE(game->folder.filename().string());
        const std::vector<std::string> boards = boardLines(game->output);
        ASSERT_FALSE(boards.empty()) << game->output.substr(0, 3000);
        EXPECT_NE(std::find(boards.begin(), boards.end(), after), boards.end())
            << game->output.substr(0, 4000);
        for (const std::string& board : boards) {
            // Never a third row, never the kill booked twice.
            EXPECT_LE(std::count(board.begin(), board.end(), '|'), 2) << board;
            EXPECT_EQ(board.find(" 2 0 "), std::string::npos) << board;
        }
        // Nobody was idle or a placeholder while both played (up to the kill on
        // the board; a loaded machine may end one run long before the other).
        const std::string played = game->output.substr(0, game->output.find(after));
        EXPECT_EQ(played.find("HAS BECOME IDLE"), std::string::npos) << played;
        EXPECT_EQ(played.find("RETURNED TO THE GAME"), std::string::npos) << played;
        EXPECT_EQ(game->output.find("CONNECTING..."), std::string::npos) << game->output.substr(0, 4000);
    }
}

}  // namespace

namespace {

// When the game's match clock last came to `seconds`: the wall-clock
// milliseconds of its last "clock N at MS" line for them, or -1.
long long clockReached(const std::string& output, int seconds) {
    const std::string mark = "kv2host: clock " + std::to_string(seconds) + " at ";
    const size_t at = output.rfind(mark);
    return at == std::string::npos ? -1 : std::atoll(output.c_str() + at + mark.size());
}

TEST_F(LocalNetworkPlayTest, TwoGamesStartedApartStartTheMatchWhenThePlayersMeetOnOneClockAndTwoSpawnPoints) {
    const int port = hosttest::freePortRange();
    ASSERT_NE(port, 0) << "no eleven free UDP ports in a row above 63000";
    std::vector<std::string> hostArgs = lanArgs("host", port, "30");
    hostArgs.insert(hostArgs.end(), {"--match-seconds", "12"});
    ASSERT_TRUE(host_.spawn(folder_ / "host", hostArgs));
    ASSERT_TRUE(host_.waitToSay("kv2host: hosting the local-network game", std::chrono::seconds(30)));
    // The guest comes three seconds later.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // It leaves after the match's end and before the host does.
    std::vector<std::string> guestArgs = lanArgs("join", port, "17");
    guestArgs.insert(guestArgs.end(), {"--match-seconds", "12"});
    ASSERT_TRUE(guest_.spawn(folder_ / "join", guestArgs));
    guest_.wait();
    host_.wait();
    ASSERT_EQ(host_.code, 0) << host_.errors;
    ASSERT_EQ(guest_.code, 0) << guest_.errors;
    // Both count the match from the moment the players met: the whole match
    // time shows on both at about the same moment, three seconds after the host's
    // own start. (Each then counts on its own frames' clock, which a loaded
    // machine may slow unevenly, so later seconds are not compared.)
    const auto first = [](const std::string& output) {
        const size_t at = output.find("kv2host: clock 12 at ");
        return at == std::string::npos ? -1 : std::atoll(output.c_str() + at + 21);
    };
    const long long hostStart = first(host_.output);
    const long long onHost = clockReached(host_.output, 12);
    const long long onGuest = clockReached(guest_.output, 12);
    ASSERT_GT(hostStart, 0) << host_.output.substr(0, 3000);
    ASSERT_GT(onGuest, 0) << guest_.output.substr(0, 3000);
    EXPECT_GE(onHost - hostStart, 2500) << "the host's clock did not start again when the guest came";
    EXPECT_LT(std::llabs(onHost - onGuest), 1000) << "host " << onHost << ", guest " << onGuest;
    // And both run it to its end.
    EXPECT_GT(clockReached(host_.output, 0), onHost) << host_.output.substr(0, 3000);
    EXPECT_GT(clockReached(guest_.output, 0), onGuest) << guest_.output.substr(0, 3000);
    // They stand apart: the guest took a point of its own once it knew where the host was.
    const auto guestAt = guest_.placesIn("local", "3");
    const auto hostSeen = guest_.placesIn("peer", "2");
    ASSERT_FALSE(guestAt.empty()) << guest_.output.substr(0, 3000);
    ASSERT_FALSE(hostSeen.empty()) << guest_.output.substr(0, 3000);
    const double apart = std::hypot(static_cast<double>(guestAt.back().first - hostSeen.back().first),
                                    static_cast<double>(guestAt.back().second - hostSeen.back().second));
    EXPECT_GT(apart, 200) << guest_.output.substr(0, 3000);
}

}  // namespace
