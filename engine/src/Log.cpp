// Tagged log lines on stderr: "LEVEL/tag: message". The threshold comes from
// the application's log-level variable (verbose, debug, info, warn, error;
// ApplicationIdentity.h) unless set in code; by default only warnings and
// errors reach the terminal.
#include "engine/Log.h"

#include <strings.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "ApplicationIdentitySetting.h"
#include "engine/ApplicationIdentity.h"

namespace eng {
namespace {

constexpr const char* kLevelNames[] = {"VERBOSE", "DEBUG", "INFO", "WARN", "ERROR"};

LogLevel levelFromEnvironment() {
    const char* text = identitySetting(applicationIdentity().logLevelVariable);
    if (!text || !*text) return LogLevel::Warn;
    for (int i = 0; i < 5; ++i) {
        const char* name = kLevelNames[i];
        if (strcasecmp(text, name) == 0 || (text[1] == '\0' && (text[0] | 0x20) == (name[0] | 0x20)))
            return static_cast<LogLevel>(i);
    }
    return LogLevel::Warn;
}

std::atomic<int>& threshold() {
    static std::atomic<int> level{static_cast<int>(levelFromEnvironment())};
    return level;
}

std::mutex& outputMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void resetLogLevelFromEnvironment() {
    threshold().store(static_cast<int>(levelFromEnvironment()));
}

void setLogLevel(LogLevel level) {
    threshold().store(static_cast<int>(level));
}

LogLevel getLogLevel() {
    return static_cast<LogLevel>(threshold().load());
}

void logMessageV(LogLevel level, const char* tag, const char* format, va_list args) {
    const int index = static_cast<int>(level);
    if (index < threshold().load() || index < 0 || index > 4) return;

    std::string line = kLevelNames[index];
    line += '/';
    line += tag ? tag : "";
    line += ": ";
    va_list copy;
    va_copy(copy, args);
    char small[512];
    const int needed = std::vsnprintf(small, sizeof small, format ? format : "", copy);
    va_end(copy);
    if (needed < 0) {
        line += "(bad log format)";
    } else if (static_cast<size_t>(needed) < sizeof small) {
        line.append(small, static_cast<size_t>(needed));
    } else {
        std::string big(static_cast<size_t>(needed) + 1, '\0');
        std::vsnprintf(big.data(), big.size(), format, args);
        big.resize(static_cast<size_t>(needed));
        line += big;
    }
    line += '\n';

    // One write per line, so lines from several threads never interleave.
    std::lock_guard lock(outputMutex());
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void logMessage(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logMessageV(level, tag, format, args);
    va_end(args);
}

}  // namespace eng
