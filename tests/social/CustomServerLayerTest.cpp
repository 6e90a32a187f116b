// The custom server browser: what it shows while its list loads, after the
// list came, failed or came empty; the highlight and JOIN; the chosen server
// handed to the connection and to the room list's request; the dialogs it
// opened closed when it leaves; the early-quit alert over it.
#include <gtest/gtest.h>

#include "BrowserFixture.h"
#include "shell/StoredSettings.h"

namespace {

constexpr const char* kServers = ServerLists::kCustomServerPath;
constexpr const char* kRooms = ServerLists::kCustomRoomPath;

class CustomServerLayerTest : public BrowserFixture {};

TEST_F(CustomServerLayerTest, TheListLoadsOnceAndShowsWhatCame) {
    struct Case {
        const char* name;
        bool keptList;  // the network manager holds an earlier list
        int status;
        std::string body;
        const char* statusText;
        std::vector<std::string> alerts;
        std::vector<std::string> rows;
    };
    const std::string two = serversJson({{"10.0.0.1", "Same Name", 3, 32}, {"10.0.0.2", "Same Name", 0, 16}});
    const std::vector<Case> cases = {
        {"listed in delivered order, names twice", false, 200, two, "", {}, {"Same Name", "Same Name"}},
        {"empty", false, 200, R"({"sl":[]})", "", {"No Servers Found!"}, {}},
        {"failed", false, 503, "", "LOADING SERVERS FAILED!", {"List Load Failed 503"}, {}},
        {"transport failure", false, -1, "", "LOADING SERVERS FAILED!", {"List Load Failed -1"}, {}},
        {"failed with a kept list", true, 500, "", "", {}, {"Kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        if (c.keptList) {
            network.updateCustomServerList();
            answer(kServers, 200, serversJson({{"10.0.0.9", "Kept", 1, 8}}));
        }
        CustomServerLayer* screen = openServers();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->getStatusLabel()->getString(), "LOADING SERVER LIST...");
        step();
        EXPECT_EQ(pendingCount(kServers), 1) << "asked once a visit";
        answer(kServers, c.status, c.body);
        step();
        EXPECT_EQ(screen->getStatusLabel()->getString(), c.statusText);
        EXPECT_EQ(alertTitles(), c.alerts);
        std::vector<std::string> rows;
        for (size_t i = 0; i < screen->getRowCount(); ++i) rows.push_back(screen->getServerRow(i)->getName());
        EXPECT_EQ(rows, c.rows);
        EXPECT_FALSE(screen->getJoinButton().item->isVisible()) << "JOIN waits for a touch";
        for (AMessageBox* box : ofKind<AMessageBox>()) box->dismiss();
        step();
    }
}

TEST_F(CustomServerLayerTest, RetryAsksAgainAndExitLeavesForTheMainMenu) {
    CustomServerLayer* screen = openServers();
    step();
    answer(kServers, 200, R"({"sl":[]})");
    step();
    answerAlert(1);  // RETRY
    step();
    EXPECT_EQ(pendingCount(kServers), 1);
    EXPECT_EQ(screen->getStatusLabel()->getString(), "LOADING SERVER LIST...");
    answer(kServers, 503, "");
    step();
    ASSERT_EQ(alertTitles(), std::vector<std::string>{"List Load Failed 503"});
    EXPECT_EQ(screen->getRowCount(), 0u) << "a retry after an empty list starts from no rows";
    answerAlert(0);  // EXIT
    settle();
    EXPECT_EQ(screenName(), "main-menu");
}

TEST_F(CustomServerLayerTest, TheTouchedRowIsHighlightedAndJoinHandsItOn) {
    CustomServerLayer* screen = openServers();
    step();
    answer(kServers, 200, serversJson({{"10.0.0.1", "Alpha", 3, 32}, {"127.0.0.1", "Local %s%n", 0, 16}}));
    step();
    ASSERT_EQ(screen->getRowCount(), 2u);
    EXPECT_EQ(screen->getServerRow(0)->getPlayersLabel()->getString(), "players: 3/32");
    EXPECT_EQ(screen->getServerRow(1)->getNameLabel()->getString(), "Local %s%n") << "shown as it stands";

    touchRow(screen, 0);
    EXPECT_TRUE(screen->getJoinButton().item->isVisible());
    touchRow(screen, 1);
    EXPECT_EQ(screen->getSelectedIndex(), 1);
    EXPECT_EQ(screen->getServerRow(1)->getSprite()->getColor(), BrowserLayer::kJoinTint);
    EXPECT_EQ(screen->getServerRow(0)->getSprite()->getColor(), (eng::Color3B{255, 255, 255}));

    online = false;
    pressJoin(screen);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"No Internet Connection"});
    EXPECT_FALSE(screen->isLeaving()) << "the screen stays usable";
    answerAlert(0);
    online = true;

    pressJoin(screen);
    screen->onBack();  // a second tap once leaving began
    settle();
    EXPECT_EQ(screenName(), "custom-rooms");
    const RakNetDelegate::ServerEntry chosen = network.getRakNetInstance()->getCustomServer();
    EXPECT_EQ(chosen.address, "127.0.0.1");
    EXPECT_EQ(chosen.name, "Local %s%n");
    auto* rooms = running<CustomGameLayer>();
    ASSERT_TRUE(rooms);
    EXPECT_EQ(rooms->getSubtitleLabel()->getString(), "Server: Local %s%n");
    // The room list asks for the rooms of that server.
    const Sent* request = lastSent(kRooms);
    ASSERT_TRUE(request);
    EXPECT_NE(request->body.find(R"("server":"127.0.0.1")"), std::string::npos) << request->body;
    EXPECT_EQ(NetworkManager::getConnectionType(), kConnectionCustomServers);
    EXPECT_EQ(network.getMaxPlayers(), 8);
    EXPECT_EQ(gameType, kGameTypeOnlineMatch);
}

