#include "engine/ApplicationIdentity.h"

#include <cstdlib>
#include <utility>

#include "ApplicationIdentitySetting.h"
#include "engine/Log.h"

namespace eng {
namespace {

ApplicationIdentity& identity() {
    static ApplicationIdentity current;
    return current;
}

}  // namespace

void setApplicationIdentity(ApplicationIdentity value) {
    // Only reads when nothing changes: a library's load hook may name the
    // identity its program already set, with other threads running.
    if (value == identity()) return;
    const bool newLogVariable = value.logLevelVariable != identity().logLevelVariable;
    identity() = std::move(value);
    // A line logged before the application named its variable read no threshold;
    // naming the same one again keeps a threshold set in code.
    if (newLogVariable) resetLogLevelFromEnvironment();
}

const ApplicationIdentity& applicationIdentity() {
    return identity();
}

const char* identitySetting(const std::string& variable) {
    if (variable.empty()) return nullptr;
    const char* value = std::getenv(variable.c_str());
    return value && *value ? value : nullptr;
}

}  // namespace eng
