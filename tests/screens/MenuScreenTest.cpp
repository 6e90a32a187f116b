// The pause, round and end panel of training, survival and co-op: its fade,
// what each mode's operation shows, its buttons and the best-score rule.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PlatformClasses/LeaderBoardBridge.h"
#include "ScreensTestSupport.h"
#include "engine/LabelAtlas.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/ScoreKeeper.h"
#include "shell/NotificationNames.h"
#include "shell/StoredSettings.h"

namespace {

// Counts the panel's notifications.
class Posted {
  public:
    // The observers hold this object's address and append to its list, so it has to stay in place
    // while it is registered.
    Posted() {
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        for (const char* name :
             {notification::PauseGame, notification::ResumeGame, notification::CompleteGame,
              notification::RetryGame, notification::InstantMessageKeyboard})
            centre->addObserver(this, name, [this, name](eng::Ref*) { names.push_back(name); });
    }
    // Without this the centre would later call into an object that is gone.
    ~Posted() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    // Names in the order they were posted, so a comparison checks count and order as well as kind.
    std::vector<std::string> names;
};

class MenuScreenTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        panel = MenuScreen::create();
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        panel.reset();
        ScreensTest::TearDown();
    }
    // Offsets from the panel's own centre keep the expected positions independent of the screen
    // size.
    eng::Point at(float dx, float dy) const {
        return eng::Point(panel->getCentre().x + dx, panel->getCentre().y + dy);
    }
    // Quit, retry and chat: which are shown and touchable.
    std::string buttons() const {
        // A button counts only when it is both visible and enabled. The letters come in a fixed
        // order, so "QC" means quit and chat without retry.
        std::string shown;
        if (panel->getQuitButton()->isVisible() && panel->getQuitButton()->isEnabled()) shown += "Q";
        if (panel->getRetryButton()->isVisible() && panel->getRetryButton()->isEnabled()) shown += "R";
        if (panel->getChatButton()->isVisible() && panel->getChatButton()->isEnabled()) shown += "C";
        return shown;
    }

    eng::RefPtr<MenuScreen> panel;
};

TEST_F(MenuScreenTest, FadesInAndOutAndParksWhenHidden) {
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), eng::Point(-10000, -10000));
    // Opacity changes by 1000 per second and stays within 0 and 255: 0.1 s gives 100, the third
    // frame would reach 300 and stops at 255, and the 0.2 s frame from 155 ends at 0. The
    // background follows it but stops at 150. Each row starts from the opacity the row before
    // left, so their order cannot change.
    const struct {
        bool show;
        float dt;
        float opacity;
        int background;
        bool visible;
    } frames[] = {
        {true, 0.1f, 100, 100, true},   {true, 0.1f, 200, 150, true},  {true, 0.1f, 255, 150, true},
        {false, 0.05f, 205, 150, true}, {false, 0.1f, 105, 105, true}, {true, 0.05f, 155, 150, true},
        {false, 0.2f, 0, 0, false},     {false, 0.1f, 0, 0, false},
    };
    for (const auto& f : frames) {
        panel->showScreen(f.show);
        panel->updateStep(f.dt);
        EXPECT_NEAR(panel->getPanelOpacity(), f.opacity, 0.01f);
        EXPECT_EQ(panel->getBackground()->getOpacity(), f.background) << f.opacity;
        EXPECT_EQ(panel->getTitleLabel()->getOpacity(), static_cast<int>(panel->getPanelOpacity()) & 255);
        EXPECT_EQ(panel->isVisible(), f.visible);
        // A hidden panel is moved far off the screen and comes back to the origin as soon as it
        // shows.
        EXPECT_EQ(panel->getPosition(), f.visible ? eng::Point(0, 0) : eng::Point(-10000, -10000));
    }
}

