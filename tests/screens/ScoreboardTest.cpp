// The scoreboard's order, numbers, team totals, pings and the spectator's
// player switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/ScoreScreen.h"
#include "modes/screens/TeamRow.h"
#include "world/WorldGlobals.h"

namespace {

class ScoreboardTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        list = ScoreList::create();
        ASSERT_TRUE(list);
        list->setPingSource([](const std::string&) { return 0; });
        CTF_MODE = false;
    }
    void TearDown() override {
        CTF_MODE = false;
        list.reset();
        ScreensTest::TearDown();
    }
    void kills(const std::string& peer, int n) {
        for (int i = 0; i < n; ++i) keeper->addKill(peer, "victim", true);
    }
    std::vector<std::string> order() const {
        std::vector<std::string> ids;
        for (size_t i = 0; ScoreRow* row = list->getScoreRowAt(i); ++i) ids.push_back(row->getPeerId());
        return ids;
    }

    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    eng::RefPtr<ScoreList> list;
};

TEST_F(ScoreboardTest, RowsGoByKillsWithTiesInRegistrationOrder) {
    for (const char* id : {"one", "two", "three"}) list->addSoldierScore(id, id, 0);
    kills("one", 5);
    kills("two", 5);
    kills("three", 7);
    list->updateScores();
    EXPECT_EQ(order(), (std::vector<std::string>{"three", "one", "two"}));
    EXPECT_FLOAT_EQ(list->getScoreRow("one")->getPosition().y, 26);
    kills("one", 1);
    list->updateScores();
    EXPECT_EQ(order(), (std::vector<std::string>{"three", "one", "two"}));
    kills("two", 3);
    list->updateScores();
    EXPECT_EQ(order(), (std::vector<std::string>{"two", "three", "one"}));
    list->deactivateScore("two");
    EXPECT_EQ(list->getActiveScoreRowAt(0)->getPeerId(), "three");
    EXPECT_EQ(list->getActiveScoreRowAt(2), nullptr);
}

TEST_F(ScoreboardTest, SpreadNamesAndPings) {
    list->addSoldierScore("ABCDEFGHIJKLMNOP", "p1", 0);
    ScoreRow* row = list->getScoreRow("p1");
    EXPECT_EQ(row->getNameLabel()->getString(), "ABCDEFGHIJKL");
    const struct {
        int kills, deaths;
        const char* spread;
    } cases[] = {{3, 5, "-2"}, {5, 3, "+2"}, {4, 4, "0"}};
    for (const auto& c : cases) EXPECT_EQ(ScoreRow::formatSpread(c.kills - c.deaths), c.spread);
    keeper->addKill("p1", "x", true);
    keeper->addKill("x", "p1", true);
    keeper->addKill("x", "p1", true);
    list->updateScores();
    EXPECT_EQ(row->getSpreadLabel()->getString(), "-1");
    EXPECT_EQ(row->getDeathsLabel()->getString(), "2");

    const struct {
        int ms;
        eng::Color3B colour;
    } pings[] = {{40, {0, 255, 0}}, {240, {255, 255, 0}}, {440, {255, 0, 0}}, {1000, {255, 0, 0}}};
    for (const auto& p : pings) EXPECT_EQ(ScoreRow::pingColour(p.ms), p.colour) << p.ms;
    row->setPing(440);
    row->setPing(0);
    EXPECT_EQ(row->getPingDot()->getColor(), (eng::Color3B{255, 0, 0}));

    row->setOpacity(255);
    EXPECT_EQ(row->getNameLabel()->getOpacity(), 255);
    row->setActive(false);
    row->setOpacity(255);
    EXPECT_EQ(row->getKillsLabel()->getOpacity(), 100);
    row->setOpacity(80);
    EXPECT_EQ(row->getKillsLabel()->getOpacity(), 80);
}

