#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "PlatformClasses/QuitAdCheckInterface.h"
#include "ShellFixture.h"
#include "engine/Menu.h"
#include "shell/StoredSettings.h"

namespace {

class BridgesTest : public ShellFixture {
  protected:
    void TearDown() override {
        AchievementBridge::purgeSharedAchievementBridge();
        LeaderBoardBridge::purgeSharedLeaderBoardBridge();
        ShellFixture::TearDown();
    }
};

TEST_F(BridgesTest, AchievementProgressIsStoredUnderTheBareIdentifier) {
    AchievementBridge* bridge = AchievementBridge::sharedAchievementBridge();
    EXPECT_EQ(AchievementBridge::findAchievementType("O12"), kAchievementO12);
    EXPECT_EQ(AchievementBridge::findAchievementType("O13"), kAchievementNotFound);
    EXPECT_EQ(AchievementBridge::getIdentifier(21), "");

    bridge->setLocalProgress(kAchievementE5, 40);
    bridge->updateLocalProgress(kAchievementE5, 57.8f);
    EXPECT_EQ(StoredSettings::getFloat("E5"), 57.0f);
    bridge->updateLocalProgress(kAchievementE5, 30);
    EXPECT_EQ(bridge->getAchievementData(kAchievementE5), 57.0f);
    bridge->addLocalProgress(kAchievementE5, 2.5f);
    EXPECT_EQ(bridge->getAchievementData(kAchievementE5), 59.5f);
}

TEST_F(BridgesTest, AFirstFetchBeforeSignInIsRetriedByTheTimer) {
    AchievementBridge* bridge = AchievementBridge::sharedAchievementBridge();
    EXPECT_TRUE(bridge->isFetchPending());
    bridge->setTryLoadAchievements(false);
    stepFor(6);
    EXPECT_TRUE(bridge->isFetchPending());
    bridge->setTryLoadAchievements(true);
    stepFor(10);
    // Tried again and, still not signed in, pending again.
    EXPECT_TRUE(bridge->isFetchPending());
}

TEST_F(BridgesTest, LeaderboardScoresSkillAndReconciliation) {
    LeaderBoardBridge* board = LeaderBoardBridge::sharedLeaderBoardBridge();
    EXPECT_EQ(LeaderBoardBridge::getCategoryKey(kLeaderboardSurvivalCoop), "LBKey.survival.coop");
    board->setLocalScore(kLeaderboardKills, 10);
    board->setLocalScore(kLeaderboardDeaths, 0);
    EXPECT_EQ(board->calcPlayerSkill(), 99);
    board->setLocalScore(kLeaderboardKills, 3);
    board->setLocalScore(kLeaderboardDeaths, 4);
    EXPECT_EQ(board->calcPlayerSkill(), 18);
    EXPECT_EQ(board->getCachedPlayerSkill(), 18);

    board->setLocalScore(kLeaderboardPoints, 100);
    SCORE_SYNC = true;
    board->processSeverScores(kLeaderboardPoints, 100);
    board->processSeverScores(kLeaderboardPoints, 50);
    EXPECT_EQ(board->getScoreData(kLeaderboardPoints), 100);
    board->processSeverScores(kLeaderboardPoints, 150);
    EXPECT_EQ(board->getScoreData(kLeaderboardPoints), 150);

    SCORE_SYNC = false;
    board->processSeverScores(kLeaderboardPoints, 200);
    EXPECT_TRUE(StoredSettings::getBool(settings::kShowCheckSync));
    EXPECT_FALSE(StoredSettings::getBool(settings::kCheckSync));
    EXPECT_EQ(board->getScoreData(kLeaderboardPoints), 150);
    StoredSettings::setBool(settings::kShowCheckSync, false);
    board->processSeverScores(kLeaderboardPoints, 300);
    EXPECT_FALSE(StoredSettings::getBool(settings::kShowCheckSync));

    board->clearLocalScores();
    for (int t = 0; t < kLeaderboardCount; ++t) EXPECT_EQ(board->getScoreData(t), 0);
}

TEST_F(BridgesTest, ServerScoreTextsMustBePlainDecimals) {
    const struct {
        const char* text;
        std::optional<int> score;
    } cases[] = {{"0", 0},
                 {"1234", 1234},
                 {"2147483647", 2147483647},
                 {"2147483648", std::nullopt},
                 {"-5", std::nullopt},
                 {"12a", std::nullopt},
                 {"", std::nullopt},
                 {" 1", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(LeaderBoardBridge::parseScore(c.text), c.score) << c.text;
}

class ListenerProbe : public QuitAdCheckInterface {
  public:
    int finished = 0;
    void onQuitAdCheckFinished() override { ++finished; }
};

TEST_F(BridgesTest, EarlyQuitAdOnlyForOnlineMatchesAndResetsTheCount) {
    runEmptyScene();
    ListenerProbe listener;
    StoredSettings::setInt(settings::kQuitCount, 1);
    EXPECT_FALSE(ApplicationInterface::checkQuitEarlyAd(nullptr));
    for (int type : {0, 1, 2, 3, 5}) {
        gameType = type;
        EXPECT_FALSE(ApplicationInterface::checkQuitEarlyAd(&listener)) << type;
    }
    gameType = 4;
    ASSERT_TRUE(ApplicationInterface::checkQuitEarlyAd(&listener));
    step();
    ASSERT_EQ(openAlerts().size(), 1u);
    AMessageBox* box = openAlerts()[0];
    box->onButtonClicked(box->getButtonMenu()->getChildByTag(0));
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), 0);
}

TEST(ApplicationInterfaceText, Base64RoundTripsAndRejectsForeignText) {
    EXPECT_EQ(ApplicationInterface::base64StringEncode(""), "");
    EXPECT_EQ(ApplicationInterface::base64StringEncode("abc"), "YWJj");
    EXPECT_EQ(ApplicationInterface::base64StringEncode("abcd"), "YWJjZA==");
    EXPECT_EQ(ApplicationInterface::base64StringEncode("abcde"), "YWJjZGU=");
    for (const std::string s : {"", "a", "ab", "abc", "\x00\xff\x10 binary"}) {
        EXPECT_EQ(ApplicationInterface::base64StringDecode(ApplicationInterface::base64StringEncode(s)), s);
    }
    EXPECT_EQ(ApplicationInterface::base64StringDecode("YW*j"), "");
    EXPECT_EQ(ApplicationInterface::base64StringDecode("YWJ"), "");
    EXPECT_EQ(ApplicationInterface::base64StringDecode("YQ==YQ=="), "");
}

TEST(ApplicationInterfaceText, EventValuesCannotForgeLines) {
    EXPECT_EQ(ApplicationInterface::eventLine("code", "404"), "code<<::>>404\n");
    const std::string forged = ApplicationInterface::eventLine("error", "bad\nsuccess<<::>>true\\");
    EXPECT_EQ(forged, "error<<::>>bad\\nsuccess<<\\::>>true\\\\\n");
    EXPECT_EQ(std::count(forged.begin(), forged.end(), '\n'), 1);
    EXPECT_EQ(forged.find("<<::>>", 7), std::string::npos);
}

class IdentityTest : public ShellFixture {};

TEST_F(IdentityTest, IdentitiesAreCachedStoredAndCleared) {
    EXPECT_FALSE(ApplicationInterface::hasClaimedClientIdentity());
    ApplicationInterface::setClaimedClientIdentity("claimed-1");
    ApplicationInterface::setDeviceIdentity("device-1");
    EXPECT_EQ(StoredSettings::getString(settings::kClaimedClientIdentity), "claimed-1");
    ApplicationInterface::resetIdentityCache();
    EXPECT_EQ(ApplicationInterface::getDeviceIdentity(), "device-1");
    ApplicationInterface::clearIdentity();
    EXPECT_FALSE(ApplicationInterface::hasClaimedClientIdentity());
    EXPECT_EQ(StoredSettings::getString(settings::kDeviceIdentity), "");
    EXPECT_TRUE(eng::UserDefault::sharedUserDefault()->hasKey(settings::kDeviceIdentity));
}

TEST_F(IdentityTest, PassCodesLiveInTheCredentialStoreOnly) {
    StoredSettings::setString(settings::kUrlCode, "s3cret-code");
    StoredSettings::setString(settings::kPlayerCode, "other-code");
    EXPECT_EQ(StoredSettings::getString(settings::kUrlCode), "s3cret-code");
    EXPECT_FALSE(eng::UserDefault::sharedUserDefault()->hasKey(settings::kUrlCode));
    EXPECT_FALSE(eng::UserDefault::sharedUserDefault()->hasKey(settings::kPlayerCode));
    EXPECT_EQ(eng::CredentialStore::sharedCredentialStore()->getStringForKey(settings::kPlayerCode),
              "other-code");
}

}  // namespace
