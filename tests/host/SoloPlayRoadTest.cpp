// A headless desktop host goes from the title screen to the main menu,
// presses SOLO PLAY and then TRAINING or SURVIVAL, and plays that match:
// its soldier comes alive in the match scene; survival counts lives and
// sends drones, training does neither.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "HostProcess.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Clock;

// Wall-clock limit for one host, well above the 60 it is given as its own --seconds.
constexpr auto kRunLimit = std::chrono::seconds(180);

class SoloPlayRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/kv2-solo-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // After a failure the folder stays to be looked into. The error_code overload keeps a
        // failed removal from throwing out of the teardown.
        if (!::testing::Test::HasFailure()) fs::remove_all(folder_, ignored);
    }
    // Runs one host from start to end and returns it finished, with its output ready to search.
    // The button's text serves twice, as the label the script presses and as the name of the
    // host's folder, so it has to be usable as a path component.
    hosttest::HostProcess playSolo(const std::string& button) {
        hosttest::HostProcess host;
        const std::string script =
            "0 wait screen title\n"
            "0 press TOUCH    START\n"
            "0 wait screen main-menu\n"
            "0 press SOLO PLAY\n"
            "0 wait screen solo-menu\n"
            "0 press " +
            button +
            "\n"
            "0 wait alive\n"
            "3 end\n";
        // EXPECT and not ASSERT, as a fatal assertion returns without a value and so cannot stand
        // in a function that returns the host.
        EXPECT_TRUE(host.play(folder_ / button, script,
                              {"--headless", "--size", "480x320", "--seconds", "60", "--peer-log"}));
        host.finish(Clock::now() + kRunLimit);
        return host;
    }

    fs::path folder_;
};

TEST_F(SoloPlayRoadTest, SoloPlayThenTrainingPlaysATrainingMatch) {
    const hosttest::HostProcess host = playSolo("TRAINING");
    EXPECT_EQ(host.code, 0) << host.errors;
    EXPECT_TRUE(host.says("screen entered: solo-menu")) << host.errors;
    EXPECT_NE(host.output.find("kv2host: local "), std::string::npos) << host.output << host.errors;
    // Lines that are absent prove something only if the match ran; the "local" line found just
    // above shows that it did.
    EXPECT_EQ(host.output.find("kv2host: lives"), std::string::npos) << host.output;
    EXPECT_EQ(host.output.find("kv2host: drone"), std::string::npos) << host.output;
}

TEST_F(SoloPlayRoadTest, SoloPlayThenSurvivalPlaysASurvivalMatch) {
    const hosttest::HostProcess host = playSolo("SURVIVAL");
    EXPECT_EQ(host.code, 0) << host.errors;
    EXPECT_TRUE(host.says("screen entered: solo-menu")) << host.errors;
    EXPECT_NE(host.output.find("kv2host: local "), std::string::npos) << host.output << host.errors;
    EXPECT_NE(host.output.find("kv2host: lives"), std::string::npos) << host.output;
}

}  // namespace