TEST_F(ScoreboardTest, TeamTotalsCountKillsOrFlagCaptures) {
    list->addSoldierScore("A", "a", 1);
    list->addSoldierScore("B", "b", 1);
    list->addSoldierScore("C", "c", 2);
    list->addSoldierScore("S", "s", -1);
    list->addSoldierScore("N", "n", 0);
    kills("a", 2);
    kills("b", 1);
    kills("c", 4);
    keeper->addFlagCapture("a");
    keeper->addFlagCapture("b");
    list->updateScores();
    ASSERT_NE(list->getTeamRowAt(1), nullptr);
    EXPECT_EQ(list->getTeamRowAt(2), nullptr);
    EXPECT_EQ(list->getTeamRowAt(0)->getTeamId(), 2);
    EXPECT_EQ(list->getTeamRowAt(0)->getTotal(), 4);
    EXPECT_EQ(list->getTeamRowAt(1)->getTotal(), 3);
    CTF_MODE = true;
    list->updateScores();
    EXPECT_EQ(list->getTeamRowAt(0)->getTeamId(), 1);
    EXPECT_EQ(list->getTeamRowAt(0)->getTotal(), 2);
    EXPECT_EQ(list->getTeamRowAt(1)->getTotal(), 0);
    EXPECT_TRUE(list->getTeamRowAt(1)->isVisible());
}

TEST_F(ScoreboardTest, SwitchViewCyclesActivePlayersSkippingSpectators) {
    list->addSoldierScore("ONE", "one", 1);
    list->addSoldierScore("SPEC", "spec", -1);
    list->addSoldierScore("TWO", "two", 2);
    list->addSoldierScore("GONE", "gone", 0);
    list->addSoldierScore("THREE", "three", 0);
    list->deactivateScore("gone");
    list->selectedPeerId = "one";
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        list->selectNextPlayer();
        seen.push_back(list->selectedPeerId);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"two", "three", "one", "two"}));
    list->selectedPeerId = "nobody";
    list->selectNextPlayer();
    EXPECT_EQ(list->selectedPeerId, "one");

    eng::RefPtr<ScoreList> empty(ScoreList::create());
    empty->selectedPeerId = "x";
    empty->selectNextPlayer();
    EXPECT_EQ(empty->selectedPeerId, "x");
}

TEST_F(ScoreboardTest, PanelFadesParksAndEndsUnderGameOver) {
    eng::RefPtr<ScoreScreen> panel(ScoreScreen::create());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getPosition().x, -10000);
    panel->showScreen(true, true);
    panel->updateStep(0.1f);
    EXPECT_FLOAT_EQ(panel->getPanelOpacity(), 100);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getPosition().x, 0);
    EXPECT_TRUE(panel->getQuitButton()->isVisible());
    panel->updateStep(0.2f);
    EXPECT_FLOAT_EQ(panel->getPanelOpacity(), 255);
    panel->showScreen(false, false);
    panel->updateStep(0.1f);
    EXPECT_TRUE(panel->isVisible());
    panel->updateStep(0.2f);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getPosition().y, -10000);

    panel->getScoreList()->addSoldierScore("A", "a", 0);
    panel->getScoreList()->addSoldierScore("B", "b", 0);
    kills("b", 2);
    panel->getScoreList()->updateScores();
    EXPECT_EQ(panel->getBestPlayerId(), "b");

    panel->endGame();
    EXPECT_TRUE(panel->isShown());
    EXPECT_TRUE(panel->getGameOverLabel()->isVisible());
    for (eng::MenuItem* button :
         {panel->getQuitButton(), panel->getChatButton(), panel->getRecordButton(), panel->getCloseButton()})
        EXPECT_FALSE(button->isEnabled());
    panel->updateStep(1.0f);
    EXPECT_FLOAT_EQ(panel->getGameOverLabel()->getScale(), 2);
    panel->updateStep(2.5f);
    EXPECT_FLOAT_EQ(panel->getGameOverLabel()->getScale(), 0.5f);
}

}  // namespace
