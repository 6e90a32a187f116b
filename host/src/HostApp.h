#pragma once
// One run of the host: picks a window or headless drawing, puts up the game
// (through the library's natives) or the engine demo, runs it and shuts
// down in order. run() gives the process exit code: 0 done, 1 failure,
// 2 something asked for is not known.
#include "HostOptions.h"

namespace host {

class HostApp {
  public:
    explicit HostApp(HostOptions options) : options_(std::move(options)) {}
    int run();

  private:
    HostOptions options_;
};

}  // namespace host