TEST_F(CustomServerLayerTest, BackLeavesForTheMainMenuOnce) {
    CustomServerLayer* screen = openServers();
    screen->onBack();
    pressJoin(screen);
    settle();
    EXPECT_EQ(screenName(), "main-menu");
}

TEST_F(CustomServerLayerTest, ItsAlertsCloseWhenItLeavesAndLateRepliesAreDropped) {
    CustomServerLayer* screen = openServers();
    step();
    answer(kServers, 503, "");
    step();
    ASSERT_EQ(screen->openDialogCount(), 1u);
    // Something else takes the screen away (here the main menu) while the alert is up.
    show(MatchExits::shared().mainMenu());
    settle();
    EXPECT_TRUE(alertTitles().empty()) << "no alert answers for a screen that is gone";

    // A reply that comes after the screen left opens nothing.
    CustomServerLayer* second = openServers();
    step();
    ASSERT_EQ(pendingCount(kServers), 1);
    second->onBack();
    settle();
    answer(kServers, 503, "");
    step();
    EXPECT_TRUE(alertTitles().empty());
    EXPECT_EQ(screenName(), "main-menu");
}

TEST_F(CustomServerLayerTest, TheEarlyQuitAlertLiesOverTheScreenAndOkOpensTheMainMenu) {
    StoredSettings::setInt(settings::kQuitCount, 1);
    gameType = kGameTypeOnlineMatch;
    openServers();
    step();
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Early Quit Ad"});
    EXPECT_EQ(screenName(), "custom-servers");
    // The list's own alert comes above it and leads away first.
    answer(kServers, 503, "");
    step();
    answerAlert(0);  // EXIT of the list alert
    settle();
    EXPECT_EQ(screenName(), "main-menu");
    ASSERT_EQ(alertTitles(), std::vector<std::string>{"Early Quit Ad"});
    answerAlert(0);  // reaches the screen that has left: it is still alive to hear it
    step();
    EXPECT_EQ(screenName(), "main-menu");
    EXPECT_TRUE(alertTitles().empty());
}

TEST_F(CustomServerLayerTest, TheCustomWayLeadsHereAndTheExitTableLeadsBack) {
    ASSERT_TRUE(MatchExits::shared().customServerList);
    show(MatchExits::shared().customServerList());
    EXPECT_EQ(screenName(), "custom-servers");
}

}  // namespace
