#include "engine/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "ApplicationIdentitySetting.h"
#include "AtomicFile.h"
#include "DataDirectory.h"
#include "engine/ApplicationIdentity.h"
#include "engine/Log.h"

namespace eng {
namespace {

constexpr const char* kTag = "FileUtils";

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool hasParentComponent(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a.back() == '/' ? a + b : a + "/" + b;
}

std::string defaultAssetRoot() {
    const ApplicationIdentity& application = applicationIdentity();
    if (const char* env = identitySetting(application.assetRootVariable)) {
        // A relative setting means relative to where the program was started.
        std::error_code error;
        const auto absolute = std::filesystem::absolute(env, error);
        return error ? std::string(env) : absolute.lexically_normal().string();
    }
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        std::string path(exe, static_cast<size_t>(n));
        const std::string besideExe = path.substr(0, path.rfind('/')) + "/assets";
        if (isDirectory(besideExe)) return besideExe;
    }
    return application.fallbackAssetRoot;
}

}  // namespace

FileUtils* FileUtils::sharedFileUtils() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : root_(defaultAssetRoot()) {}

void FileUtils::setAssetRoot(const std::string& root) {
    std::lock_guard lock(mutex_);
    root_ = root;
    foundCache_.clear();
}

std::string FileUtils::getAssetRoot() const {
    std::lock_guard lock(mutex_);
    return root_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    for (const auto& path : paths)
        if (!path.empty()) searchPaths_.push_back(path);  // "" is always searched first anyway
    foundCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (path.empty()) return;
    searchPaths_.push_back(path);
    foundCache_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setResourceDirectory(const std::string& dir) {
    std::lock_guard lock(mutex_);
    resourceDirectory_ = dir;
    foundCache_.clear();
}

std::string FileUtils::getResourceDirectory() const {
    std::lock_guard lock(mutex_);
    return resourceDirectory_;
}

bool FileUtils::isSafeDataName(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.find('\0') == std::string::npos &&
           !hasParentComponent(name);
}

std::string FileUtils::lookUp(const std::string& name) const {
    std::lock_guard lock(mutex_);
    if (const auto it = foundCache_.find(name); it != foundCache_.end()) {
        if (isRegularFile(it->second)) return it->second;
        foundCache_.erase(it);
    }
    std::vector<std::string> folders{root_};
    for (const auto& path : searchPaths_) folders.push_back(path.front() == '/' ? path : join(root_, path));
    for (const auto& folder : folders) {
        if (!resourceDirectory_.empty()) {
            const std::string candidate = join(join(folder, resourceDirectory_), name);
            if (isRegularFile(candidate)) return foundCache_[name] = candidate;
        }
        const std::string candidate = join(folder, name);
        if (isRegularFile(candidate)) return foundCache_[name] = candidate;
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || name.find('\0') != std::string::npos || hasParentComponent(name)) {
        if (!name.empty()) logMessage(LogLevel::Warn, kTag, "refusing file name \"%s\"", name.c_str());
        return "";
    }
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    return lookUp(name);
}

std::string FileUtils::fullPathForDataFilename(const std::string& name) const {
    if (!isSafeDataName(name)) {
        logMessage(LogLevel::Warn, kTag, "refusing file name \"%s\" from data", name.c_str());
        return "";
    }
    return lookUp(name);
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

std::vector<unsigned char> FileUtils::getFileData(const std::string& path) const {
    const std::string full = fullPathForFilename(path);
    if (full.empty()) {
        logMessage(LogLevel::Error, kTag, "file not found: \"%s\"", path.c_str());
        return {};
    }
    std::string content;
    int error = 0;
    if (!AtomicFile::read(full, content, error)) {
        logMessage(LogLevel::Error, kTag, "cannot read %s: %s", full.c_str(), std::strerror(error));
        return {};
    }
    return std::vector<unsigned char>(content.begin(), content.end());
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    const std::vector<unsigned char> data = getFileData(path);
    return std::string(data.begin(), data.end());
}

std::string FileUtils::getWritablePath() const {
    const std::string dir = DataDirectory::path();
    DataDirectory::ensureExists(dir);
    return dir.back() == '/' ? dir : dir + "/";
}

}  // namespace eng
