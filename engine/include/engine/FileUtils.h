#pragma once
// Finds packaged asset files below the asset root through the search paths and
// the resource folder ("sd", "hd", "hdr"), reads files, and names the writable
// data folder.
//
// Asset root: the folder the application's asset-root variable names, else
// "<folder of the executable>/assets" when that exists, else the
// application's fallback root (ApplicationIdentity.h); setAssetRoot overrides it.
// Lookup of a name: for each search path S ("" first, then the paths as set),
// "<root>/S/<resdir>/name", then "<root>/S/name"; the first existing file wins.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
  public:
    static FileUtils* sharedFileUtils();

    void setAssetRoot(const std::string& root);
    std::string getAssetRoot() const;

    // Relative paths are below the asset root; absolute ones are used as they are.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    std::vector<std::string> getSearchPaths() const;

    // The folder tried first inside each search path; "" for none.
    void setResourceDirectory(const std::string& dir);
    std::string getResourceDirectory() const;

    // For the program's own names: an absolute existing file is given as it is.
    // Names with a ".." component are refused. "" when not found.
    std::string fullPathForFilename(const std::string& name) const;
    // For names read from data (maps, sheets, replies): absolute names and ".."
    // components are refused, so they cannot reach outside the asset root.
    std::string fullPathForDataFilename(const std::string& name) const;
    // True for names that may come from data: relative, no "..", no NUL.
    static bool isSafeDataName(const std::string& name);

    // Names are looked up as above; absolute paths are read directly.
    bool isFileExist(const std::string& path) const;
    // Empty on failure, with a log line.
    std::vector<unsigned char> getFileData(const std::string& path) const;
    std::string getStringFromFile(const std::string& path) const;

    // The user's data folder with a trailing "/", created when missing.
    std::string getWritablePath() const;

    FileUtils();

  private:
    std::string lookUp(const std::string& name) const;

    mutable std::mutex mutex_;
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string resourceDirectory_;
    mutable std::map<std::string, std::string> foundCache_;
};

}  // namespace eng
