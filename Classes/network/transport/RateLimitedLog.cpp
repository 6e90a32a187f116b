/*
 * Counts lines in windows of one second that start with a printed line, and holds back those over
 * the limit.
 */
#include "network/transport/RateLimitedLog.h"

#include <cstdarg>
#include <cstdio>

namespace transport {

void RateLimitedLog::print(uint32_t nowMs, const char* format, ...) {
    if (!enabled_) return;
    // Unsigned subtraction keeps the window's age right across a clock wrap.
    if (!started_ || nowMs - windowStart_ >= 1000) {
        started_ = true;
        windowStart_ = nowMs;
        inWindow_ = 0;
    }
    if (inWindow_ >= linesPerSecond_) {
        ++heldBack_;
        ++heldBackTotal_;
        return;
    }
    ++inWindow_;
    ++printed_;
    if (heldBack_ > 0) {
        // Not counted in printed_ or against the limit.
        emit("(" + std::to_string(heldBack_) + " more lines about dropped traffic held back)");
        heldBack_ = 0;
    }
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    // Cuts the text at 511 characters.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    emit(line);
}

void RateLimitedLog::emit(const std::string& line) const {
    if (sink_) {
        sink_(line);
        return;
    }
    std::printf("%s\n", line.c_str());
}

}  // namespace transport
