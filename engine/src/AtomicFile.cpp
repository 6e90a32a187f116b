/*
 * Replaces and reads whole files through POSIX calls. A replacement runs through a fixed order:
 * write a temporary file, sync it, close it, rename it over the target, then sync the folder.
 * Failures before the rename leave the target as it was. The temporary name carries the process
 * id, which removeStaleTemps() later reads back to tell whether the writer still runs.
 */
#include "AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

// Largest file that read() accepts; the stores are a few kilobytes.
constexpr off_t kMaxReadSize = 64 * 1024 * 1024;

// Owns one descriptor and closes it on scope exit, so the early returns below leak nothing.
// Copying is disabled because two owners would close the same number twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, reporting the result (a failed close can mean lost data).
    bool close() {
        // The member is cleared before closing so that the destructor does not close the number
        // again, even when this close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Gives "." for a bare name and "/" for a file in the root: "/a" gives "/", "save/a" gives "save".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write() may accept only part of the data, so the loop drops what was written and goes on with
// the rest. An interrupted call is repeated.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

std::string AtomicFile::tempPathFor(const std::string& path) {
    return path + ".tmp." + std::to_string(::getpid());
}

void AtomicFile::removeStaleTemps(const std::string& path) {
    const std::string folder = folderOf(path);
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the name.
    // "save/a.dat" gives the prefix "a.dat.tmp.".
    const std::string prefix = path.substr(path.rfind('/') + 1) + ".tmp.";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Only a purely numeric suffix is taken as a process id; the limit of nine digits keeps it
        // within a 32-bit range.
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const auto owner = static_cast<pid_t>(std::stol(digits));
        // Signal 0 delivers nothing and only tests for the process. ESRCH means it does not exist;
        // another error, such as EPERM, means it may be running, so its file stays.
        if (owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(dir);
}

bool AtomicFile::replace(const std::string& path, std::string_view data, mode_t mode, std::string& error) {
    const std::string temp = tempPathFor(path);
    auto fail = [&](const char* step, bool removeTemp) {
        // The message is built before the unlink, which could overwrite errno.
        error = std::string(step) + " " + temp + ": " + std::strerror(errno);
        if (removeTemp) ::unlink(temp.c_str());
        return false;
    };
    // A stray temp from an interrupted write may exist; start afresh so its
    // mode or owner cannot leak into the new file.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return fail("cannot remove", false);
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (fd.get() < 0) return fail("cannot create", false);
    // The mode given to open() is narrowed by the umask; this sets it exactly.
    if (::fchmod(fd.get(), mode) != 0) return fail("cannot set mode of", true);
    if (!writeAll(fd.get(), data)) return fail("cannot write", true);
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd.get()) != 0) return fail("cannot sync", true);
    if (!fd.close()) return fail("cannot close", true);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename", true);
    // Make the rename itself durable.
    FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
    return true;
}

bool AtomicFile::read(const std::string& path, std::string& out, int& errnoOut) {
    out.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // The check uses the open descriptor, so it describes the very file that is read below.
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
        errnoOut = errno;
        return false;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxReadSize) {
        // Anything that is not a regular file is reported as EISDIR, not only folders.
        errnoOut = S_ISREG(info.st_mode) ? EFBIG : EISDIR;
        return false;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            errnoOut = errno;
            return false;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<size_t>(got));
        // Checked again while reading, since the file may grow after its size was taken.
        if (static_cast<off_t>(out.size()) > kMaxReadSize) {
            errnoOut = EFBIG;
            return false;
        }
    }
    errnoOut = 0;
    return true;
}

std::string AtomicFile::setAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        struct stat info {};
        // lstat also sees a dangling symbolic link, so such a name counts as taken.
        if (::lstat(aside.c_str(), &info) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return "";
    }
    return "";
}

}  // namespace eng
