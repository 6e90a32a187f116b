// The player's way in, run by kv2host against the web-service counterpart:
// the title screen, a tap to the main menu, a sign-up with an e-mail and the
// pass code the service mailed (read from its outbox), "Welcome: NOOBIE",
// sign-out, a sign-in with a password account; then a second run on the
// same data folder that signs in quietly on the title screen.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "HostProcess.h"
#include "WebCounterpart.h"

namespace {

using namespace hosttest;

constexpr const char* kCodeEmail = "ann@mail.test";
constexpr const char* kPasswordEmail = "bo@mail.test";
constexpr const char* kPassword = "Pw-S3CRET-9";

class DesktopAccountTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = scratchFolder("/tmp/kv2-account-run-XXXXXX");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(folder_, ignored);
    }
    // A run on the shared data folder, at the window size of the design (a
    // window pixel is a design point).
    std::vector<std::string> args(testsupport::WebCounterpart& counterpart) const {
        return {"--headless",      "--real-time",
                "--size",          "480x320",
                "--seconds",       "90",
                "--web-service",   counterpart.baseUrl(),
                "--web-authority", counterpart.authorityFile()};
    }
    bool start(HostProcess& run, const std::string& name, const std::string& script,
               const std::vector<std::string>& arguments) {
        const fs::path where = folder_ / name;
        fs::create_directories(where);
        std::ofstream(where / "script.txt") << script;
        std::vector<std::string> all = arguments;
        all.insert(all.end(), {"--script", (where / "script.txt").string(), "--frames-out",
                               (where / "frames").string()});
        fs::create_directories(folder_ / "data");
        return run.start(where, all,
                         {"KV2_DATA_DIR=" + (folder_ / "data").string(), "HOME=" + folder_.string(),
                          "KV2_LOG_LEVEL=info"});
    }
    // The run ended by its script's "end", before its 90 s.
    static bool endedEarly(const HostProcess& run) {
        const size_t at = run.errors.find("headless, ");
        return at != std::string::npos && std::stoul(run.errors.substr(at + 10)) < 90 * 60;
    }

    fs::path folder_;
};

TEST_F(DesktopAccountTest, APlayerSignsUpOnTheMainMenuAndARestartSignsInQuietly) {
    testsupport::WebCounterpart counterpart;
    ASSERT_TRUE(counterpart.ok());
    ASSERT_TRUE(counterpart.addPasswordAccount(kPasswordEmail, kPassword));
    const fs::path codeFile = folder_ / "code.txt";
    const std::string signUp = std::string() +
                               "0 wait screen title\n"
                               "0.2 mouse down 10 10\n"
                               "0.25 mouse up 10 10\n"
                               "0.3 wait screen main-menu\n"
                               "0.5 wait label LOGIN\n"
                               "0.6 press LOGIN\n"
                               "0.7 wait label SIGN UP\n"
                               "0.8 type " +
                               kCodeEmail +
                               "\n"
                               "0.9 press SUBMIT\n"
                               "1.0 wait label PASS CODE\n"
                               "1.1 type-file " +
                               codeFile.string() +
                               "\n"
                               "1.2 press SUBMIT\n"
                               "1.3 wait label Code Accepted!\n"
                               "1.4 press OK\n"
                               "1.5 wait label Welcome: NOOBIE\n"
                               "1.6 press LOGOUT\n"
                               "1.7 press YES\n"
                               "1.8 wait label LOGIN\n"
                               "1.9 press LOGIN\n"
                               "2.0 wait label SIGN UP\n"
                               "2.1 type " +
                               kPasswordEmail +
                               "\n"
                               "2.2 press SUBMIT\n"
                               "2.3 wait label PASSWORD\n"
                               "2.4 type " +
                               kPassword +
                               "\n"
                               "2.5 press SUBMIT\n"
                               "2.6 wait label Code Accepted!\n"
                               "2.7 press OK\n"
                               "2.8 wait label Welcome: NOOBIE\n"
                               "3.0 end\n";
    HostProcess first;
    ASSERT_TRUE(start(first, "sign-up", signUp, args(counterpart)));
    // The test reads the mailed code from the outbox, as a player reads his mail.
    std::string code;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while ((code = counterpart.mailedCode(kCodeEmail)).empty() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_FALSE(code.empty()) << "no code mailed; the run says:\n"
                               << readFile(folder_ / "sign-up/stderr.txt");
    std::ofstream(codeFile) << code << "\n";
    first.finish(Clock::now() + std::chrono::seconds(120));
    ASSERT_EQ(first.code, 0) << first.errors;
    EXPECT_TRUE(endedEarly(first)) << "the script did not reach its end:\n" << first.errors;
    EXPECT_TRUE(first.says("screen entered: title")) << first.errors;
    EXPECT_TRUE(first.says("screen entered: main-menu")) << first.errors;
    EXPECT_FALSE(first.says(code)) << "the pass code was logged";
    EXPECT_FALSE(first.says(kPassword)) << "the password was logged";

    // A restart signs in quietly on the title screen with the stored password.
    const std::string restart =
        "0 wait screen title\n"
        "0.5 wait label TOUCH    START\n"
        "0.6 mouse down 10 10\n"
        "0.65 mouse up 10 10\n"
        "0.7 wait screen main-menu\n"
        "0.8 wait label Welcome: NOOBIE\n"
        "1.0 end\n";
    const size_t before = counterpart.requests().size();
    HostProcess second;
    ASSERT_TRUE(start(second, "restart", restart, args(counterpart)));
    second.finish(Clock::now() + std::chrono::seconds(120));
    ASSERT_EQ(second.code, 0) << second.errors;
    EXPECT_TRUE(endedEarly(second)) << "the script did not reach its end:\n" << second.errors;
    const auto requests = counterpart.requests();
    int logins = 0;
    for (size_t i = before; i < requests.size(); ++i)
        if (requests[i].target == "/games/brambleton2/api/login") ++logins;
    EXPECT_GE(logins, 1) << "signed in on the title screen";
}

}  // namespace
