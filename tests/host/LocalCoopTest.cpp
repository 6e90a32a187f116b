// Two kv2host programs on this machine play co-op survival over the local
// network: one hosts and so leads, the other finds it by the discovery search
// on loopback and joins. The leader's drones come into play on the joiner, and
// both count the lives they share down as each of them dies.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HostProcess.h"
#include "PeerLogReader.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Clock;

constexpr auto kRunLimit = std::chrono::seconds(120);

class LocalCoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = hosttest::scratchFolder("/tmp/kv2-lan-coop-XXXXXX");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        for (hosttest::HostProcess* p : {&host_, &guest_})
            if (p->pid > 0) p->finish(Clock::now());
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(folder_, ignored);
    }
    static std::vector<std::string> coopArgs(const char* role, int port, const char* seconds) {
        return {"--headless",  "--size",     "240x160",
                "--real-time", "--peer-log", "--mode",
                "5",           "--seconds",  seconds,
                "--lan",       role,         "--lan-broadcast",
                "127.0.0.1",   "--lan-port", std::to_string(port)};
    }
    fs::path folder_;
    hosttest::HostProcess host_, guest_;
};

// Each player is killed twice, so the four lives they share run out.
constexpr const char* kHostScript = "0 wait peer\n2 die\n2.5 wait alive\n4 die\n";
constexpr const char* kGuestScript = "0 wait peer\n4 die\n4.5 wait alive\n6 die\n";

TEST_F(LocalCoopTest, TheJoinerSharesTheHostsDronesAndTheirLives) {
    const int port = hosttest::freePortRange(0x5eedu);
    ASSERT_NE(port, 0) << "no eleven free UDP ports in a row above 63000";
    // The four deaths come within about 15 s; the runs last far longer so that a
    // loaded machine still logs the last life going before they end.
    ASSERT_TRUE(host_.play(folder_ / "host", kHostScript, coopArgs("host", port, "50")));
    ASSERT_TRUE(host_.waitToSay("kv2host: hosting the local-network game", std::chrono::seconds(30)));
    ASSERT_TRUE(guest_.play(folder_ / "join", kGuestScript, coopArgs("join", port, "40")));
    const auto deadline = Clock::now() + kRunLimit;
    guest_.finish(deadline);
    host_.finish(deadline);
    ASSERT_EQ(host_.code, 0) << host_.errors;
    ASSERT_EQ(guest_.code, 0) << guest_.errors;
    EXPECT_NE(guest_.errors.find("kv2host: player 2 joined the local-network game (I am player 3)"),
              std::string::npos)
        << guest_.errors;

    const hosttest::SeenCoop leader = hosttest::readCoopLog(host_.output),
                             joiner = hosttest::readCoopLog(guest_.output);
    // Both counted all four deaths, one at a time, from the same four lives.
    const std::vector<int> countdown{4, 3, 2, 1, 0};
    EXPECT_EQ(leader.lives, countdown) << host_.output;
    EXPECT_EQ(joiner.lives, countdown) << guest_.output;
    // The leader's drones came into play on the joiner under the same ids and moved there.
    ASSERT_FALSE(leader.drones.empty()) << host_.output;
    int shared = 0;
    for (const auto& [id, path] : joiner.drones) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(leader.drones.count(id)) << guest_.output;
        if (!leader.drones.count(id)) continue;
        ++shared;
        const std::set<std::pair<int, int>> places(path.begin(), path.end());
        EXPECT_GT(places.size(), 1u);
    }
    EXPECT_GT(shared, 0) << guest_.output;
}

}  // namespace
