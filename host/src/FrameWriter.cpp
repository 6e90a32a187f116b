/*
 * Keeps a folder of numbered PNG frames for one run. The constructor prepares the folder and
 * clears out old frames, and its outcome decides whether write() does anything at all. The naming
 * and scheduling helpers are static and hold no state, so the caller asks isDue() first and then
 * calls write(), which does not check the schedule itself.
 */
#include "FrameWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/SdlRenderer.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "host";
constexpr const char* kTemporaryFolderName = "kv2host-frames";

// The folder exists (made when missing) and a file can be made in it; else
// the reason.
bool makeWritableFolder(const std::string& folder, std::string& reason) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // Creating folders reports no error for one that already exists, so the path is checked again
    // here; a plain file in its place gives the ENOTDIR text.
    if (!fs::is_directory(folder, ec)) {
        reason = ec ? ec.message() : std::strerror(ENOTDIR);
        return false;
    }
    // Permission bits alone would not show a read-only disk, so a real file is made and removed.
    // The process id keeps hosts sharing a folder apart, and O_EXCL refuses to open a file that is
    // already there.
    const std::string probe = folder + "/.kv2host-probe-" + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

FrameWriter::FrameWriter(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) {
        error_ = "no folder named";
    } else if (makeWritableFolder(folder_, error_)) {
        ready_ = true;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder_, ec)) {
            if (!isFrameName(entry.path().filename().string())) continue;
            std::error_code removeError;
            // remove() also returns false when the file has already gone; only a real error makes
            // the folder unusable.
            if (!fs::remove(entry.path(), removeError) && removeError) {
                ready_ = false;
                error_ = "cannot remove the earlier " + entry.path().filename().string() + ": " +
                         removeError.message();
                break;
            }
        }
    }
}

std::string FrameWriter::usableFolder(const std::string& preferred, const std::string& fallback) {
    std::string reason;
    return makeWritableFolder(preferred, reason) ? preferred : fallback;
}

std::string FrameWriter::defaultFolder() {
    std::error_code ec;
    fs::path temporary = fs::temp_directory_path(ec);
    if (ec) temporary = "/tmp";
    return usableFolder(KV2_HOST_FRAMES_DIR, (temporary / kTemporaryFolderName).string());
}

bool FrameWriter::isDue(unsigned long frame, unsigned long lastFrame) {
    // With a last frame of 150, frames 60, 120 and 150 are due; 0 and anything past 150 are not.
    return frame > 0 && frame <= lastFrame && (frame % kEvery == 0 || frame == lastFrame);
}

std::string FrameWriter::fileName(unsigned long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lu.png", frame);
    return name;
}

bool FrameWriter::isFrameName(const std::string& name) {
    constexpr std::string_view kPrefix = "frame_", kSuffix = ".png";
    // Six digits are the minimum, not the exact count: the %06lu padding widens from frame 1000000
    // on, and those names must match too.
    if (name.size() < kPrefix.size() + 6 + kSuffix.size()) return false;
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    if (name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) return false;
    for (size_t i = kPrefix.size(); i < name.size() - kSuffix.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool FrameWriter::write(eng::SdlRenderer& renderer, unsigned long frame) {
    if (!ready_) return false;
    const std::string path = folder_ + "/" + fileName(frame);
    if (!renderer.saveFrameAsPng(path)) {
        eng::logMessage(eng::LogLevel::Error, kTag, "cannot write %s", path.c_str());
        return false;
    }
    // Only saved frames are listed, so written().size() counts successes.
    written_.push_back(path);
    return true;
}

}  // namespace host
