// kv2host programs go from the title screen through MULTIPLAYER, the game
// type and LAN WIFI into the local-network game browser: one HOSTs, the other
// finds it there by the discovery search and JOINs, they meet in the co-op
// lobby, ready up and play a two-player survival to its last life.
//
// Discovery broadcasts cross network namespaces joined by virtual Ethernet
// pairs, each program in a namespace of its own with the real broadcast
// address and ports (skipped with a message where namespaces cannot be made);
// the second form runs both on loopback with the broadcast address and ports
// moved by the --lan options.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "NetNamespaces.h"
#include "PeerLogReader.h"
#include "RoadScripts.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Clock;

constexpr auto kRunLimit = std::chrono::seconds(240);

std::string menusTo(const std::string& gameTypeButton) {
    return "0 wait screen title\n"
           "0 press TOUCH    START\n"
           "0 wait screen main-menu\n"
           "0 press MULTIPLAYER\n"
           "0 wait screen game-type-menu\n"
           "0 press " +
           gameTypeButton +
           "\n"
           "0 wait screen connection-menu\n"
           "0 press LAN WIFI\n"
           "0 wait screen local-network-browser\n";
}

class LanMenuRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = hosttest::scratchFolder("/tmp/kv2-lan-road-XXXXXX");
        ASSERT_FALSE(folder_.empty());
        // The programs are held by reference while more start.
        hosts_.reserve(4);
    }
    void TearDown() override {
        for (hosttest::HostProcess& p : hosts_)
            if (p.pid > 0) p.finish(Clock::now());
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(folder_, ignored);
    }
    // Starts a program named `name` (its player name too) playing `script`;
    // `inside` runs around the start (to start it in a namespace).
    bool start(const std::string& name, const std::string& script, std::vector<std::string> extra,
               const std::function<bool(const std::function<bool()>&)>& inside) {
        const fs::path where = folder_ / name;
        hosttest::playerHome(where, name);
        std::vector<std::string> args{"--headless",  "--size",     "480x320",         "--seconds", "110",
                                      "--real-time", "--peer-log", "--match-seconds", "15"};
        args.insert(args.end(), extra.begin(), extra.end());
        hosts_.emplace_back();
        hosttest::HostProcess& host = hosts_.back();
        return inside([&] { return host.play(where, script, args); });
    }
    void finishAll() {
        const auto deadline = Clock::now() + kRunLimit;
        for (hosttest::HostProcess& host : hosts_) host.finish(deadline);
    }
    // Both programs went the whole road and played the same survival.
    void expectCoopRoad() {
        ASSERT_EQ(hosts_.size(), 2u);
        const char* names[] = {"ALPHA", "BRAVO"};
        for (size_t i = 0; i < hosts_.size(); ++i) {
            const hosttest::HostProcess& host = hosts_[i];
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(host.code, 0) << host.errors;
            EXPECT_TRUE(host.says("screen entered: local-network-browser")) << host.errors;
            EXPECT_TRUE(host.says("screen entered: lobby")) << host.errors;
            EXPECT_NE(host.output.find("kv2host: lobby players 2 map Survival"), std::string::npos)
                << host.output;
            EXPECT_NE(host.output.find("kv2host: match map Survival"), std::string::npos) << host.output;
            // Each was killed twice: the four lives they share ran out one at a time.
            EXPECT_EQ(hosttest::readCoopLog(host.output).lives, (std::vector<int>{4, 3, 2, 1, 0}))
                << host.output;
        }
    }
    void playCoop(const std::vector<std::string>& extra,
                  const std::function<bool(const std::string&, const std::function<bool()>&)>& inside) {
        const std::string host = menusTo("SURVIVAL") +
                                 "0 press HOST\n"
                                 "0 wait screen lobby\n"
                                 "0 wait label BRAVO\n"
                                 "1 press START\n"
                                 "1 wait peer\n"
                                 "3 die\n"
                                 "3.5 wait alive\n"
                                 "5 die\n";
        // The times go on from the last wait that held.
        const std::string guest = menusTo("SURVIVAL") +
                                  "0 wait label ALPHA'S GAME\n"
                                  "0.5 press JOIN\n"
                                  "0.5 wait screen lobby\n"
                                  "0.5 wait label ALPHA\n"
                                  "1.5 press READY\n"
                                  "1.5 wait peer\n"
                                  "5.5 die\n"
                                  "6 wait alive\n"
                                  "8 die\n";
        ASSERT_TRUE(start("ALPHA", host, extra, [&](const auto& run) { return inside("alpha", run); }));
        ASSERT_TRUE(start("BRAVO", guest, extra, [&](const auto& run) { return inside("bravo", run); }));
        finishAll();
        expectCoopRoad();
    }

    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    fs::path folder_;
    std::vector<hosttest::HostProcess> hosts_;
};

