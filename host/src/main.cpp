// The desktop host: plays the Android activity's and the engine renderer's
// part for the game library (see README, "Desktop host").
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "HostApp.h"
#include "HostOptions.h"
#include "engine/ApplicationIdentity.h"
#include "shell/GameIdentity.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pixel buffers (texture copies, frames) always get mappings of their
    // own, so that a sheet's copy the renderer lets go returns to the system;
    // glibc otherwise raises the limit after the first such buffer is freed
    // and serves the next ones from the heap, which keeps them.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
