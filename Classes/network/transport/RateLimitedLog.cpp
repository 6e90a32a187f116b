#include "network/transport/RateLimitedLog.h"

#include <cstdarg>
#include <cstdio>

namespace transport {

void RateLimitedLog::print(uint32_t nowMs, const char* format, ...) {
    if (!enabled_) return;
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
        std::printf("(%llu more lines about dropped traffic held back)\n",
                    static_cast<unsigned long long>(heldBack_));
        heldBack_ = 0;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::printf("\n");
}

}  // namespace transport
