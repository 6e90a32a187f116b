// The results screen: the award of each result, the winner rules and one
// booking per online match.
#include <gtest/gtest.h>

#include <string>

#include "ScreensTestSupport.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "modes/screens/PostGameScreen.h"
#include "network/NetworkManager.h"
#include "shell/GameModes.h"
#include "shell/StoredSettings.h"
#include "world/WorldGlobals.h"

namespace {

// Registers itself as the shared network manager for as long as it lives and answers to the peer
// id "me", which makes the player added under that id the local one. The destructor clears the
// shared pointer so that it doesn't outlive the object.
class LocalNetwork : public NetworkManager {
  public:
    LocalNetwork() {
        NetworkManager::setSharedNetworkManager(this);
        setLocalPeerID("me");
    }
    ~LocalNetwork() override { NetworkManager::setSharedNetworkManager(nullptr); }
};

class PostGameTest : public ScreensTest {
  protected:
    // The flag mode is a global, so it is reset here, where it happens even if a test stops early;
    // otherwise the next test would start in flag mode.
    void TearDown() override {
        CTF_MODE = false;
        ScreensTest::TearDown();
    }
    // Registers a player whose name is also its id, then plays out its kills and deaths against
    // "x", which is not registered here. Calling it again for the same id starts that score afresh
    // instead of adding to it.
    void player(const std::string& id, int team, int kills, int deaths = 0) {
        keeper->addPlayerScore(id, id, team);
        for (int i = 0; i < kills; ++i) keeper->addKill(id, "x", true);
        for (int i = 0; i < deaths; ++i) keeper->addKill("x", id, true);
    }
    // Builds a new screen for each call, so the line reflects the scores at that moment. The check
    // is not a fatal one, because those cannot be used in a function that returns a value; hence
    // the separate early return.
    std::string winner() {
        eng::RefPtr<PostGameScreen> screen(PostGameScreen::create());
        EXPECT_TRUE(screen);
        if (!screen) return "";
        screen->setWinnerLabel();
        return screen->getWinnerLine()->getString();
    }

    LocalNetwork network;
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
};

// Without flags, points are kills less suicides, never below 0, and experience adds 10 for
// finishing and 5 for the MVP: 5 kills and 1 suicide give 4 points and 14 experience, or 19 as
// MVP. With 1 kill and 3 suicides the points stop at 0 and experience stays at 10.
TEST_F(PostGameTest, AwardsOfEachResult) {
    const struct {
        int kills, suicides;
        bool mvp, flags;
        int captures;
        int experience, points;
    } completed[] = {
        {0, 0, false, false, 0, 10, 0}, {5, 1, false, false, 0, 14, 4}, {5, 1, true, false, 0, 19, 4},
        {4, 1, false, true, 2, 23, 23}, {4, 1, true, true, 2, 28, 23},  {1, 3, false, false, 0, 10, 0},
    };
    for (const auto& c : completed) {
        const auto award = PostGameScreen::completedAward(c.kills, c.suicides, c.mvp, c.flags, c.captures);
        EXPECT_EQ(award.experience, c.experience) << c.kills << " " << c.captures;
        EXPECT_EQ(award.battlePoints, c.points) << c.kills << " " << c.captures;
    }
    // An ended match pays no finishing bonus: 7 - 2 leaves 5, and 3 - 5 is held at 0.
    EXPECT_EQ(PostGameScreen::endedAward(7, 2).experience, 5);
    EXPECT_EQ(PostGameScreen::endedAward(3, 5).battlePoints, 0);
}

TEST_F(PostGameTest, WinnerRules) {
    EXPECT_EQ(winner(), "NO GAME DATA");
    player("RAMBO", 0, 4);
    player("CHUCK", 0, 4);
    EXPECT_EQ(winner(), "TIE GAME");
    player("CHUCK", 0, 5);
    EXPECT_EQ(winner(), "CHUCK WINS!");

    keeper->clearScores();
    player("RED1", 1, 3);
    player("RED2", 1, 2);
    // Team 1 counts as one side with 3 + 2 = 5 kills, which ties with the 5 of the player without
    // a team.
    player("LONE", 0, 5);
    EXPECT_EQ(winner(), "TIE GAME");
    player("LONE", 0, 6);
    EXPECT_EQ(winner(), "LONE WINS!");
    // The count drops from 6 to 4 because the score restarts; were it added up, LONE would still
    // beat the team's 5.
    player("LONE", 0, 4);
    const std::string teamWin = winner();
    // Compares just the last ten characters, the length of "TEAM WINS!", so the test doesn't
    // depend on how the team is named in front of them.
    EXPECT_EQ(teamWin.substr(teamWin.size() - 10), "TEAM WINS!");
}

TEST_F(PostGameTest, FlagWinnerGoesByCaptures) {
    CTF_MODE = true;
    // Nine kills against none make sure that kills would pick the other side: one capture wins for
    // BLUE, and at one capture each the game is a tie.
    player("RED", 1, 9);
    player("BLUE", 2, 0);
    keeper->addFlagCapture("BLUE");
    eng::RefPtr<PostGameScreen> screen(PostGameScreen::create());
    screen->setCTFWinnerLabel();
    EXPECT_NE(screen->getWinnerLine()->getString().find("TEAM WINS!"), std::string::npos);
    keeper->addFlagCapture("RED");
    eng::RefPtr<PostGameScreen> tied(PostGameScreen::create());
    tied->setCTFWinnerLabel();
    EXPECT_EQ(tied->getWinnerLine()->getString(), "TIE GAME");
}

TEST_F(PostGameTest, AMatchIsBookedOnceAndAQuitBooksNothing) {
    player("me", 0, 6, 1);
    player("other", 0, 1, 6);
    // Opening the award lets the next result be booked. The first screen then books 10 for
    // finishing, 6 for kills and 5 for the MVP, 21 in all; the death by another's hand costs
    // nothing.
    keeper->openAward();
    {
        eng::RefPtr<PostGameScreen> screen(PostGameScreen::create());
        screen->showResult(kPostGameCompleted);
        EXPECT_EQ(screen->getExperienceLine()->getString(), "EXP EARNED: 21");
        EXPECT_TRUE(screen->getMvpLine()->isVisible());
        EXPECT_EQ(screen->getBonusLine()->getString(), "+10 GAME FINISHED");
    }
    EXPECT_TRUE(keeper->isAwardSettled());
    EXPECT_EQ(LeaderBoardBridge::sharedLeaderBoardBridge()->calcPlayerExp(), 21);
    // The next lobby shows the same result again without booking it.
    {
        eng::RefPtr<PostGameScreen> again(PostGameScreen::create());
        again->showResult(kPostGameCompleted);
    }
    EXPECT_EQ(LeaderBoardBridge::sharedLeaderBoardBridge()->calcPlayerExp(), 21);

    // The award is opened again so that an unchanged total of 21 shows that the quit itself earns
    // nothing, and not merely that the award was already settled.
    keeper->openAward();
    keeper->applyPenalty();
    eng::RefPtr<PostGameScreen> quit(PostGameScreen::create());
    quit->showResult(kPostGameQuit);
    EXPECT_EQ(quit->getExperienceLine()->getString(), "EXP EARNED: 0");
    EXPECT_EQ(quit->getBonusLine()->getString().find("AD VIEWED"), std::string::npos);
    EXPECT_FALSE(quit->getKillLine()->isVisible());
    EXPECT_TRUE(keeper->isAwardSettled());
    EXPECT_EQ(LeaderBoardBridge::sharedLeaderBoardBridge()->calcPlayerExp(), 21);
    EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), 1);
}

}  // namespace
