#pragma once
// One run of the host: picks a window or headless drawing, puts up the game
// (through the library's natives) or the engine demo, runs it and shuts
// down in order. run() gives the process exit code.
#include <string>

#include "HostOptions.h"

namespace host {

enum class ExitCode : int {
    Done = 0,
    Failure = 1,     // e.g. a frame could not be written
    BadRequest = 2,  // bad options, an unknown map, a part not in this build
    NoAssets = 3,    // the asset root is missing or empty
};

class HostApp {
  public:
    explicit HostApp(HostOptions options) : options_(std::move(options)) {}
    int run();
    // The asset root exists and holds something.
    static bool hasAssets(const std::string& root);

  private:
    HostOptions options_;
};

}  // namespace host
