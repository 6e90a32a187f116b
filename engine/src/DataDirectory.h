#pragma once
// Where the user's data lives: KV2_DATA_DIR, else the XDG data home
// ($XDG_DATA_HOME or ~/.local/share) with the folder "kv2".
#include <string>

namespace eng {

class DataDirectory {
  public:
    // The folder, without a trailing slash; not created.
    static std::string path();
    // Creates the folder (and its parents) private to the user; false on failure.
    static bool ensureExists(const std::string& dir);
};

}  // namespace eng
