#pragma once
// Tagged log lines on stderr ("main", "FileUtils", ...). Secrets are
// never passed here.
#include <cstdarg>

namespace eng {

enum class LogLevel { Verbose, Debug, Info, Warn, Error };

void logMessage(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void logMessageV(LogLevel level, const char* tag, const char* format, va_list args);

// Lines below this level are dropped (default Warn, else the level the
// application's log-level variable names; see ApplicationIdentity.h).
void setLogLevel(LogLevel level);
LogLevel getLogLevel();

}  // namespace eng
