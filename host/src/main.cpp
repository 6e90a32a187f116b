// The desktop host: plays the Android activity's and the engine renderer's
// part for the game library (see README, "Desktop host").
#include <cstdio>
#include <string>
#include <vector>

#include "HostApp.h"
#include "HostOptions.h"
#include "engine/ApplicationIdentity.h"
#include "shell/GameIdentity.h"

int main(int argc, char** argv) {
    eng::setApplicationIdentity(gameIdentity(KV2_BUILD_ASSET_DIR));
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = host::HostOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "kv2host: %s\n%s", error.c_str(), host::HostOptions::usage().c_str());
        return static_cast<int>(host::ExitCode::BadRequest);
    }
    if (options->help) {
        std::fputs(host::HostOptions::usage().c_str(), stdout);
        return static_cast<int>(host::ExitCode::Done);
    }
    if (options->version) {
        std::fputs(host::HostOptions::versionText().c_str(), stdout);
        return static_cast<int>(host::ExitCode::Done);
    }
    return host::HostApp(*options).run();
}
