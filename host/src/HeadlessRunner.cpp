#include "HeadlessRunner.h"

#include <cmath>

#include "FrameWriter.h"
#include "engine/Director.h"
#include "engine/SdlRenderer.h"

namespace host {

unsigned long HeadlessRunner::frameCount(double seconds) {
    const double frames = std::llround(seconds / kFrameTime);
    return frames < 1 ? 1 : static_cast<unsigned long>(frames);
}

bool HeadlessRunner::run(double seconds) {
    auto* director = eng::Director::sharedDirector();
    director->setClock(std::make_shared<eng::ManualClock>());
    const unsigned long last = frameCount(seconds);
    bool allWritten = frames_.ready();
    for (unsigned long frame = 1; frame <= last; ++frame) {
        director->stepFrame(kFrameTime);
        if (FrameWriter::isDue(frame, last) && !frames_.write(renderer_, frame)) allWritten = false;
    }
    return allWritten;
}

}  // namespace host