// Three programs meet in the local-network match lobby: one HOSTs, one JOINs
// to play and one to watch as a spectator (chosen on the options overlay);
// they play a short deathmatch and come back to the lobby, which shows its results.
TEST_F(LanMenuRoadTest, DeathmatchHostedJoinedAndWatchedThroughTheMenus) {
    netns::Namespaces net({"alpha", "bravo", "charlie"});
    std::vector<std::string> extra;
    if (!net.whyNot().empty()) {
        std::printf("network namespaces unavailable (%s): the programs meet on loopback\n",
                    net.whyNot().c_str());
        const int port = hosttest::freePortRange(0xd3adu);
        ASSERT_NE(port, 0) << "no eleven free UDP ports in a row above 63000";
        extra = {"--lan-broadcast", "127.0.0.1", "--lan-port", std::to_string(port)};
    }
    const auto inside = [&](const std::string& member) {
        return [&net, member](const std::function<bool()>& run) {
            if (!net.whyNot().empty()) return run();
            netns::Inside in(net.path(member));
            return in.entered() && run();
        };
    };
    const std::string host = menusTo("DEATHMATCH") +
                             "0 press HOST\n"
                             "0 wait screen lobby\n"
                             "0 wait label BRAVO\n"
                             "0 wait label CHARLIE\n"
                             "1 press START\n";
    const auto guest = [](const char* other, const std::string& beforeReady) {
        return menusTo("DEATHMATCH") +
               "0 wait label ALPHA'S GAME\n"
               "0.5 press JOIN\n"
               "0.5 wait screen lobby\n"
               "0.5 wait label ALPHA\n"
               "0.5 wait label " +
               other + "\n" + beforeReady + "3 press READY\n";
    };
    // The cog under READY opens the options; the team's left arrow goes from SOLO to SPECTATE.
    const std::string watch =
        "1 mouse down 390 270\n"
        "1.1 mouse up 390 270\n"
        "1.5 mouse down 325 135\n"
        "1.6 mouse up 325 135\n"
        "2 wait label SPECTATE\n"
        "2.5 press DONE\n";
    ASSERT_TRUE(start("ALPHA", host, extra, inside("alpha")));
    ASSERT_TRUE(start("BRAVO", guest("CHARLIE", ""), extra, inside("bravo")));
    ASSERT_TRUE(start("CHARLIE", guest("BRAVO", watch), extra, inside("charlie")));
    finishAll();
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
    for (size_t i = 0; i < hosts_.size(); ++i) {
        const hosttest::HostProcess& run = hosts_[i];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(run.code, 0) << run.errors;
        EXPECT_TRUE(run.says("screen entered: local-network-browser")) << run.errors;
        EXPECT_NE(run.output.find("kv2host: lobby players 3"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("kv2host: match map "), std::string::npos) << run.output;
        // The match ran out, and everyone was back in the local-network lobby with the others.
        EXPECT_NE(run.output.find("kv2host: clock 0 "), std::string::npos) << run.output;
        EXPECT_GE(count(run.errors, "screen entered: lobby"), 2) << run.errors;
        EXPECT_GE(count(run.output, "kv2host: lobby players 3"), 1) << run.output;
        EXPECT_GE(count(run.output, "kv2host: lobby players"), 2) << run.output;
    }
    // The two players met in the match; the spectator watched them.
    for (const hosttest::HostProcess* run : {&hosts_[0], &hosts_[1], &hosts_[2]})
        for (const char* player : {" ALPHA ", " BRAVO "})
            EXPECT_NE(run->output.find(player), std::string::npos) << run->output;
    // The spectator is a row on neither player's board.
    for (const hosttest::HostProcess* run : {&hosts_[0], &hosts_[1]}) {
        const std::string mark = "kv2host: board";
        size_t boards = 0;
        for (size_t at = run->output.find(mark); at != std::string::npos;
             at = run->output.find(mark, at + 1)) {
            const std::string board = run->output.substr(at, run->output.find('\n', at) - at);
            EXPECT_EQ(board.find(" CHARLIE "), std::string::npos) << board;
            ++boards;
        }
        EXPECT_GT(boards, 0u) << run->output;
    }
    EXPECT_TRUE(hosts_[1].says("joining the local-network game at ")) << hosts_[1].errors;
    EXPECT_TRUE(hosts_[2].says("joining the local-network game at ")) << hosts_[2].errors;
}

TEST_F(LanMenuRoadTest, CoopHostedAndJoinedThroughTheMenusAcrossTwoMachines) {
    netns::Namespaces net({"alpha", "bravo"});
    if (!net.whyNot().empty()) GTEST_SKIP() << "network namespaces unavailable: " << net.whyNot();
    playCoop({}, [&](const std::string& member, const std::function<bool()>& run) {
        // The program's sockets are made in the namespace its start is made in.
        netns::Inside in(net.path(member));
        return in.entered() && run();
    });
}

TEST_F(LanMenuRoadTest, CoopHostedAndJoinedThroughTheMenusOnLoopback) {
    const int port = hosttest::freePortRange(0x10adu);
    ASSERT_NE(port, 0) << "no eleven free UDP ports in a row above 63000";
    playCoop({"--lan-broadcast", "127.0.0.1", "--lan-port", std::to_string(port)},
             [](const std::string&, const std::function<bool()>& run) { return run(); });
}

}  // namespace
