#pragma once
// The engine's own reading of the application's settings (ApplicationIdentity.h).
#include <string>

namespace eng {

// The value of the environment variable, or null when it is unnamed, unset or empty.
const char* identitySetting(const std::string& variable);

// Reads the log threshold again from the application's variable.
void resetLogLevelFromEnvironment();

}  // namespace eng