TEST_F(MenuScreenTest, EachModeFillsThePanelForItsSituation) {
    // The two bests differ, so the label tells which key was read, and both lie above the score of
    // 25, so no new best comes into play.
    StoredSettings::setInt(settings::kBest, 40);
    StoredSettings::setInt(settings::kBestCoop, 70);
    ScoreKeeper::sharedScoreKeeper()->addScore(25);
    // Raises the kill count to 1 and leaves the score at 25.
    ScoreKeeper::sharedScoreKeeper()->addKill("", "enemy", true);
    using Op = void (MenuScreen::*)();
    // A null best means that the label is hidden. The rows share one panel and run in order, each
    // resume right after its pause: it keeps the title and buttons and changes the showing flag.
    // Pausing and resuming co-op posts nothing, unlike the survival and training pairs.
    const struct {
        const char* name;
        Op op;
        const char* title;
        const char* buttons;
        bool values;
        const char* best;
        bool showing;
        std::vector<std::string> posted;
    } rows[] = {
        {"pauseSurvival", &MenuScreen::pauseSurvival, "PAUSED", "Q", true, "BEST: 40", true, {"PauseGame"}},
        {"resumeSurvival",
         &MenuScreen::resumeSurvival,
         "PAUSED",
         "Q",
         true,
         "BEST: 40",
         false,
         {"ResumeGame"}},
        {"endRound", &MenuScreen::endRound, "SURVIVAL", "", true, "BEST: 40", false, {}},
        {"pauseCoop", &MenuScreen::pauseCoop, "COOP SURVIVAL", "QC", true, "BEST: 70", true, {}},
        {"resumeCoop", &MenuScreen::resumeCoop, "COOP SURVIVAL", "QC", true, "BEST: 70", false, {}},
        {"endCoopRound", &MenuScreen::endCoopRound, "COOP SURVIVAL", "", true, "BEST: 70", false, {}},
        {"pauseTraining", &MenuScreen::pauseTraining, "PAUSED", "Q", false, nullptr, true, {"PauseGame"}},
        {"resumeTraining", &MenuScreen::resumeTraining, "PAUSED", "Q", false, nullptr, false, {"ResumeGame"}},
        {"endTraining", &MenuScreen::endTraining, "TRAINING COMPLETE", "Q", false, nullptr, true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so it hears just the notifications of that row's operation.
        Posted posted;
        (panel.get()->*row.op)();
        EXPECT_EQ(panel->getTitleLabel()->getString(), row.title);
        EXPECT_EQ(panel->getTitleLabel()->getPosition(), at(0, 60));
        EXPECT_EQ(buttons(), row.buttons);
        // A caption has to vanish with its button, or its text would be left standing alone on the
        // panel.
        EXPECT_EQ(panel->getQuitCaption()->isVisible(), panel->getQuitButton()->isVisible());
        EXPECT_EQ(panel->getRetryCaption()->isVisible(), panel->getRetryButton()->isVisible());
        EXPECT_EQ(panel->getChatCaption()->isVisible(), panel->getChatButton()->isVisible());
        EXPECT_EQ(panel->getScoreLabel()->isVisible(), row.values);
        EXPECT_EQ(panel->getKillsLabel()->isVisible(), row.values);
        EXPECT_EQ(panel->getBestLabel()->isVisible(), row.best != nullptr);
        // Where the values are hidden their texts are not checked.
        if (row.values) {
            EXPECT_EQ(panel->getScoreLabel()->getString(), "SCORE: 25");
            EXPECT_EQ(panel->getKillsLabel()->getString(), "KILLS: 1");
        }
        if (row.best) {
            EXPECT_EQ(panel->getBestLabel()->getString(), row.best);
            EXPECT_EQ(panel->getBestLabel()->getColor(), (eng::Color3B{255, 255, 255}));
        }
        EXPECT_EQ(panel->showing, row.showing);
        EXPECT_EQ(posted.names, row.posted);
    }
}

// The same quit button serves the different panels and is moved each time: to the middle when
// alone, to -60 beside retry and to -75 beside chat.
TEST_F(MenuScreenTest, ButtonsStandWhereTheirPanelPutsThem) {
    panel->pauseTraining();
    EXPECT_EQ(panel->getQuitButton()->getPosition(), at(0, -60));
    EXPECT_EQ(panel->getQuitCaption()->getString(), "QUIT");
    panel->endSurvival();
    EXPECT_EQ(panel->getQuitButton()->getPosition(), at(-60, -60));
    EXPECT_EQ(panel->getQuitCaption()->getPosition(), at(-60, -60));
    // The caption changes with the situation too: QUIT while pausing, DONE once a survival game is
    // over.
    EXPECT_EQ(panel->getQuitCaption()->getString(), "DONE");
    EXPECT_EQ(panel->getRetryButton()->getPosition(), at(60, -60));
    EXPECT_EQ(panel->getRetryCaption()->getPosition(), at(60, -60));
    panel->pauseCoop();
    EXPECT_EQ(panel->getQuitButton()->getPosition(), at(-75, -60));
    EXPECT_EQ(panel->getChatButton()->getPosition(), at(75, -60));
    EXPECT_EQ(panel->getChatCaption()->getPosition(), at(75, -60));
    // Comes straight after the co-op pause, so it also shows that the chat button is taken away
    // and quit returns to the middle.
    panel->endCoopSurvival();
    EXPECT_EQ(buttons(), "Q");
    EXPECT_EQ(panel->getQuitButton()->getPosition(), at(0, -60));
}

TEST_F(MenuScreenTest, ButtonsQuitRetryAndOpenTheChat) {
    panel->endSurvival();
    // At 1000 per second, 0.3 s is enough to bring the panel to its full 255, from which the fade
    // after retry is measured.
    panel->updateStep(0.3f);
    {
        // The braces end this listener before the next button is pressed, so each block sees one
        // press.
        Posted posted;
        panel->getQuitButton()->activate();
        EXPECT_EQ(posted.names, std::vector<std::string>{"CompleteGame"});
    }
    {
        Posted posted;
        panel->getRetryButton()->activate();
        EXPECT_EQ(posted.names, std::vector<std::string>{"RetryGame"});
        // The panel starts fading at once, before the stage resets.
        EXPECT_FALSE(panel->showing);
        panel->updateStep(0.1f);
        // 255 less 0.1 s of fading at 1000 per second is 155.
        EXPECT_NEAR(panel->getPanelOpacity(), 155, 0.01f);
    }
    panel->pauseCoop();
    {
        Posted posted;
        panel->getChatButton()->activate();
        EXPECT_EQ(posted.names, std::vector<std::string>{"InstantMessageKeyboard"});
    }
    // The pause panel's QUIT does what the end panel's DONE does.
    panel->pauseSurvival();
    {
        Posted posted;
        panel->getQuitButton()->activate();
        EXPECT_EQ(posted.names, std::vector<std::string>{"CompleteGame"});
    }
}

TEST_F(MenuScreenTest, OnlyAScoreAboveTheStoredBestIsANewBest) {
    // A tie is no new best: 50 against 50 stays white and posts nothing, and so does 0 against
    // nothing stored. The leaderboard keeps the larger value, so 75 beats the stored 50 but leaves
    // a board score of 90, while 11 replaces a 5. The post flag follows the stored best, not the
    // board: the 75 sets it all the same.
    const struct {
        bool coop;
        int stored;       // -1: never stored
        int leaderboard;  // the local leaderboard score before
        int score;
        const char* label;
        bool red;
        int storedAfter;
        bool postNeeded;
        int leaderboardAfter;
    } rows[] = {
        {false, -1, 0, 0, "BEST: 0", false, 0, false, 0},
        {false, -1, 0, 30, "NEW BEST: 30", true, 30, true, 30},
        {false, 50, 0, 50, "BEST: 50", false, 50, false, 0},
        {false, 50, 90, 75, "NEW BEST: 75", true, 75, true, 90},
        {true, 10, 5, 11, "NEW BEST: 11", true, 11, true, 11},
        {true, 10, 0, 9, "BEST: 10", false, 10, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        const char* key = row.coop ? settings::kBestCoop : settings::kBest;
        const int board = row.coop ? MenuScreen::kCoopBoard : MenuScreen::kSurvivalBoard;
        // The flag is stored and would carry over from a row with a new best to the next one.
        StoredSettings::setBool(settings::kScorePostNeeded, false);
        // A row with -1 writes nothing and counts on the best reading as 0; the reset at the end
        // of the loop gives later rows the same 0.
        if (row.stored >= 0) StoredSettings::setInt(key, row.stored);
        LeaderBoardBridge* boards = LeaderBoardBridge::sharedLeaderBoardBridge();
        boards->setLocalScore(board, row.leaderboard);
        // The score keeper is shared and addScore adds to what is there, so the score of the row
        // before has to go first.
        ScoreKeeper::sharedScoreKeeper()->clearScores();
        ScoreKeeper::sharedScoreKeeper()->addScore(row.score);

        if (row.coop)
            panel->endCoopSurvival();
        else
            panel->endSurvival();
        EXPECT_EQ(panel->getTitleLabel()->getString(), "GAME OVER");
        EXPECT_TRUE(panel->getBestLabel()->isVisible());
        EXPECT_EQ(panel->getBestLabel()->getString(), row.label);
        EXPECT_EQ(panel->getBestLabel()->getColor(),
                  row.red ? (eng::Color3B{255, 0, 0}) : (eng::Color3B{255, 255, 255}));
        EXPECT_EQ(StoredSettings::getInt(key), row.storedAfter);
        EXPECT_EQ(StoredSettings::getBool(settings::kScorePostNeeded), row.postNeeded);
        EXPECT_EQ(boards->getScoreData(board), row.leaderboardAfter);
        EXPECT_TRUE(panel->showing);

        // The next pause panel shows the stored best in white again.
        if (!row.coop) {
            // This pause panel reads the survival best, so it can be compared for the survival
            // rows but not for the co-op ones.
            panel->pauseSurvival();
            EXPECT_EQ(panel->getBestLabel()->getString(), "BEST: " + std::to_string(row.storedAfter));
            EXPECT_EQ(panel->getBestLabel()->getColor(), (eng::Color3B{255, 255, 255}));
        }
        // Both bests go back to 0 so that the next row does not meet this row's result.
        StoredSettings::setInt(settings::kBest, 0);
        StoredSettings::setInt(settings::kBestCoop, 0);
    }
}

}  // namespace
