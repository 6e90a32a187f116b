// Runs the kv2host program itself, headless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "MatchOpener.h"
#include "WebCounterpart.h"

// POSIX leaves this declaration to the program. Only the terminal test uses it here, to pass the
// environment on unchanged; the other runs get a list built by HostProcess.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The code stays -1 when the program could not be started, which no test takes for an expected
// exit. A program ended by a signal gives 128 plus the signal number. The two strings are filled
// by position in runHostIn, so swapping these fields would compile and exchange the streams.
struct HostRun {
    int code = -1;
    std::string errors;  // what the program wrote to stderr
    std::string output;  // and to stdout
};

// Runs the host with `args`; `environment` entries ("NAME=value") replace or
// add to this process's. Its output goes to files in `scratch`.
HostRun runHostIn(const fs::path& scratch, std::vector<std::string> args,
                  const std::vector<std::string>& environment = {}) {
    hosttest::HostProcess host;
    if (!host.start(scratch, std::move(args), environment)) return {};
    // There is no deadline, so the call lasts as long as the program does. The output files are
    // read into strings only after it has ended.
    host.wait();
    return {host.code, host.errors, host.output};
}

// The search resumes one character after the last hit, so overlapping matches count as well: "aa"
// occurs twice in "aaa". Tests use it where a message must appear exactly once.
int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Compares the eight signature bytes and asks for more than 100 bytes, so a file holding only the
// header does not pass. A missing or shorter file fails the read, and the condition stops before
// file_size, which would throw for a missing file.
bool isPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    return in && std::string(head, 8) == "\x89PNG\r\n\x1a\n" && fs::file_size(file) > 100;
}

// Each test gets a new folder for frames and test files, and a second one for the program's output
// on its first run. Both go in TearDown, which copes with a scratch folder that was never made.
class HostProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = hosttest::scratchFolder("/tmp/kv2-host-XXXXXX");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        fs::remove_all(scratch_, ignored);
    }
    // The program's output files live beside the frames folder, not in it.
    HostRun runHost(std::vector<std::string> args, const std::vector<std::string>& environment = {}) {
        // Runs within one test share this folder, and each start truncates the two output files.
        // Earlier results stay valid because HostRun holds its own strings.
        if (scratch_.empty()) scratch_ = hosttest::scratchFolder("/tmp/kv2-host-out-XXXXXX");
        if (scratch_.empty()) return {};
        return runHostIn(scratch_, std::move(args), environment);
    }
    // Looks at the top level only and returns the files in no set order. Tests that read the first
    // entry therefore assert a count of one before.
    std::vector<fs::path> pngs() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(folder_)) {
            if (e.path().extension() == ".png") found.push_back(e.path());
        }
        return found;
    }
    fs::path folder_;
    fs::path scratch_;
};

}  // namespace

TEST_F(HostProgramTest, DemoRunsHeadlessAndWritesItsFrame) {
    ASSERT_EQ(runHost({"--demo", "--seconds", "1", "--frames-out", folder_.string()}).code, 0);
    const auto files = pngs();
    ASSERT_EQ(files.size(), 1u);  // frame 60 is the last
    EXPECT_EQ(files[0].filename(), "frame_000060.png");
    EXPECT_TRUE(isPng(files[0]));
}

TEST_F(HostProgramTest, GameLaunchesHeadlessAndWritesFrames) {
    ASSERT_EQ(runHost({"--headless", "--seconds", "2.5", "--frames-out", folder_.string()}).code, 0);
    const auto files = pngs();
    EXPECT_EQ(files.size(), 3u);  // frames 60, 120 and the last, 150
    for (const auto& f : files) EXPECT_TRUE(isPng(f)) << f;
}

