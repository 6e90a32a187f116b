/*
 * Gives every test a temporary folder for its stored settings and returns the process-wide
 * singletons to a known state. The storage path is set before the score keeper is touched, and the
 * folder is deleted last, after the bridges, pool and director have gone. A derived fixture calls
 * this SetUp first and this TearDown last, because its own objects rely on that state.
 */
#pragma once
// Shared set-up of the match-screen tests: own stored settings, fresh
// leaderboard and achievement stores, an empty score keeper with its award
// cycle settled, and a clean pool and director afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "modes/screens/ScoreKeeper.h"

class ScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv2-screens-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
        folder_ = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder_.empty());
        eng::UserDefault::setStoragePath(folder_);
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({});
        ScoreKeeper::sharedScoreKeeper()->clearScores();
        ScoreKeeper::sharedScoreKeeper()->settleAward();
    }
    void TearDown() override {
        ScoreKeeper::sharedScoreKeeper()->clearScores();
        ScoreKeeper::sharedScoreKeeper()->settleAward();
        AchievementBridge::purgeSharedAchievementBridge();
        LeaderBoardBridge::purgeSharedLeaderBoardBridge();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
        // Cleared a second time for anything that purging the director left in the pool.
        eng::AutoreleasePool::sharedPool()->clear();
        eng::UserDefault::setStoragePath("");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::string folder_;
};
