#pragma once
// What the application that starts the engine calls itself. The engine knows
// no application: the name of the user's data folder, the environment
// variables that move the data folder, the asset root and the log threshold,
// and the asset root to fall back on come from here. The application sets it
// first thing, before any other engine call or thread; setting the same
// identity again changes nothing. An empty variable name is never read.
#include <string>

namespace eng {

struct ApplicationIdentity {
    // The user's data folder below the XDG data home ($XDG_DATA_HOME or ~/.local/share).
    std::string dataFolderName = "engine";
    // Names the data folder outright.
    std::string dataDirectoryVariable;
    // Names the asset root.
    std::string assetRootVariable;
    // The log threshold (verbose, debug, info, warn, error).
    std::string logLevelVariable;
    // The asset root when no variable names one and no "assets" folder sits
    // beside the program.
    std::string fallbackAssetRoot;

    bool operator==(const ApplicationIdentity&) const = default;
};

void setApplicationIdentity(ApplicationIdentity identity);
const ApplicationIdentity& applicationIdentity();

}  // namespace eng
