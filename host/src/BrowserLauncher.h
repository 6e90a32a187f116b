#pragma once
// Opens web pages in the user's browser with xdg-open, started directly
// (posix_spawnp, the address as its own argument, never through a shell).
// Only http and https addresses without spaces or control characters are
// opened. Finished children are reaped by reap() and on destruction.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace host {

class BrowserLauncher {
  public:
    // The opener is looked up on PATH unless it names a path.
    explicit BrowserLauncher(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~BrowserLauncher();
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

    static bool isWebAddress(const std::string& url);

    // False (with a log line) when the address is refused or xdg-open cannot start.
    bool open(const std::string& url);
    // Collects children that have ended; never blocks.
    void reap();
    size_t runningCount() const { return children_.size(); }

  private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace host