TEST_F(HostProgramTest, SurvivalRunsHeadlessForSecondsOfPlay) {
    const HostRun run =
        runHost({"--headless", "--mode", "1", "--seconds", "12", "--frames-out", folder_.string()});
    EXPECT_EQ(run.code, 0) << run.errors;
    // 12 seconds at 60 frames a second make 720. The text is checked beside the exit code, so a
    // run of another length does not pass just because it ended with 0.
    EXPECT_NE(run.errors.find("headless, 720 frames"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("cannot open a match"), std::string::npos) << run.errors;
}

TEST_F(HostProgramTest, TrainingRunsHeadlessForSecondsOfTheCourse) {
    const HostRun run =
        runHost({"--headless", "--mode", "0", "--seconds", "12", "--frames-out", folder_.string()});
    EXPECT_EQ(run.code, 0) << run.errors;
    EXPECT_NE(run.errors.find("headless, 720 frames"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("cannot open a match"), std::string::npos) << run.errors;
    EXPECT_FALSE(pngs().empty());
}

// Exit code 2 covers more than bad syntax. The unknown map and the unreadable script are
// well-formed options that fail only when they are looked up, and their messages must help: the
// first has to list a real map name, the second the file asked for.
TEST_F(HostProgramTest, RefusesWhatItCannotDo) {
    EXPECT_EQ(runHost({"--size", "wide"}).code, 2);
    EXPECT_EQ(runHost({"--headless", "--mode", "9"}).code, 2);
    const HostRun unknown =
        runHost({"--headless", "--seconds", "0", "--map", "No Such Map", "--frames-out", folder_.string()});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.errors.find("\"High Tower\""), std::string::npos) << unknown.errors;
    const HostRun unreadable = runHost({"--headless", "--script", (folder_ / "none.txt").string()});
    EXPECT_EQ(unreadable.code, 2);
    EXPECT_NE(unreadable.errors.find("none.txt"), std::string::npos) << unreadable.errors;
}

TEST_F(HostProgramTest, ARunOfFramesReplacesTheFramesOfAnEarlierOne) {
    ASSERT_EQ(runHost({"--headless", "--seconds", "2", "--frames-out", folder_.string()}).code, 0);
    // The first run leaves frames 60 and 120. The second writes only frame 60, so a leftover frame
    // 120 would make the count below two.
    ASSERT_EQ(runHost({"--headless", "--seconds", "1", "--frames-out=" + folder_.string()}).code, 0);
    const auto files = pngs();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "frame_000060.png");
}

TEST_F(HostProgramTest, AFramesFolderThatCannotBeWrittenIsReportedBeforeAnyFrame) {
    // The temporary stream closes at the end of this statement, so the plain file is in place
    // before the host tries to make a folder beneath it.
    std::ofstream(folder_ / "plain") << "a file, not a folder";
    const HostRun run =
        runHost({"--headless", "--seconds", "1", "--frames-out", (folder_ / "plain" / "frames").string()});
    // An unusable output folder gives 1, apart from 2 for refused arguments and 3 for missing
    // assets.
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(countOf(run.errors, "cannot write frames to " + (folder_ / "plain" / "frames").string() + ": " +
                                      std::error_code(ENOTDIR, std::generic_category()).message()),
              1)
        << run.errors;
    EXPECT_EQ(run.errors.find("headless,"), std::string::npos) << run.errors;  // nothing was simulated
}

TEST_F(HostProgramTest, WithoutAssetsItNamesTheRootAndTheSettingOnceAndExitsWithItsOwnCode) {
    const fs::path empty = folder_ / "empty";
    fs::create_directories(empty);
    // A root that exists but is empty and one that does not exist must end the same way. The
    // message names the root just once, however many assets could not be found.
    for (const fs::path& root : {empty, folder_ / "missing"}) {
        const HostRun run = runHost({"--headless", "--seconds", "1"}, {"KV2_ASSETS=" + root.string()});
        EXPECT_EQ(run.code, 3) << root;
        EXPECT_EQ(countOf(run.errors, "no game assets in " + root.string()), 1) << run.errors;
        EXPECT_NE(run.errors.find("KV2_ASSETS"), std::string::npos) << run.errors;
    }
}

