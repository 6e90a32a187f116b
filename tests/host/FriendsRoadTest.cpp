// Two players, each on his own kv2host with his own data folder, signed in to
// the web-service counterpart with password accounts: Ann asks Bo for his
// friendship by e-mail on MY FRIENDS, Bo approves it on PENDING FRIENDS, Ann
// writes to him from her friend list, and Bo reads it in his inbox.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "HostProcess.h"
#include "WebCounterpart.h"

namespace {

using namespace hosttest;

struct Player {
    const char* name;
    const char* email;
    const char* password;
};
constexpr Player kAnn{"ann", "ann@mail.test", "Pw-S3CRET-ann"};
constexpr Player kBo{"bo", "bo@mail.test", "Pw-S3CRET-bo"};

class FriendsRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = scratchFolder("/tmp/kv2-friends-run-XXXXXX");
        ASSERT_FALSE(folder_.empty());
        ASSERT_TRUE(counterpart_.ok());
        for (const Player& p : {kAnn, kBo}) ASSERT_TRUE(counterpart_.addPasswordAccount(p.email, p.password));
    }
    void TearDown() override {
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(folder_, ignored);
    }
    // The title screen, the main menu and a sign-in, then the game-type menu's FRIENDS.
    static std::string toTheHub(const Player& p) {
        return std::string() +
               "0 wait screen title\n"
               "0.2 mouse down 10 10\n"
               "0.25 mouse up 10 10\n"
               "0.3 wait screen main-menu\n"
               "0.5 wait label LOGIN\n"
               "0.6 press LOGIN\n"
               "0.7 wait label SIGN UP\n"
               "0.8 type " +
               p.email +
               "\n"
               "0.9 press SUBMIT\n"
               "1.0 wait label PASSWORD\n"
               "1.1 type " +
               p.password +
               "\n"
               "1.2 press SUBMIT\n"
               "1.3 wait label Code Accepted!\n"
               "1.4 press OK\n"
               "1.5 wait label Welcome: NOOBIE\n"
               "1.6 press MULTIPLAYER\n"
               "1.7 wait screen game-type-menu\n"
               "1.8 press FRIENDS\n"
               "1.9 wait screen friends\n";
    }
    // One run of a player on his own data folder, to the script's end.
    void run(const Player& p, const std::string& step, const std::string& script) {
        const fs::path where = folder_ / (std::string(p.name) + "-" + step);
        fs::create_directories(where);
        fs::create_directories(folder_ / p.name);
        std::ofstream(where / "script.txt") << script;
        HostProcess host;
        ASSERT_TRUE(host.start(where,
                               {"--headless", "--real-time", "--size", "480x320", "--seconds", "90",
                                "--web-service", counterpart_.baseUrl(), "--web-authority",
                                counterpart_.authorityFile(), "--script", (where / "script.txt").string()},
                               {"KV2_DATA_DIR=" + (folder_ / p.name).string(), "HOME=" + folder_.string(),
                                "KV2_LOG_LEVEL=info"}));
        host.finish(Clock::now() + std::chrono::seconds(120));
        ASSERT_EQ(host.code, 0) << host.errors;
        const size_t at = host.errors.find("headless, ");
        EXPECT_TRUE(at != std::string::npos && std::stoul(host.errors.substr(at + 10)) < 90 * 60)
            << p.name << " " << step << " did not reach its end:\n"
            << host.errors;
        EXPECT_FALSE(host.says(p.password)) << "the password was logged";
    }

    fs::path folder_;
    testsupport::WebCounterpart counterpart_;
};

TEST_F(FriendsRoadTest, AnnBefriendsBoByEmailAndWritesToHim) {
    run(kAnn, "request",
        toTheHub(kAnn) +
            "2.0 press APPROVED\n"
            "2.1 wait screen friends-list\n"
            "2.2 wait label LIST IS EMPTY...\n"
            "2.3 press ADD\n"
            "2.4 wait label ADD FRIEND\n"
            "2.5 type " +
            kBo.email +
            "\n"
            "2.6 press FRIEND\n"
            "2.7 wait label Friend Request Sent\n"
            "2.8 press OK\n"
            "3.0 end\n");
    run(kBo, "approve",
        toTheHub(kBo) +
            "2.0 press PENDING\n"
            "2.1 wait screen friends-list\n"
            "2.2 wait label WANTS TO BE FRIENDS\n"
            "2.3 press WANTS TO BE FRIENDS\n"
            "2.4 wait label Friend Options\n"
            "2.5 press APPROVE\n"
            "2.6 wait label Friend Added\n"
            "2.7 press OK\n"
            "3.0 end\n");
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%m/%d/%Y", std::localtime(&now));
    const std::string since = std::string("FRIEND SINCE ") + today;
    // Ann's second run signs in quietly with her stored password.
    run(kAnn, "message",
        "0 wait screen title\n"
        "0.5 wait label TOUCH    START\n"
        "0.6 mouse down 10 10\n"
        "0.65 mouse up 10 10\n"
        "0.7 wait screen main-menu\n"
        "0.8 wait label Welcome: NOOBIE\n"
        "0.9 press MULTIPLAYER\n"
        "1.0 wait screen game-type-menu\n"
        "1.1 press FRIENDS\n"
        "1.2 wait screen friends\n"
        "1.3 press APPROVED\n"
        "1.4 wait label " +
            since +
            "\n"
            "1.5 press " +
            since +
            "\n"
            "1.6 wait label Friend Options\n"
            "1.7 press MSG\n"
            "1.8 wait label ENTER MESSAGE\n"
            "1.9 press >>Enter Message Here...\n"
            "2.0 type Hello Bo\n"
            "2.1 press SEND\n"
            "2.2 wait label Message Sent\n"
            "2.3 press OK\n"
            "3.0 end\n");
    run(kBo, "read",
        "0 wait screen title\n"
        "0.5 wait label TOUCH    START\n"
        "0.6 mouse down 10 10\n"
        "0.65 mouse up 10 10\n"
        "0.7 wait screen main-menu\n"
        "0.8 wait label Welcome: NOOBIE\n"
        "0.9 press MULTIPLAYER\n"
        "1.0 wait screen game-type-menu\n"
        "1.1 press FRIENDS\n"
        "1.2 wait screen friends\n"
        "1.3 press MESSAGES\n"
        "1.4 wait screen messages\n"
        "1.5 wait label Hello Bo\n"
        "1.6 press Hello Bo\n"
        "1.7 wait label Message Options\n"
        "1.8 press CANCEL\n"
        "2.0 end\n");
}

}  // namespace
