// The scoreboard's order, numbers, team totals, pings, the spectator's
// player switch, row taps, the custom host's player options and the server
// name shown with identified players.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/ScoreScreen.h"
#include "modes/screens/TeamRow.h"
#include "network/NetworkManager.h"
#include "network/RakNetDelegate.h"
#include "network/protocol/GameMessageId.h"
#include "shell/AMenu.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "world/WorldGlobals.h"

namespace {

// Rows live in the list, but their numbers come from the shared keeper and reach the rows when
// updateScores runs. The tests therefore change the keeper first, then update, then read the rows.
class ScoreboardTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        list = ScoreList::create();
        ASSERT_TRUE(list);
        // A fixed ping source keeps the rows independent of any network manager.
        list->setPingSource([](const std::string&) { return 0; });
        CTF_MODE = false;
    }
    void TearDown() override {
        // CTF_MODE is global and changes how team totals are counted, so it is reset here as well
        // as in the set-up, to keep a test that turns it on from affecting others.
        CTF_MODE = false;
        // The list has to go before the base tear-down clears the pool and purges the director; as
        // a member it would otherwise live until the fixture's destructor, after both.
        list.reset();
        ScreensTest::TearDown();
    }
    // Adds to the keeper directly, without a notification. The victim is never one of the rows, so
    // the deaths shown by the rows stay unchanged.
    void kills(const std::string& peer, int n) {
        for (int i = 0; i < n; ++i) keeper->addKill(peer, "victim", true);
    }
    // Relies on getScoreRowAt returning null past the last row, which ends the loop.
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
    // "three" leads with 7 kills; "one" and "two" tie at 5 and keep the order in which they were
    // added.
    EXPECT_EQ(order(), (std::vector<std::string>{"three", "one", "two"}));
    EXPECT_FLOAT_EQ(list->getScoreRow("one")->getPosition().y, 26);
    // "one" now has 6, still between 7 and 5, so the order must not move.
    kills("one", 1);
    list->updateScores();
    EXPECT_EQ(order(), (std::vector<std::string>{"three", "one", "two"}));
    // 5 + 3 = 8 kills take "two" past both of the others.
    kills("two", 3);
    list->updateScores();
    EXPECT_EQ(order(), (std::vector<std::string>{"two", "three", "one"}));
    // The active index skips deactivated rows: with "two" out, "three" becomes index 0, "one"
    // index 1, and index 2 is past the end.
    list->deactivateScore("two");
    EXPECT_EQ(list->getActiveScoreRowAt(0)->getPeerId(), "three");
    EXPECT_EQ(list->getActiveScoreRowAt(2), nullptr);
}

