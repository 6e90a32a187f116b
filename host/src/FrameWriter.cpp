#include "FrameWriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/SdlRenderer.h"

namespace host {

namespace {

constexpr const char* kTag = "host";

bool makeFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

}  // namespace

FrameWriter::FrameWriter(std::string folder) : folder_(std::move(folder)) {
    ready_ = !folder_.empty() && makeFolder(folder_);
    if (!ready_)
        eng::logMessage(eng::LogLevel::Error, kTag, "cannot make the frames folder %s", folder_.c_str());
}

std::string FrameWriter::defaultFolder() {
    const std::string buildTree = KV2_HOST_FRAMES_DIR;
    if (makeFolder(buildTree)) return buildTree;
    return "/tmp/kv2host-frames";
}

bool FrameWriter::isDue(unsigned long frame, unsigned long lastFrame) {
    return frame > 0 && frame <= lastFrame && (frame % kEvery == 0 || frame == lastFrame);
}

std::string FrameWriter::fileName(unsigned long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lu.png", frame);
    return name;
}

bool FrameWriter::write(eng::SdlRenderer& renderer, unsigned long frame) {
    if (!ready_) return false;
    const std::string path = folder_ + "/" + fileName(frame);
    if (!renderer.saveFrameAsPng(path)) {
        eng::logMessage(eng::LogLevel::Error, kTag, "cannot write %s", path.c_str());
        return false;
    }
    written_.push_back(path);
    return true;
}

}  // namespace host
