// Runs the kv2host program itself, headless.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MatchOpener.h"
#include "WebCounterpart.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int runHost(std::vector<std::string> args) {
    args.insert(args.begin(), KV2_HOST_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, KV2_HOST_BINARY, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool isPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    return in && std::string(head, 8) == "\x89PNG\r\n\x1a\n" && fs::file_size(file) > 100;
}

class HostProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv2-host-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::vector<fs::path> pngs() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(folder_)) {
            if (e.path().extension() == ".png") found.push_back(e.path());
        }
        return found;
    }
    fs::path folder_;
};

}  // namespace

TEST_F(HostProgramTest, DemoRunsHeadlessAndWritesItsFrame) {
    ASSERT_EQ(runHost({"--demo", "--seconds", "1", "--frames-out", folder_.string()}), 0);
    const auto files = pngs();
    ASSERT_EQ(files.size(), 1u);  // frame 60 is the last
    EXPECT_EQ(files[0].filename(), "frame_000060.png");
    EXPECT_TRUE(isPng(files[0]));
}

TEST_F(HostProgramTest, GameLaunchesHeadlessAndWritesFrames) {
    ASSERT_EQ(runHost({"--headless", "--seconds", "2.5", "--frames-out", folder_.string()}), 0);
    const auto files = pngs();
    EXPECT_EQ(files.size(), 3u);  // frames 60, 120 and the last, 150
    for (const auto& f : files) EXPECT_TRUE(isPng(f)) << f;
}

TEST_F(HostProgramTest, RefusesWhatItCannotDo) {
    EXPECT_EQ(runHost({"--size", "wide"}), 2);
    EXPECT_EQ(runHost({"--headless", "--mode", "9"}), 2);
    EXPECT_EQ(
        runHost({"--headless", "--seconds", "0", "--map", "No Such Map", "--frames-out", folder_.string()}),
        2);
}

// A person's run against the counterpart: the host stores where the service
// is, gives itself an identity and asks for a web session over checked HTTPS.
TEST_F(HostProgramTest, PointedAtAWebServiceItAsksForASession) {
    testsupport::WebCounterpart counterpart;
    ASSERT_TRUE(counterpart.ok());
    const std::string saved = std::getenv("KV2_DATA_DIR") ? std::getenv("KV2_DATA_DIR") : "";
    const fs::path data = folder_ / "data";
    fs::create_directories(data);
    setenv("KV2_DATA_DIR", data.c_str(), 1);
    const int code = runHost({"--headless", "--size", "96x64", "--seconds", "60", "--frames-out",
                              folder_.string(), "--web-service", counterpart.baseUrl() + "/",
                              "--web-authority", counterpart.authorityFile()});
    setenv("KV2_DATA_DIR", saved.c_str(), 1);
    ASSERT_EQ(code, 0);
    const auto requests = counterpart.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().method, "POST");
    EXPECT_EQ(requests.front().target, "/games/brambleton2/api/session/create");
    EXPECT_EQ(requests.front().body.rfind(R"({"claimedId":"desktop-)", 0), 0u) << requests.front().body;

    // The address and the authority were kept for the next run.
    std::ifstream stored(data / "settings.json");
    std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(counterpart.baseUrl() + "\""), std::string::npos);
    EXPECT_NE(text.find(counterpart.authorityFile()), std::string::npos);
}
