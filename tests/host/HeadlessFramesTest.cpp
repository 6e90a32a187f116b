/*
 * Checks how a headless run turns simulated time into frames, picks which of them to write, and
 * readies the folder they go to. The timing and naming tests call static functions with tables of
 * numbers and touch no disk. The folder tests give each case a temporary directory through a
 * fixture, and let the FrameWriter constructor do its work there before looking at ready(),
 * error() and what is left on disk. The last test covers the map kind that each game mode picks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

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
    // Frame 0 is a multiple of 60 and still not due, and 181 lies past the last frame. With a last
    // frame of 90, both 60 (a multiple) and 90 (the end) are due, so a short run keeps its final
    // picture.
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
    // At 60 frames a second no time would give no frames; the result is held at one.
    EXPECT_EQ(HeadlessRunner::frameCount(0.0), 1u);
}

namespace {

namespace fs = std::filesystem;

class FrameFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/kv2-frames-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        folder_ = pattern;
    }
    // GoogleTest calls this even after SetUp failed; the error_code overload keeps a failed
    // removal from throwing.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }
    fs::path folder_;
};

}  // namespace

TEST_F(FrameFolderTest, AnEarlierRunsFramesGoAndOtherFilesStay) {
    for (const char* name : {"frame_000060.png", "frame_000999.png", "frame_1234567.png", "notes.txt",
                             "frame_00006a.png", "frame_000060.png.bak", "myframe_000060.png"})
        touch(name);
    // The constructor alone clears old frames. Names made of frame_, digits and .png go, even with
    // seven digits, while a letter among the digits, a further suffix or a prefix keeps a file.
    FrameWriter writer(folder_.string());
    ASSERT_TRUE(writer.ready()) << writer.error();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder_)) left.push_back(e.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"frame_000060.png.bak", "frame_00006a.png",
                                              "myframe_000060.png", "notes.txt"}));
}

TEST_F(FrameFolderTest, AMissingFolderIsMadeWithItsParents) {
    const fs::path deep = folder_ / "a" / "b";
    FrameWriter writer(deep.string());
    EXPECT_TRUE(writer.ready()) << writer.error();
    EXPECT_TRUE(fs::is_directory(deep));
}

TEST_F(FrameFolderTest, AFolderThatCannotTakeFilesSaysWhyInTheSystemsWords) {
    touch("plain");
    struct Case {
        std::string folder;
        std::string reason;
    };
    const Case cases[] = {
        {(folder_ / "plain").string(), std::error_code(ENOTDIR, std::generic_category()).message()},
        {(folder_ / "plain" / "below").string(), std::error_code(ENOTDIR, std::generic_category()).message()},
        {"/proc/kv2-no-such-folder/frames", ""},  // the kernel's own tree refuses new folders
        {"/proc", ""},                            // exists, takes no files
    };
    for (const Case& c : cases) {
        FrameWriter writer(c.folder);
        EXPECT_FALSE(writer.ready()) << c.folder;
        EXPECT_FALSE(writer.error().empty()) << c.folder;
        // An empty reason means that only the presence of some message is checked, not its
        // wording.
        if (!c.reason.empty()) {
            EXPECT_EQ(writer.error(), c.reason) << c.folder;
        }
    }
    EXPECT_FALSE(FrameWriter("").ready());
}

TEST_F(FrameFolderTest, TheDefaultFolderFallsBackWhenThePreferredOneCannotBeWritten) {
    const std::string fallback = (folder_ / "fallback").string();
    // The build folder does not exist yet, so being absent is no ground for falling back.
    EXPECT_EQ(FrameWriter::usableFolder((folder_ / "build").string(), fallback),
              (folder_ / "build").string());
    EXPECT_EQ(FrameWriter::usableFolder("/proc/kv2-build-tree/frames", fallback), fallback);
    EXPECT_EQ(FrameWriter::usableFolder("/proc", fallback), fallback);
}

TEST(HeadlessFrames, ProgressEverySecondSimulatedAndAtTheEnd) {
    struct Case {
        unsigned long frame, last;
        bool due;
    };
    const Case cases[] = {{1, 1800, false},   {59, 1800, false},   {60, 1800, true}, {61, 1800, false},
                          {1800, 1800, true}, {1801, 1800, false}, {90, 90, true},   {0, 90, false}};
    for (const Case& c : cases)
        EXPECT_EQ(HeadlessRunner::isProgressDue(c.frame, c.last), c.due) << c.frame << "/" << c.last;
    EXPECT_EQ(HeadlessRunner::progressText(120, 1800), "frame 120 of 1800, 2.0 of 30.0 s simulated");
    EXPECT_EQ(HeadlessRunner::progressText(90, 90), "frame 90 of 90, 1.5 of 1.5 s simulated");
}

TEST(MatchOpener, GameTypesPickTheirMapKind) {
    // Indexed by mode. Kind 3, for modes 3 and 4, is the one where the mode does not bring its own
    // map.
    const int expected[] = {1, 2, 2, 3, 3, 2};
    for (int mode = 0; mode < 6; ++mode) {
        EXPECT_EQ(host::MatchOpener::mapTypeFor(mode), expected[mode]) << mode;
        EXPECT_EQ(host::MatchOpener::playsItsOwnMap(mode), expected[mode] != 3) << mode;
    }
}
