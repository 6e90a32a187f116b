#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/UserDefault.h"

namespace {

using eng::UserDefault;

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override { UserDefault::setStoragePath(folder.path()); }
    void TearDown() override { UserDefault::setStoragePath(""); }

    static UserDefault* settings() { return UserDefault::sharedUserDefault(); }
    static UserDefault* restart() {
        UserDefault::purgeSharedUserDefault();
        return UserDefault::sharedUserDefault();
    }

    TempFolder folder;
};

TEST_F(UserDefaultTest, EveryTypeSurvivesARestart) {
    const std::string awkward = std::string("Grüße \"quoted\" \\ 😀\n") + std::string(1, '\0') + "tail";
    settings()->setBoolForKey("Sound", false);
    settings()->setIntegerForKey("ChatMask", INT_MIN);
    settings()->setIntegerForKey("Big", INT_MAX);
    settings()->setFloatForKey("FirePadScl", 0.8f);
    settings()->setFloatForKey("Nan", NAN);
    settings()->setDoubleForKey("Precise", 0.1 + 0.2);
    settings()->setStringForKey("PlayerName", awkward);
    settings()->setStringForKey("Gone", "x");
    settings()->removeKey("Gone");

    UserDefault* reloaded = restart();
    EXPECT_FALSE(reloaded->getBoolForKey("Sound", true));
    EXPECT_EQ(reloaded->getIntegerForKey("ChatMask", 7), INT_MIN);
    EXPECT_EQ(reloaded->getIntegerForKey("Big", 7), INT_MAX);
    EXPECT_EQ(reloaded->getFloatForKey("FirePadScl", 1.0f), 0.8f);
    EXPECT_TRUE(std::isnan(reloaded->getFloatForKey("Nan", 1.0f)));
    EXPECT_EQ(reloaded->getDoubleForKey("Precise", 0.0), 0.1 + 0.2);
    EXPECT_EQ(reloaded->getStringForKey("PlayerName", "NOOBIE"), awkward);
    EXPECT_FALSE(reloaded->hasKey("Gone"));
    EXPECT_EQ(reloaded->getStringForKey("Gone", "default"), "default");
}

TEST_F(UserDefaultTest, AbsentOrMismatchedKeysGiveTheDefault) {
    settings()->setStringForKey("Text", "12");
    settings()->setIntegerForKey("Number", 3);
    settings()->setDoubleForKey("Huge", 1e300);
    EXPECT_TRUE(settings()->getBoolForKey("Missing", true));
    EXPECT_EQ(settings()->getIntegerForKey("Text", 5), 5);
    EXPECT_FALSE(settings()->getBoolForKey("Number", false));
    EXPECT_EQ(settings()->getFloatForKey("Number", 0.0f), 3.0f);  // numbers convert
    EXPECT_EQ(settings()->getIntegerForKey("Huge", -1), -1);      // but not past the int range
}

TEST_F(UserDefaultTest, StrayTempFileOfAnInterruptedWriteIsHarmless) {
    settings()->setIntegerForKey("BEST", 42);
    // A process that crashed between creating its temp file and renaming it
    // leaves this behind (the pid is beyond any real one).
    folder.write("settings.json.tmp.999999999", "{\"format\":1,\"values\":{\"BEST\":{\"in");

    EXPECT_EQ(restart()->getIntegerForKey("BEST", 0), 42);
    EXPECT_FALSE(folder.exists("settings.json.tmp.999999999"));
    settings()->setIntegerForKey("BEST", 43);
    EXPECT_EQ(restart()->getIntegerForKey("BEST", 0), 43);
}

TEST_F(UserDefaultTest, FailedWriteKeepsTheOldFileAndFlushRetries) {
    settings()->setStringForKey("PlayerName", "Old");
    const std::string before = folder.read("settings.json");
    // A folder where the temp file must go makes every write fail, even as root.
    const std::string temp = "settings.json.tmp." + std::to_string(::getpid());
    std::filesystem::create_directories(folder.file(temp + "/blocker"));

    testing::internal::CaptureStderr();
    settings()->setStringForKey("PlayerName", "New");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("settings not stored"), std::string::npos) << log;
    EXPECT_EQ(settings()->getStringForKey("PlayerName"), "New");  // the running game keeps it
    EXPECT_FALSE(settings()->flush());
    EXPECT_EQ(folder.read("settings.json"), before);

    std::filesystem::remove_all(folder.file(temp));
    EXPECT_TRUE(settings()->flush());
    EXPECT_EQ(restart()->getStringForKey("PlayerName"), "New");
}

TEST_F(UserDefaultTest, DamagedFileIsSetAsideWithALogLine) {
    const std::vector<std::string> damaged = {"", "{not json", "[1,2]", "{\"values\": 3}",
                                              std::string("\0\0\0", 3)};
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        folder.write("settings.json", damaged[i]);
        testing::internal::CaptureStderr();
        UserDefault* reloaded = restart();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(reloaded->getBoolForKey("Sound", true));
        const std::string aside = "settings.json.corrupt-" + std::to_string(i + 1);
        EXPECT_NE(log.find(aside), std::string::npos) << log;
        EXPECT_EQ(folder.read(aside), damaged[i]);
        EXPECT_FALSE(folder.exists("settings.json"));
    }
}

TEST_F(UserDefaultTest, MalformedEntriesAreSkippedNotTheWholeFile) {
    folder.write(
        "settings.json",
        R"({"format":1,"values":{"Good":{"int":5},"Bad":{"int":"five"},"Odd":7,"Long":{"int":99999999999}}})");
    UserDefault* reloaded = restart();
    EXPECT_EQ(reloaded->getIntegerForKey("Good", 0), 5);
    EXPECT_FALSE(reloaded->hasKey("Bad"));
    EXPECT_FALSE(reloaded->hasKey("Odd"));
    EXPECT_FALSE(reloaded->hasKey("Long"));
}

TEST_F(UserDefaultTest, ConcurrentWritersLoseNothing) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 8; ++i) settings()->setIntegerForKey("k" + std::to_string(t * 100 + i), i);
        });
    for (auto& writer : writers) writer.join();
    UserDefault* reloaded = restart();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(reloaded->getIntegerForKey("k" + std::to_string(t * 100 + i), -1), i);
}

}  // namespace
