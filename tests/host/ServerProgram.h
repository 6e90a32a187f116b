#pragma once
// The game server program (kv2server) as a test's child on a free port of
// loopback, its commands through a pipe; "quit" when the object goes.
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostProcess.h"

namespace hosttest {

// The game server program on a free port, its commands through a pipe.
class ServerProgram {
  public:
    // Options beyond the free port, as the command line takes them.
    explicit ServerProgram(const std::vector<std::string>& options = {}) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{KV2_SERVER_BINARY, "--port", "0"};
        args.insert(args.end(), options.begin(), options.end());
        auto argv = pointers(args);
        std::vector<std::string> env = environment({});
        auto envp = pointers(env);
        const int spawned =
            posix_spawn(&pid_, KV2_SERVER_BINARY, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        commands_ = in[1];
        output_ = out[0];
        if (spawned != 0) {
            pid_ = 0;
            return;
        }
        // "kv2server: listening on UDP port N"
        const std::string marker = "listening on UDP port ";
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline && port_ == 0) {
            pollfd p{output_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(output_, buffer, sizeof buffer);
            if (n <= 0) break;
            seen_.append(buffer, static_cast<size_t>(n));
            if (const size_t at = seen_.find(marker);
                at != std::string::npos && seen_.find('\n', at) != std::string::npos)
                port_ = std::atoi(seen_.c_str() + at + marker.size());
        }
    }
    ~ServerProgram() {
        if (commands_ >= 0) {
            const char quit[] = "quit\n";
            (void)!write(commands_, quit, sizeof quit - 1);
            close(commands_);
        }
        if (pid_ > 0) waitFor(pid_, Clock::now() + std::chrono::seconds(10));
        if (output_ >= 0) close(output_);
    }
    int port() const { return port_; }

  private:
    pid_t pid_ = 0;
    int commands_ = -1;
    int output_ = -1;
    int port_ = 0;
    std::string seen_;
};

}  // namespace hosttest