TEST_F(ScoreboardTest, SpreadNamesAndPings) {
    // Sixteen letters go in and the label shows the first twelve.
    list->addSoldierScore("ABCDEFGHIJKLMNOP", "p1", 0);
    ScoreRow* row = list->getScoreRow("p1");
    EXPECT_EQ(row->getNameLabel()->getString(), "ABCDEFGHIJKL");
    const struct {
        int kills, deaths;
        const char* spread;
    } cases[] = {{3, 5, "-2"}, {5, 3, "+2"}, {4, 4, "0"}};
    // A positive spread carries an explicit plus sign, while zero has no sign at all.
    for (const auto& c : cases) EXPECT_EQ(ScoreRow::formatSpread(c.kills - c.deaths), c.spread);
    // One kill and two deaths for p1 give a spread of 1 - 2 = -1. "x" has no row, yet the keeper
    // accepts it as killer and victim.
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
    // The colour runs from green at 40 ms through yellow at 240 to red at 440, and stays red for
    // anything slower, as 1000 shows.
    for (const auto& p : pings) EXPECT_EQ(ScoreRow::pingColour(p.ms), p.colour) << p.ms;
    row->setPing(440);
    // A ping of zero leaves the dot as it was, so it keeps the red that 440 gave it.
    row->setPing(0);
    EXPECT_EQ(row->getPingDot()->getColor(), (eng::Color3B{255, 0, 0}));

    row->setOpacity(255);
    EXPECT_EQ(row->getNameLabel()->getOpacity(), 255);
    // An inactive row caps its opacity at 100: asking for 255 gives 100, while 80 lies below the
    // cap and passes unchanged. Fading the panel therefore can't make such a row look active
    // again.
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
    // Team -1 (a spectator) and team 0 get no team row, which is why just two team rows exist for
    // these five players.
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
    // By kills, team 2 leads with 4 against 2 + 1 = 3 for team 1. The two captures don't count
    // while CTF_MODE is off.
    EXPECT_EQ(list->getTeamRowAt(0)->getTeamId(), 2);
    EXPECT_EQ(list->getTeamRowAt(0)->getTotal(), 4);
    EXPECT_EQ(list->getTeamRowAt(1)->getTotal(), 3);
    // The same data counted by captures turns the order round: team 1 has 1 + 1 = 2, team 2 has
    // none. A team with a total of zero still keeps its row on show.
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
    // The row stays in the list but is no longer active, so the switch must pass over it just as
    // it does over the spectator.
    list->deactivateScore("gone");
    list->selectedPeerId = "one";
    std::vector<std::string> seen;
    // Four steps among three eligible players show the wrap: from "one" to "two", "three", back to
    // "one", then "two" again.
    for (int i = 0; i < 4; ++i) {
        list->selectNextPlayer();
        seen.push_back(list->selectedPeerId);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"two", "three", "one", "two"}));
    // A selection that matches no row falls back to the first eligible player.
    list->selectedPeerId = "nobody";
    list->selectNextPlayer();
    EXPECT_EQ(list->selectedPeerId, "one");

    eng::RefPtr<ScoreList> empty(ScoreList::create());
    empty->selectedPeerId = "x";
    // With no players to choose from, the selection is left alone.
    empty->selectNextPlayer();
    EXPECT_EQ(empty->selectedPeerId, "x");
}

TEST_F(ScoreboardTest, PanelFadesParksAndEndsUnderGameOver) {
    eng::RefPtr<ScoreScreen> panel(ScoreScreen::create());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible());
    // A hidden panel is parked far off the screen as well as made invisible.
    EXPECT_FLOAT_EQ(panel->getPosition().x, -10000);
    panel->showScreen(true, true);
    // The fade adds 100 in 0.1 s, or 1000 a second. The next 0.2 s would reach 300, so the opacity
    // is held at 255.
    panel->updateStep(0.1f);
    EXPECT_FLOAT_EQ(panel->getPanelOpacity(), 100);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getPosition().x, 0);
    EXPECT_TRUE(panel->getQuitButton()->isVisible());
    panel->updateStep(0.2f);
    EXPECT_FLOAT_EQ(panel->getPanelOpacity(), 255);
    panel->showScreen(false, false);
    // Fading out goes from 255 to 155 here, so the panel must still be visible. It is hidden and
    // parked only when the opacity has run down to zero, in the next step.
    panel->updateStep(0.1f);
    EXPECT_TRUE(panel->isVisible());
    panel->updateStep(0.2f);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getPosition().y, -10000);

    panel->getScoreList()->addSoldierScore("A", "a", 0);
    panel->getScoreList()->addSoldierScore("B", "b", 0);
    // The panel has a list of its own, apart from the fixture's, but both read the same shared
    // keeper, so these kills reach it as well.
    kills("b", 2);
    panel->getScoreList()->updateScores();
    EXPECT_EQ(panel->getBestPlayerId(), "b");

    // Ending the game brings back the panel that was just hidden, with no call to showScreen, and
    // disables its buttons.
    panel->endGame();
    EXPECT_TRUE(panel->isShown());
    EXPECT_TRUE(panel->getGameOverLabel()->isVisible());
    for (eng::MenuItem* button :
         {panel->getQuitButton(), panel->getChatButton(), panel->getRecordButton(), panel->getCloseButton()})
        EXPECT_FALSE(button->isEnabled());
    // The steps add up: the label is at scale 2 after 1 s and has shrunk to 0.5 by 3.5 s.
    panel->updateStep(1.0f);
    EXPECT_FLOAT_EQ(panel->getGameOverLabel()->getScale(), 2);
    panel->updateStep(2.5f);
    EXPECT_FLOAT_EQ(panel->getGameOverLabel()->getScale(), 0.5f);
}

}  // namespace

