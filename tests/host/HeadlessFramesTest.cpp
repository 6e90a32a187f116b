#include <gtest/gtest.h>

#include "FrameWriter.h"
#include "HeadlessRunner.h"
#include "MatchOpener.h"

using host::FrameWriter;
using host::HeadlessRunner;

TEST(HeadlessFrames, EverySixtiethFrameAndTheLastAreDue) {
    struct Case {
        unsigned long frame, last;
        bool due;
    };
    const Case cases[] = {
        {0, 180, false},  {1, 180, false},  {59, 180, false}, {60, 180, true},
        {61, 180, false}, {120, 180, true}, {180, 180, true}, {181, 180, false},
        {1, 1, true},     {90, 90, true},   {60, 90, true},   {89, 90, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameWriter::isDue(c.frame, c.last), c.due) << c.frame << "/" << c.last;
    EXPECT_EQ(FrameWriter::fileName(60), "frame_000060.png");
}

TEST(HeadlessFrames, SecondsBecomeWholeFramesAndAtLeastOne) {
    EXPECT_EQ(HeadlessRunner::frameCount(3.0), 180u);
    EXPECT_EQ(HeadlessRunner::frameCount(1.0), 60u);
    EXPECT_EQ(HeadlessRunner::frameCount(0.5), 30u);
    EXPECT_EQ(HeadlessRunner::frameCount(0.0), 1u);
}

TEST(HeadlessFrames, WriterWithAnUnusableFolderIsNotReady) {
    FrameWriter writer("/proc/kv2-no-such-folder/frames");
    EXPECT_FALSE(writer.ready());
}

TEST(MatchOpener, GameTypesPickTheirMapKind) {
    const int expected[] = {1, 2, 2, 3, 3, 2};
    for (int mode = 0; mode < 6; ++mode)
        EXPECT_EQ(host::MatchOpener::mapTypeFor(mode), expected[mode]) << mode;
}
