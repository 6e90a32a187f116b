#pragma once
// Runs kv2host programs as the test's children: a free loopback port range to
// meet on, a scratch folder per test, and each run's output kept in files.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace hosttest {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder made from a mkdtemp pattern ("/tmp/name-XXXXXX"); empty if none could be made.
inline fs::path scratchFolder(std::string pattern) {
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

inline std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// This process's environment with `extra` ("NAME=value") replacing or adding.
inline std::vector<std::string> environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& own : extra)
            replaced = replaced || entry.rfind(own.substr(0, own.find('=') + 1), 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Waits for the child until the deadline; kills it past that. Its exit code, or 128 + signal.
inline int waitFor(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0) return -1;
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

inline bool udpPortFree(int port) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool bound = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(s);
    return bound;
}

// Eleven free ports in a row for hosting and searching: above the range the
// system hands out for port 0 and the network tests' own ranges (62331 to
// 62531), drawn at run time so that runs side by side (other worktrees, other
// tests, told apart by `salt`) take ranges of their own.
inline int freePortRange(uint32_t salt = 0) {
    std::mt19937 draw(static_cast<uint32_t>(getpid()) ^ static_cast<uint32_t>(time(nullptr)) ^ salt);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int first = std::uniform_int_distribution<int>(63000, 65500)(draw);
        bool free = true;
        for (int port = first; port <= first + 10 && free; ++port) free = udpPortFree(port);
        if (free) return first;
    }
    return 0;
}

// One kv2host run in a folder of its own; its standard output and error go
// to files there, read back into `output` and `errors` when it ends.
struct HostProcess {
    fs::path folder;
    pid_t pid = 0;
    int code = -1;
    std::string output, errors;

    // Starts the program with `args`; `env` entries ("NAME=value") replace or add to this process's.
    bool start(const fs::path& where, std::vector<std::string> args,
               const std::vector<std::string>& env = {}) {
        folder = where;
        fs::create_directories(folder);
        args.insert(args.begin(), KV2_HOST_BINARY);
        auto argv = pointers(args);
        std::vector<std::string> envText = environment(env);
        auto envp = pointers(envText);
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
    // Starts the program playing `script` with a data folder and a home of its
    // own in `where`, writing its frames there. The log speaks at info level,
    // so that the screens it enters can be read back.
    bool play(const fs::path& where, const std::string& script, std::vector<std::string> args) {
        fs::create_directories(where / "data");
        std::ofstream(where / "script.txt") << script;
        args.insert(args.end(), {"--script", (where / "script.txt").string(), "--frames-out",
                                 (where / "frames").string()});
        return start(where, std::move(args),
                     {"KV2_DATA_DIR=" + (where / "data").string(), "HOME=" + where.string(),
                      "KV2_LOG_LEVEL=info"});
    }
    // Waits for it to end until the deadline, killing it past that.
    void finish(Clock::time_point deadline) {
        if (pid > 0) code = waitFor(pid, deadline);
        pid = 0;
        output = readFile(folder / "stdout.txt");
        errors = readFile(folder / "stderr.txt");
    }
    // Waits for it to end however long it takes.
    void wait() { finish(Clock::time_point::max()); }
    // Once it ended: whether its standard error holds the text.
    bool says(const std::string& text) const { return errors.find(text) != std::string::npos; }
    // While it runs: waits until its standard error holds the text.
    bool waitToSay(const std::string& text, std::chrono::seconds limit) const {
        const auto end = Clock::now() + limit;
        while (readFile(folder / "stderr.txt").find(text) == std::string::npos) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
};

}  // namespace hosttest