namespace {

// The host of a custom game on a hosted server; keeps the kinds it sends.
class CustomHostNetwork : public NetworkManager {
  public:
    // Makes itself the shared manager, and is the host because the local peer id equals the custom
    // host id. A test only has to declare one as a local variable before the calls that depend on
    // it.
    CustomHostNetwork() {
        NetworkManager::setSharedNetworkManager(this);
        setLocalPeerID("me");
        setCustomHostID("me");
        setUseHostedServer(true);
        NetworkManager::setConnectionType(kConnectionCustomServers);
    }
    ~CustomHostNetwork() override {
        // The object lives on a test's stack, so the shared pointer and the connection type have
        // to be reset before it is gone.
        NetworkManager::setConnectionType(kConnectionNone);
        NetworkManager::setSharedNetworkManager(nullptr);
    }
    // Nothing is sent. The first byte of each message, its kind, is kept so that tests can compare
    // it with a message id; empty messages are ignored.
    void sendDataMessageToAll(const void* data, int length, bool) override {
        if (length > 0) sent.push_back(static_cast<const uint8_t*>(data)[0]);
    }
    std::vector<uint8_t> sent;
};

class ScoreboardTapTest : public ScoreboardTest {
  protected:
    void SetUp() override {
        ScoreboardTest::SetUp();
        // playerTeam is a global that decides whether a tap counts as a spectator's. Tests change
        // it freely and the tear-down puts this value back.
        savedTeam = playerTeam;
        for (const char* id : {"me", "two", "three"}) list->addSoldierScore(id, id, 0);
    }
    void TearDown() override {
        // openAlerts returns its own vector, so dismissing a box can't disturb the loop by
        // changing the scene's children. This has to come before the base tear-down, which purges
        // the director.
        for (AMessageBox* box : openAlerts()) box->dismiss();
        playerTeam = savedTeam;
        ScoreboardTest::TearDown();
    }
    // Calls the row's handler directly with its tap area as the sender, so no touch has to be
    // dispatched.
    void tap(const std::string& peerId) { list->onScoreRowSelected(list->getTouchArea(peerId)); }
    bool optionsShown() const {
        return list->getOptionsButton()->isVisible() && list->getOptionsButton()->isEnabled();
    }
    // Finds the message boxes among the running scene's direct children. The pointers don't own
    // the boxes, and with no scene running the result is empty.
    static std::vector<AMessageBox*> openAlerts() {
        std::vector<AMessageBox*> boxes;
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        if (!scene || !scene->getChildren()) return boxes;
        for (eng::Ref* child : *scene->getChildren())
            if (auto* box = dynamic_cast<AMessageBox*>(child)) boxes.push_back(box);
        return boxes;
    }
    // openAlerts can find a box only under a running scene, so one is started if needed and a
    // single frame is stepped before the boxes are looked up.
    void showAlerts() {
        if (!eng::Director::sharedDirector()->getRunningScene())
            eng::Director::sharedDirector()->runWithScene(eng::Scene::create());
        eng::Director::sharedDirector()->stepFrame(1.0 / 60);
    }

