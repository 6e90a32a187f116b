#pragma once
// Whole-file reads and crash-safe replacement of small files: the new content
// goes to "<path>.tmp.<pid>" in the same folder, is synced, then renamed over
// the old file, so a reader sees either the old or the new content, never a
// mix. The pid keeps two processes on one folder out of each other's way.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
  public:
    // The temporary file that a replacement of path by this process writes first.
    static std::string tempPathFor(const std::string& path);
    // Removes temporary files of path left by processes that no longer run.
    static void removeStaleTemps(const std::string& path);
    // Replaces path with data, created with the given mode; on failure the old
    // file is untouched and error holds the reason.
    static bool replace(const std::string& path, std::string_view data, mode_t mode, std::string& error);
    // Reads the whole file. False with errnoOut set when it cannot be read
    // (ENOENT when it does not exist).
    static bool read(const std::string& path, std::string& out, int& errnoOut);
    // Renames a damaged file aside as "<path>.corrupt-<n>" with the first free n;
    // gives the new name, or "" when the rename failed.
    static std::string setAside(const std::string& path);
};

}  // namespace eng
