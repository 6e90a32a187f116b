/*
 * Validates an address, hands it to the opener program as a child process and keeps the child's
 * pid until the child has been collected. Every open first reaps the children that have finished,
 * so ended ones do not pile up between pages.
 */
#include "BrowserLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/Log.h"

extern char** environ;

namespace host {

namespace {

constexpr const char* kTag = "host";
constexpr size_t kMaxAddressLength = 8192;

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        // Only the text is folded, so the prefix has to be given in lower case. The cast keeps
        // bytes above 0x7f from reaching tolower as negative values, which would be undefined.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

BrowserLauncher::~BrowserLauncher() {
    reap();
}

bool BrowserLauncher::isWebAddress(const std::string& url) {
    if (url.size() > kMaxAddressLength) return false;
    size_t hostStart = 0;
    if (startsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (startsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // Something must follow the scheme, and it must not be another path start.
    if (url.size() == hostStart || url[hostStart] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool BrowserLauncher::open(const std::string& url) {
    reap();
    if (!isWebAddress(url)) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "not opening a page that is not an http(s) address");
        return false;
    }
    // argv wants writable char pointers, so the program name and the address are copied into local
    // strings.
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns its error code instead of setting errno, hence strerror(rc).
    if (rc != 0) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "cannot start %s: %s", program_.c_str(),
                        std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    // Not the address itself: a web-session address may carry credentials.
    eng::logMessage(eng::LogLevel::Info, kTag, "opened a page in the browser");
    return true;
}

void BrowserLauncher::reap() {
    // waitpid gives 0 while the child still runs, which keeps the entry. A negative result, as for
    // a child already collected elsewhere, drops it, or it would stay in the list for good.
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
}

}  // namespace host