    int savedTeam = 0;
};

TEST_F(ScoreboardTapTest, EveryRowCarriesATransparentTapAreaThatASpectatorFollows) {
    eng::MenuItem* area = list->getTouchArea("two");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->getOpacity(), 0);
    EXPECT_FLOAT_EQ(area->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(area->getScaleY(), 0.5f);
    // The area sits in a menu of its own inside the row, so it moves along with the row when the
    // order changes.
    EXPECT_NE(dynamic_cast<AMenu*>(area->getParent()), nullptr);
    EXPECT_EQ(area->getParent()->getParent(), list->getScoreRow("two"));
    EXPECT_EQ(area->getParent()->getPosition(), eng::Point(0, 8));

    // A player on team 0 isn't a spectator, so the tap must leave the selection empty. With team
    // -1 the same tap selects the row, and even the local player's own row can be chosen.
    playerTeam = 0;
    tap("two");
    EXPECT_EQ(list->selectedPeerId, "");
    playerTeam = -1;
    tap("two");
    EXPECT_EQ(list->selectedPeerId, "two");
    tap("me");
    EXPECT_EQ(list->selectedPeerId, "me");
    // Not the host of a custom game: no options button anywhere.
    EXPECT_EQ(list->getOptionsRow(), nullptr);
    EXPECT_FALSE(optionsShown());
}

TEST_F(ScoreboardTapTest, TheCustomHostGetsPlayerOptionsForFiveSecondsAndBootsThroughThem) {
    CustomHostNetwork network;
    playerTeam = 0;
    // The host gets no options on their own row.
    tap("me");
    EXPECT_EQ(list->getOptionsRow(), nullptr);
    tap("two");
    EXPECT_EQ(list->getOptionsRow(), list->getScoreRow("two"));
    EXPECT_TRUE(optionsShown());
    list->updateStep(4.0f);
    // Another row takes the button and restarts its five seconds.
    tap("three");
    EXPECT_EQ(list->getOptionsRow(), list->getScoreRow("three"));
    EXPECT_EQ(list->getOptionsPeerId(), "three");
    // 4.9 s after the second tap is 8.9 s after the first, so the button would be gone if the time
    // had not been restarted. The next 0.2 s makes 5.1 and passes the limit.
    list->updateStep(4.9f);
    EXPECT_TRUE(optionsShown());
    list->updateStep(0.2f);
    EXPECT_FALSE(optionsShown());

    // The button has timed out by now, so the row is tapped again to have a player for the box.
    tap("three");
    list->onPlayerDetail(nullptr);
    EXPECT_FALSE(optionsShown());
    showAlerts();
    std::vector<AMessageBox*> boxes = openAlerts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getTitleLabel()->getString(), "Player Options");
    EXPECT_EQ(boxes[0]->getMessageLabel()->getString(), "three");
    EXPECT_EQ(boxes[0]->getButtonMenu()->getChildrenCount(), 2u);
    // The answers are given by calling the handler with the button's index: 0 closes without
    // sending, 1 sends a single kick message.
    list->onPlayerOptionsAnswer(0);
    EXPECT_TRUE(network.sent.empty());
    list->onPlayerOptionsAnswer(1);
    EXPECT_EQ(network.sent, (std::vector<uint8_t>{protocol::MID_ROOM_KICK}));
}

TEST_F(ScoreboardTapTest, BootingWithoutAPlayerOnTheButtonSaysSo) {
    CustomHostNetwork network;
    // No row was tapped, so the options belong to no player: the answer must send nothing and open
    // a box with the reason.
    list->onPlayerOptionsAnswer(1);
    EXPECT_TRUE(network.sent.empty());
    showAlerts();
    std::vector<AMessageBox*> boxes = openAlerts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getTitleLabel()->getString(), "Boot Failed");
    EXPECT_EQ(boxes[0]->getMessageLabel()->getString(), "The selected player no longer exists.");
}

TEST_F(ScoreboardTapTest, AnIdentifiedPlayerShowsTheHostedServersName) {
    eng::RefPtr<ScoreScreen> screen(ScoreScreen::create());
    screen->getScoreList()->addSoldierScore("two", "two", 0);
    // Posts the player's id and the identity text, in that order, as the payload of
    // PlayerIdentified.
    auto identify = [&] {
        eng::RefPtr<eng::Array> payload(eng::Array::create());
        payload->addObject(eng::String::create("two"));
        payload->addObject(eng::String::create("ID 42"));
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PlayerIdentified,
                                                                              payload.get());
    };
    {
        // Off the hosted servers there is no server to name.
        NetworkManager plain;
        NetworkManager::setSharedNetworkManager(&plain);
        identify();
        // Cleared before the block ends, because the manager is a local object and the shared
        // pointer would outlast it.
        NetworkManager::setSharedNetworkManager(nullptr);
        EXPECT_FALSE(screen->getServerLabel()->isVisible());
    }
    CustomHostNetwork network;
    identify();
    EXPECT_EQ(screen->getScoreList()->getScoreRow("two")->getIdentityLabel()->getString(), "ID 42");
    EXPECT_TRUE(screen->getServerLabel()->isVisible());
    // Compared with the name that the network delegate reports, so the test doesn't depend on a
    // particular server.
    EXPECT_EQ(screen->getServerLabel()->getString(), network.getRakNetInstance()->getCurrentServerName());
}

}  // namespace
