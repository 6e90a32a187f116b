/*
 * Picks the folder for the user's data and creates it on request. path only computes a name, from
 * the application's own variable, then XDG, then the home directory; ensureExists does the work on
 * disk.
 */
#include "DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "ApplicationIdentitySetting.h"
#include "engine/ApplicationIdentity.h"
#include "engine/Log.h"

namespace eng {
namespace {

// An empty HOME counts as unset; the password database comes next and /tmp is the last resort.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}

}  // namespace

std::string DataDirectory::path() {
    const ApplicationIdentity& application = applicationIdentity();
    if (const char* dir = identitySetting(application.dataDirectoryVariable)) return dir;
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + application.dataFolderName;
    return homeDirectory() + "/.local/share/" + application.dataFolderName;
}

bool DataDirectory::ensureExists(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Walks the path one level at a time: /a/b gives /a, then /a/b when find returns npos.
        // Searching from pos + 1 skips the leading slash.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        // An existing level is accepted and keeps its mode; new ones get 0700.
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            logMessage(LogLevel::Error, "engine", "cannot create folder %s: %s", partial.c_str(),
                       std::strerror(errno));
            return false;
        }
    }
    // EEXIST is also reported for a plain file, so the final path is checked to be a folder.
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        logMessage(LogLevel::Error, "engine", "data folder %s is not a folder", dir.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
