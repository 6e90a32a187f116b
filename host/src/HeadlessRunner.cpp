/*
 * Steps the shared director through a fixed number of frames, each advancing by the same
 * kFrameTime, so simulated time does not depend on how long a frame takes. Around each step run()
 * calls the hooks, then hands due frames to the FrameWriter and reports progress.
 */
#include "HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "FrameWriter.h"
#include "engine/Director.h"
#include "engine/SdlRenderer.h"

namespace host {

unsigned long HeadlessRunner::frameCount(double seconds) {
    // Rounded to the nearest frame: 0.5 s gives 30, while zero or negative time still gives 1.
    const double frames = std::llround(seconds / kFrameTime);
    return frames < 1 ? 1 : static_cast<unsigned long>(frames);
}

bool HeadlessRunner::isProgressDue(unsigned long frame, unsigned long lastFrame) {
    return frame > 0 && frame <= lastFrame && (frame % kProgressEvery == 0 || frame == lastFrame);
}

std::string HeadlessRunner::progressText(unsigned long frame, unsigned long lastFrame) {
    char text[96];
    std::snprintf(text, sizeof text, "frame %lu of %lu, %.1f of %.1f s simulated", frame, lastFrame,
                  static_cast<double>(frame) * kFrameTime, static_cast<double>(lastFrame) * kFrameTime);
    return text;
}

bool HeadlessRunner::run(double seconds) {
    auto* director = eng::Director::sharedDirector();
    director->setClock(std::make_shared<eng::ManualClock>());
    const unsigned long last = frameCount(seconds);
    bool allWritten = frames_.ready();
    const auto start = std::chrono::steady_clock::now();
    // Cleared here, so a stop() made before run() has no effect.
    stopped_ = false;
    framesRun_ = 0;
    for (unsigned long frame = 1; frame <= last && !stopped_; ++frame) {
        framesRun_ = frame;
        if (realTime_)
            std::this_thread::sleep_until(
                start + std::chrono::duration<double>(static_cast<double>(frame - 1) * kFrameTime));
        // A stop() from this hook still lets the current frame be stepped and written.
        if (beforeFrame_) beforeFrame_(frame, static_cast<double>(frame - 1) * kFrameTime);
        director->stepFrame(kFrameTime);
        if (afterFrame_) afterFrame_(frame);
        // A stopped run keeps its last frame too.
        if ((FrameWriter::isDue(frame, last) || stopped_) && !frames_.write(renderer_, frame))
            allWritten = false;
        if (progress_ && isProgressDue(frame, last)) progress_(frame, last);
    }
    return allWritten;
}

}  // namespace host
