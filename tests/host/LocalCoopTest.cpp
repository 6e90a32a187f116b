// Two kv2host programs on this machine play co-op survival over the local
// network: one hosts and so leads, the other finds it by the discovery search
// on loopback and joins. The leader's drones come into play on the joiner, and
// both count the lives they share down as each of them dies.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kRunLimit = std::chrono::seconds(120);

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool udpPortFree(int port) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool bound = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(s);
    return bound;
}

// Eleven free ports in a row for hosting and searching, drawn at run time
// above the range handed out for port 0 and the other network tests' ranges,
// so that runs side by side in other worktrees take ranges of their own.
int freePortRange() {
    std::mt19937 draw(static_cast<uint32_t>(getpid()) ^ static_cast<uint32_t>(time(nullptr)) ^ 0x5eedu);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int first = std::uniform_int_distribution<int>(63000, 65500)(draw);
        bool free = true;
        for (int port = first; port <= first + 10 && free; ++port) free = udpPortFree(port);
        if (free) return first;
    }
    return 0;
}

// One running kv2host with a data folder of its own; its standard output and
// error go to files in its folder.
struct CoopHost {
    fs::path folder;
    pid_t pid = 0;
    int code = -1;
    std::string output, errors;

    bool spawn(const fs::path& where, const std::string& script, std::vector<std::string> args) {
        folder = where;
        fs::create_directories(folder / "data");
        std::ofstream(folder / "script.txt") << script;
        args.insert(args.begin(), KV2_HOST_BINARY);
        args.insert(args.end(), {"--script", (folder / "script.txt").string(), "--frames-out",
                                 (folder / "frames").string()});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("KV2_DATA_DIR=", 0) != 0 && entry.rfind("HOME=", 0) != 0) env.push_back(entry);
        }
        env.push_back("KV2_DATA_DIR=" + (folder / "data").string());
        env.push_back("HOME=" + folder.string());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string out = (folder / "stdout.txt").string(), err = (folder / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned = posix_spawn(&pid, KV2_HOST_BINARY, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) pid = 0;
        return spawned == 0;
    }
    // While it runs: waits until its standard error holds the text.
    bool waitToSay(const std::string& text, std::chrono::seconds limit) const {
        const auto end = Clock::now() + limit;
        while (readFile(folder / "stderr.txt").find(text) == std::string::npos) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    // Waits for it to end until the deadline, killing it past that.
    void finish(Clock::time_point deadline) {
        int status = 0;
        while (pid > 0) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                pid = 0;
            } else if (done < 0) {
                pid = 0;
            } else if (Clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                code = -2;
                pid = 0;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        output = readFile(folder / "stdout.txt");
        errors = readFile(folder / "stderr.txt");
    }
};

// What a host's peer log says of the drones and the lives.
struct SeenCoop {
    std::map<std::string, std::vector<std::pair<int, int>>> drones;
    std::vector<int> lives;
};

SeenCoop readCoopLog(const std::string& output) {
    SeenCoop seen;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string head, kind;
        in >> head >> kind;
        if (head != "kv2host:") continue;
        if (kind == "lives") {
            int lives = -1;
            if (in >> lives && (seen.lives.empty() || seen.lives.back() != lives))
                seen.lives.push_back(lives);
        } else if (kind == "drone") {
            std::string id, wx, wy;
            int x = 0, y = 0;
            if (in >> id >> wx >> x >> wy >> y && wx == "x" && wy == "y") seen.drones[id].emplace_back(x, y);
        }
    }
    return seen;
}

class LocalCoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv2-lan-coop-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        folder_ = pattern;
    }
    void TearDown() override {
        for (CoopHost* p : {&host_, &guest_})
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
    CoopHost host_, guest_;
};

// Each player is killed twice, so the four lives they share run out.
constexpr const char* kHostScript = "0 wait peer\n2 die\n2.5 wait alive\n4 die\n";
constexpr const char* kGuestScript = "0 wait peer\n4 die\n4.5 wait alive\n6 die\n";

TEST_F(LocalCoopTest, TheJoinerSharesTheHostsDronesAndTheirLives) {
    const int port = freePortRange();
    ASSERT_NE(port, 0) << "no eleven free UDP ports in a row above 63000";
    // The four deaths come within about 15 s; the runs last far longer so that a
    // loaded machine still logs the last life going before they end.
    ASSERT_TRUE(host_.spawn(folder_ / "host", kHostScript, coopArgs("host", port, "50")));
    ASSERT_TRUE(host_.waitToSay("kv2host: hosting the local-network game", std::chrono::seconds(30)));
    ASSERT_TRUE(guest_.spawn(folder_ / "join", kGuestScript, coopArgs("join", port, "40")));
    const auto deadline = Clock::now() + kRunLimit;
    guest_.finish(deadline);
    host_.finish(deadline);
    ASSERT_EQ(host_.code, 0) << host_.errors;
    ASSERT_EQ(guest_.code, 0) << guest_.errors;
    EXPECT_NE(guest_.errors.find("kv2host: player 2 joined the local-network game (I am player 3)"),
              std::string::npos)
        << guest_.errors;

    const SeenCoop leader = readCoopLog(host_.output), joiner = readCoopLog(guest_.output);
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
