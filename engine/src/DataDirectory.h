#pragma once
// Where the user's data lives: the folder the application's data-folder
// variable names, else the XDG data home ($XDG_DATA_HOME or ~/.local/share)
// with the application's folder name (ApplicationIdentity.h).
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
