// Two and three desktop hosts go from the title screen to the main menu and
// press QUICK PLAY into the quick-play lobby on the hosted game server, meet
// there, ready up, and the server counts down and starts their match; when it
// ends each lands in a fresh quick-play lobby that shows the results. The server, the web-service counterpart
// (for the server list) and the kv2host programs are the test's children over loopback.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "RoadScripts.h"
#include "ServerProgram.h"
#include "WebCounterpart.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Clock;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr auto kRunLimit = std::chrono::seconds(240);

class QuickPlayRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv2-quickplay-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!::testing::Test::HasFailure()) fs::remove_all(folder_, ignored);
    }

    hosttest::HostProcess startHost(const std::string& name, int port, const testsupport::WebCounterpart& web,
                                    double readyAt, const std::string& vote = "") {
        hosttest::HostProcess host;
        const fs::path folder = folder_ / name;
        // The terms were agreed to and the promotions shown out on earlier runs.
        hosttest::playerHome(folder, name);
        const std::string script =
            "0 wait screen title\n"
            "0 press TOUCH    START\n"
            "0 wait screen main-menu\n"
            "0 press QUICK PLAY\n"
            "0 wait screen lobby\n" +
            vote + std::to_string(readyAt) + " press READY\n";
        host.play(
            folder, script,
            {"--headless", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--game-server",
             "127.0.0.1:" + std::to_string(port), "--web-service", web.baseUrl() + "/", "--web-authority",
             web.authorityFile(), "--match-seconds", "12", "--seconds", "70", "--real-time", "--peer-log"});
        return host;
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // `vote`: the first host's script between meeting the others and READY;
    // `map`: the map every host's match is played on.
    void playTogether(int players, const std::string& vote, const std::string& map) {
        hosttest::ServerProgram server;
        ASSERT_GT(server.port(), 0);
        testsupport::WebCounterpart web;
        ASSERT_TRUE(web.ok());
        std::vector<hosttest::HostProcess> hosts;
        const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
        for (int i = 0; i < players; ++i)
            hosts.push_back(startHost(names[i], server.port(), web, 5.0 + i, i == 0 ? vote : ""));
        const auto deadline = Clock::now() + kRunLimit;
        for (auto& host : hosts) {
            ASSERT_GT(host.pid, 0);
            host.finish(deadline);
        }
        for (int i = 0; i < players; ++i) {
            const hosttest::HostProcess& host = hosts[static_cast<size_t>(i)];
            EXPECT_EQ(host.code, 0) << names[i] << ": " << host.errors;
            // Met the others in the first lobby, then back in a fresh one after the match.
            EXPECT_NE(host.output.find("kv2host: lobby players " + std::to_string(players)),
                      std::string::npos)
                << names[i] << ": " << host.output;
            EXPECT_GE(count(host.output, "kv2host: lobby players"), 2) << names[i] << ": " << host.output;
            EXPECT_EQ(count(host.output, "kv2host: results status completed"), 1)
                << names[i] << ": " << host.output;
            EXPECT_EQ(count(host.output, "kv2host: match map " + map + "\n"), 1)
                << names[i] << ": " << host.output;
        }
    }

    fs::path folder_;
};

TEST_F(QuickPlayRoadTest, TwoHostsMeetInTheLobbyVotePlayAndComeBackToItsResults) {
    // Once the other player is in (READY shows), the first opens the vote on the VOTE button
    // (it shows the server's map), votes for the second candidate and closes the overlay:
    // the server makes it the map of the match.
    playTogether(2,
                 "0 wait label READY\n"
                 "0.5 press OUTPOST\n"
                 "0.5 press HIGH TOWER\n"
                 "0.5 press DONE\n",
                 "High Tower");
}

TEST_F(QuickPlayRoadTest, ThreeHostsMeetPlayAndComeBackToo) {
    playTogether(3, "", "Outpost");
}

}  // namespace