TEST_F(HostProgramTest, MapNamesMatchWithoutRegardToCaseAndFixedMapModesSayTheyIgnoreThem) {
    // Zero seconds still simulate one frame, which keeps these runs short while the match is
    // opened all the same.
    const HostRun anyCase =
        runHost({"--headless", "--seconds", "0", "--map=high tower", "--frames-out", folder_.string()});
    EXPECT_EQ(anyCase.code, 0) << anyCase.errors;
    EXPECT_EQ(anyCase.errors.find("ignored"), std::string::npos) << anyCase.errors;
    const HostRun training = runHost(
        {"--headless", "--seconds", "0", "--map", "Icebox", "--mode", "0", "--frames-out", folder_.string()});
    // A map that the mode cannot use is reported but not refused, so the run still ends with 0.
    EXPECT_EQ(training.code, 0) << training.errors;
    EXPECT_EQ(countOf(training.errors, "--map \"Icebox\" is ignored: training plays its own map"), 1)
        << training.errors;
}

TEST_F(HostProgramTest, VersionAndHelpGoToStandardOutput) {
    const HostRun version = runHost({"--version"});
    EXPECT_EQ(version.code, 0);
    // Comparing the whole text, and not searching in it, also shows that nothing else reaches
    // standard output.
    EXPECT_EQ(version.output, std::string("kv2host ") + KV2_VERSION + "\n");
    const HostRun help = runHost({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("--version"), std::string::npos);
}

TEST_F(HostProgramTest, ALongRunShowsItsProgressOnATerminalOnly) {
    // stderr on a pseudo-terminal, as in a shell.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // HostProcess sends standard error to a file, so this test starts the program itself. The
    // terminal must be granted and unlocked before its other end can be opened by name.
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // ptsname returns a buffer that a later call may overwrite, hence the copy.
    const std::string terminal = ::ptsname(master);
    std::vector<std::string> args = {KV2_HOST_BINARY, "--headless",    "--seconds", "2",
                                     "--frames-out",  folder_.string()};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change or go away until the
    // program has been spawned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only descriptor 2 becomes the terminal; standard output is inherited from the test. O_NOCTTY
    // keeps it from becoming the controlling terminal of the child.
    posix_spawn_file_actions_addopen(&actions, 2, terminal.c_str(), O_RDWR | O_NOCTTY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, KV2_HOST_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    std::string shown;
    char buffer[4096];
    // The terminal is drained before waitpid. Waiting first could block both sides, the program on
    // a full terminal buffer and the test on the program. The test itself never opens the other
    // end, so the read fails once the program is gone and the loop ends.
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);  // EIO once the program has closed it
        if (n <= 0) break;
        shown.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ::close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    EXPECT_NE(shown.find("kv2host: frame 60 of 120, 1.0 of 2.0 s simulated"), std::string::npos) << shown;
    EXPECT_NE(shown.find("kv2host: frame 120 of 120, 2.0 of 2.0 s simulated"), std::string::npos) << shown;

    // The same length of run with standard error going to a file must show no progress.
    const HostRun piped = runHost({"--headless", "--seconds", "2", "--frames-out", folder_.string()});
    EXPECT_EQ(piped.code, 0);
    EXPECT_EQ(piped.errors.find("simulated"), std::string::npos) << piped.errors;
}

// A person's run against the counterpart: the host stores where the service
// is, gives itself an identity and asks for a web session over checked HTTPS.
TEST_F(HostProgramTest, PointedAtAWebServiceItAsksForASession) {
    testsupport::WebCounterpart counterpart;
    ASSERT_TRUE(counterpart.ok());
    // Copied into a string, because setenv may replace the storage that getenv points to.
    const std::string saved = std::getenv("KV2_DATA_DIR") ? std::getenv("KV2_DATA_DIR") : "";
    const fs::path data = folder_ / "data";
    fs::create_directories(data);
    // The child's environment is built from this process's at each start, so the variable set here
    // reaches the host.
    setenv("KV2_DATA_DIR", data.c_str(), 1);
    // 60 seconds are 3600 simulated frames, of which every sixtieth is written: 60 small pictures.
    // The address is given with a trailing slash on purpose for the check of the stored settings
    // below.
    const HostRun run = runHost({"--headless", "--size", "96x64", "--seconds", "60", "--frames-out",
                                 folder_.string(), "--web-service", counterpart.baseUrl() + "/",
                                 "--web-authority", counterpart.authorityFile()});
    // Put back before the assertion on the run, which would leave the test at once and keep later
    // tests pointed at a folder that is already removed.
    setenv("KV2_DATA_DIR", saved.c_str(), 1);
    ASSERT_EQ(run.code, 0) << run.errors;
    const auto requests = counterpart.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().method, "POST");
    EXPECT_EQ(requests.front().target, "/games/brambleton2/api/session/create");
    // rfind with position 0 tests for a prefix; what follows "desktop-" in the identity is left
    // open.
    EXPECT_EQ(requests.front().body.rfind(R"({"claimedId":"desktop-)", 0), 0u) << requests.front().body;

    // The address and the authority were kept for the next run.
    std::ifstream stored(data / "settings.json");
    std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    // The closing quote belongs to the search text: it matches only if the address was stored
    // without the slash it was given with.
    EXPECT_NE(text.find(counterpart.baseUrl() + "\""), std::string::npos);
    EXPECT_NE(text.find(counterpart.authorityFile()), std::string::npos);
}

TEST_F(HostProgramTest, ByDefaultOnlyWarningsReachTheTerminalAndThirdPartyChatterGoesThroughTheLog) {
    // Zero means that a hundred draws found no free range. The lowest port is at most 65500, so
    // the eleventh is at most 65510.
    const int port = hosttest::freePortRange();
    ASSERT_NE(port, 0) << "no eleven free UDP ports in a row above 63000";
    // Hosting starts the relay server and the physics library: both have things to say.
    const std::vector<std::string> args{"--headless",    "--mode",     "3",
                                        "--lan",         "host",       "--lan-broadcast",
                                        "127.0.0.1",     "--lan-port", std::to_string(port),
                                        "--seconds",     "2",          "--frames-out",
                                        folder_.string()};
    // Both rows displace a KV2_LOG_LEVEL inherited from the shell, since entries are matched on
    // the name up to the equals sign.
    const struct {
        const char* level;
        bool chatterShown;
    } table[] = {{"KV2_LOG_LEVEL=", false}, {"KV2_LOG_LEVEL=debug", true}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.level);
        const HostRun run = runHost(args, {row.level});
        ASSERT_EQ(run.code, 0) << run.errors;
        // Nothing of the libraries' or the relay's own on standard output, ever.
        EXPECT_EQ(run.output.find("Chipmunk"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Starting the server"), std::string::npos) << run.output;
        EXPECT_EQ(run.errors.find("ALSA lib"), std::string::npos) << run.errors;
        // In the log at debug level, and only there.
        EXPECT_EQ(run.errors.find("DEBUG/chipmunk: Initializing cpSpace") != std::string::npos,
                  row.chatterShown)
            << run.errors;
        // Comparing whether the text was found with the row's flag checks presence at debug level
        // and absence by default in one statement.
        EXPECT_EQ(
            run.errors.find("DEBUG/main: Starting the server with max connections") != std::string::npos,
            row.chatterShown)
            << run.errors;
        // Beyond the two known messages, the default level must let through no line tagged INFO or
        // DEBUG from any source. The debug row is left out, as it has to contain such lines.
        if (!row.chatterShown) {
            EXPECT_EQ(run.errors.find("INFO/"), std::string::npos) << run.errors;
            EXPECT_EQ(run.errors.find("DEBUG/"), std::string::npos) << run.errors;
        }
    }
}
