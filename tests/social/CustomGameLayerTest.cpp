// The custom room browser: its status texts and list rules, the filter, the
// live status of each row, the refresh button's 15 s rest and spin, JOIN of
// the room shown (by its key) after a refresh or a filter, the password of a
// private room, HOST, BACK, and its dialogs closed when it leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "BrowserFixture.h"
#include "account/CustomGamePrompt.h"
#include "account/PasswordPrompt.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kRooms = ServerLists::kCustomRoomPath;

class CustomGameLayerTest : public BrowserFixture {
  protected:
    // Opens the browser and answers the request it sends on opening. The extra step lets the
    // screen take up the rows before a test touches them.
    CustomGameLayer* listed(const std::vector<Room>& rooms) {
        CustomGameLayer* screen = openRooms();
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        answer(kRooms, 200, roomsJson(rooms));
        step();
        return screen;
    }
    template <class T>
    static T* openPrompt() {
        // A closed prompt can still be found in the scene for a while, so only one that is still
        // open counts.
        for (T* prompt : ofKind<T>())
            if (!prompt->isClosed()) return prompt;
        return nullptr;
    }
};

TEST_F(CustomGameLayerTest, StatusTextsFollowTheListRules) {
    struct Case {
        const char* name;
        bool keptList;
        int status;
        std::string body;
        const char* statusText;
        std::vector<std::string> alerts;
        size_t rows;
    };
    // The order matters, because one network manager serves all cases and keeps its last list. The
    // empty answer of "no rooms" replaces the two rooms of the first case; without it, the failed
    // load would have a list to fall back on and show no alert.
    const std::vector<Case> cases = {
        {"rooms", false, 200, roomsJson({{"One", "k1"}, {"Two", "k2"}}), "", {}, 2},
        {"no rooms", false, 200, R"({"rooms":[]})", "No Rooms Found...", {}, 0},
        {"failed", false, 500, "", "LOADING ROOMS FAILED!", {"List Load Failed 500"}, 0},
        {"failed with a kept list", true, 503, "", "", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the requests of the previous case, so the pending count below covers this screen
        // alone.
        sent.clear();
        if (c.keptList) {
            // Loads a list before the screen exists and answers it at once, which leaves the
            // screen's own request as the only open one.
            network.updateCustomRoomList();
            answer(kRooms, 200, roomsJson({{"Kept", "k0"}}));
        }
        CustomGameLayer* screen = openRooms();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->getStatusLabel()->getString(), "LOADING ROOM LIST...");
        EXPECT_EQ(pendingCount(kRooms), 1);
        answer(kRooms, c.status, c.body);
        step();
        EXPECT_EQ(screen->getStatusLabel()->getString(), c.statusText);
        EXPECT_EQ(alertTitles(), c.alerts);
        EXPECT_EQ(screen->getRowCount(), c.rows);
        for (AMessageBox* box : ofKind<AMessageBox>()) box->dismiss();
        step();
    }
}

TEST_F(CustomGameLayerTest, RetryAsksAgainAndExitGoesBackToTheServers) {
    CustomGameLayer* screen = openRooms();
    answer(kRooms, 500, "");
    step();
    // Button 1 of the failure alert is the retry, and button 0, used further down, is the exit.
    answerAlert(1);
    step();
    EXPECT_EQ(pendingCount(kRooms), 1);
    answer(kRooms, 500, "");
    step();
    answerAlert(0);
    settle();
    EXPECT_EQ(screenName(), "custom-servers");
}

TEST_F(CustomGameLayerTest, TheFilterMatchesPartsOfNamesInAnyCase) {
    CustomGameLayer* screen = listed({{"WARZONE", "a"}, {"Tug of War", "b"}, {"Base", "c"}});
    using Names = std::vector<std::string>;
    typeInto(screen->getFilterBox(), "war");
    EXPECT_EQ(roomNames(screen).size(), 3u) << "typing alone does not filter";
    // Only the return key applies the filter, and matches keep the order of the list.
    screen->getFilterBox()->pressReturn();
    EXPECT_EQ(roomNames(screen), (Names{"WARZONE", "Tug of War"}));
    screen->onClear();
    EXPECT_EQ(screen->getFilterBox()->getText(), "");
    EXPECT_EQ(roomNames(screen), (Names{"WARZONE", "Tug of War", "Base"}));

    // The result is the index of the first match or -1: "War" starts at index 7 of "Tug of War".
    // An empty search text matches at 0, so an empty filter hides nothing.
    EXPECT_EQ(ci_find_substr("Tug of War", "WAR"), 7);
    EXPECT_EQ(ci_find_substr("Base", "war"), -1);
    EXPECT_EQ(ci_find_substr("Base", ""), 0);
}

TEST_F(CustomGameLayerTest, JoinTakesTheRoomShownAfterARefreshOrAFilter) {
    CustomGameLayer* screen = listed({{"Alpha", "key-a"}, {"Bravo", "key-b"}});
    touchRow(screen, 1);
    ASSERT_EQ(screen->getSelectedKey(), "key-b");

    // A refresh puts another room where Bravo was.
    stepFor(15.1);
    screen->onRefresh();
    // Charlie comes in at the front and moves Bravo from index 1 to 2. A selection kept by index
    // would now point at Alpha.
    answer(kRooms, 200, roomsJson({{"Charlie", "key-c"}, {"Alpha", "key-a"}, {"Bravo", "key-b"}}));
    step();
    EXPECT_EQ(screen->getSelectedIndex(), 2) << "the highlight follows its room";
    EXPECT_EQ(screen->getGameRow(2)->getSprite()->getColor(), BrowserLayer::kJoinTint);
    EXPECT_EQ(screen->getGameRow(1)->getSprite()->getColor(), (eng::Color3B{255, 255, 255}));

    // A filter that hides Bravo leaves JOIN shown but taking nothing.
    typeInto(screen->getFilterBox(), "al");
    screen->getFilterBox()->pressReturn();
    ASSERT_EQ(roomNames(screen), std::vector<std::string>{"Alpha"});
    EXPECT_TRUE(screen->getJoinButton().item->isVisible());
    pressJoin(screen);
    EXPECT_FALSE(screen->isLeaving()) << "Alpha, now at the old position, is not joined";

    // The selected key outlives the filter: once Bravo is listed again, JOIN takes it without
    // another touch.
    screen->onClear();
    pressJoin(screen);
    settle();
    EXPECT_EQ(screenName(), "lobby");
    EXPECT_FALSE(network.getCustomRoomCreate());
    EXPECT_EQ(network.getCustomRoomKey(), "key-b");
    EXPECT_EQ(network.getCustomRoomName(), "Bravo");
    EXPECT_EQ(network.getCustomRoomPassword(), "");
}

TEST_F(CustomGameLayerTest, APrivateRoomAsksForItsPassword) {
    CustomGameLayer* screen = listed({{"Open", "k-open"}, {"Locked", "k-lock", 2, 8, true}});
    EXPECT_FALSE(screen->getGameRow(0)->getLock()->isVisible());
    EXPECT_TRUE(screen->getGameRow(1)->getLock()->isVisible());
    touchRow(screen, 1);
    pressJoin(screen);
    PasswordPrompt* prompt = openPrompt<PasswordPrompt>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->getTitleLabel()->getString(), "Private Room");
    tapButton(prompt->getButtonMenu(), 0);  // CANCEL
    step();
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_EQ(screenName(), "custom-rooms");

    // Cancelling keeps the row selected, so JOIN can be pressed again straight away.
    pressJoin(screen);
    prompt = openPrompt<PasswordPrompt>();
    ASSERT_TRUE(prompt);
    typeInto(prompt->getEditBox(), "S3CRET");
    tapButton(prompt->getButtonMenu(), 1);  // JOIN
    settle();
    EXPECT_EQ(screenName(), "lobby");
    EXPECT_EQ(network.getCustomRoomKey(), "k-lock");
    EXPECT_EQ(network.getCustomRoomPassword(), "S3CRET");
}

TEST_F(CustomGameLayerTest, HostCreatesARoomUnderTheClaimedIdentity) {
    CustomGameLayer* screen = listed({});
    // Hosting offline must stop at an alert and open no prompt.
    online = false;
    screen->onHost();
    step();
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"No Internet Connection"});
    answerAlert(0);
    online = true;

    screen->onHost();
    step();
    CustomGamePrompt* prompt = openPrompt<CustomGamePrompt>();
    ASSERT_TRUE(prompt);
    prompt->onButtonClicked(CustomGamePrompt::kCancel);
    step();
    EXPECT_FALSE(screen->isLeaving());

    screen->onHost();
    step();
    prompt = openPrompt<CustomGamePrompt>();
    ASSERT_TRUE(prompt);
    typeInto(prompt->getNameBox(), "My Room");
    prompt->onButtonClicked(CustomGamePrompt::kCreate);
    settle();
    EXPECT_EQ(screenName(), "lobby");
    EXPECT_TRUE(network.getCustomRoomCreate());
    EXPECT_EQ(network.getCustomRoomKey(), "") << "a room to create has no key yet";
    EXPECT_EQ(network.getCustomRoomName(), "My Room");
    EXPECT_EQ(network.getCustomRoomPassword(), "");
}

TEST_F(CustomGameLayerTest, EachRowShowsItsRoomLive) {
    // The last number is the seconds left: 125 is 2 × 60 + 5, shown as 02:05. A room with none
    // left, like the second, counts as being in the lobby.
    CustomGameLayer* screen = listed({{"Running %s%n", "k1", 3, 8, false, 125}, {"Waiting", "k2", 1, 4}});
    GameRow* running = screen->getGameRow(0);
    GameRow* waiting = screen->getGameRow(1);
    ASSERT_TRUE(running->hasLabels());
    EXPECT_EQ(running->getNameLabel()->getString(), "Running %s%n") << "a room name is text, not a format";
    EXPECT_EQ(running->getPlayersLabel()->getString(), "PLAYERS: 3/8");
    EXPECT_EQ(running->getStatusLabel()->getString(), "STATUS: In Game 02:05");
    EXPECT_EQ(running->getStatusLabel()->getColor(), GameRow::kYellow);
    EXPECT_EQ(waiting->getStatusLabel()->getString(), "STATUS: In Lobby");
    EXPECT_EQ(waiting->getStatusLabel()->getColor(), GameRow::kGreen);
    stepFor(5);
    EXPECT_EQ(running->getStatusLabel()->getString(), "STATUS: In Game 02:00") << "counts down live";
    // Runs the remaining 120 s just past zero. The countdown follows stepped frames, while the age
    // of the list follows the web clock, which has not moved yet; that is why no row asks for a
    // refresh here.
    stepFor(120.1);
    EXPECT_EQ(running->getStatusLabel()->getString(), "STATUS: In Lobby");

    // 61 s after the last list with rooms every row asks for a refresh.
    now += 61;
    step();
    EXPECT_EQ(waiting->getStatusLabel()->getString(), "STATUS: Refresh Needed");
    EXPECT_EQ(waiting->getStatusLabel()->getColor(), GameRow::kGrey);
    screen->onRefresh();
    // The new list drops the running room, so the waiting one is now row 0, and its fresh age
    // clears the request to refresh.
    answer(kRooms, 200, roomsJson({{"Waiting", "k2"}}));
    step();
    EXPECT_EQ(screen->getGameRow(0)->getStatusLabel()->getString(), "STATUS: In Lobby");
}

TEST_F(CustomGameLayerTest, RowsNeverShownHoldNoLabels) {
    std::vector<Room> many;
    // Thirty rows are more than fit in view, so the last one has never been shown and must not
    // have built its labels.
    for (int i = 0; i < 30; ++i) many.push_back({"Room " + std::to_string(i), "k" + std::to_string(i)});
    CustomGameLayer* screen = listed(many);
    ASSERT_EQ(screen->getRowCount(), 30u);
    EXPECT_TRUE(screen->getGameRow(0)->hasLabels());
    EXPECT_FALSE(screen->getGameRow(29)->hasLabels());
}

TEST_F(CustomGameLayerTest, RefreshRestsFifteenSecondsAfterEachLoadAndSpinsWhileLoading) {
    CustomGameLayer* screen = openRooms();
    stepFor(0.5);
    // The absolute value accepts a spin in either direction.
    EXPECT_GT(std::abs(screen->getRefreshIcon()->getRotation()), 10.0f) << "spins while the list loads";
    answer(kRooms, 200, roomsJson({{"One", "k1"}}));
    // The rest counts from the answer and not from the request: at 14.5 s the button is still off,
    // and 0.6 s later, at 15.1 s, it is on.
    stepFor(14.5);
    EXPECT_FALSE(screen->getRefreshButton().item->isEnabled());
    EXPECT_EQ(screen->getRefreshIcon()->getColor(), GameRow::kGrey);
    stepFor(0.6);
    EXPECT_TRUE(screen->getRefreshButton().item->isEnabled());
    EXPECT_EQ(screen->getRefreshIcon()->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(screen->getRefreshIcon()->getRotation(), 0.0f);

    tap(screen->getRefreshButton().item);
    EXPECT_EQ(pendingCount(kRooms), 1);
    // Calls the handler directly, past the button, to show that the handler itself refuses a
    // second request.
    screen->onRefresh();
    EXPECT_EQ(pendingCount(kRooms), 1) << "nothing while a request is in flight";
    step();
    EXPECT_FALSE(screen->getRefreshButton().item->isEnabled());
    answer(kRooms, 500, "");
    stepFor(1);
    EXPECT_FALSE(screen->getRefreshButton().item->isEnabled()) << "a failed load rests it too";
    EXPECT_TRUE(alertTitles().empty()) << "the kept list is shown without an alert";
}

TEST_F(CustomGameLayerTest, BackEndsTheConnectionAndGoesBackToTheServers) {
    CustomGameLayer* screen = openRooms();
    screen->onBack();
    // Leaving has begun but the slide has not ended; a HOST in that gap must not open a prompt.
    screen->onHost();
    settle();
    EXPECT_EQ(screenName(), "custom-servers");
    EXPECT_TRUE(openPrompt<CustomGamePrompt>() == nullptr);
}

TEST_F(CustomGameLayerTest, ItsPromptsAndAlertsCloseWhenItLeaves) {
    CustomGameLayer* screen = listed({{"Locked", "k-lock", 2, 8, true}});
    touchRow(screen, 0);
    pressJoin(screen);
    ASSERT_TRUE(openPrompt<PasswordPrompt>());
    // A refresh fails above the prompt with nothing kept; EXIT leaves.
    network.updateCustomRoomList();
    // The empty answer replaces the kept list. With rooms still kept, the failed refresh below
    // would raise no alert, and there would be no EXIT to press.
    answer(kRooms, 200, R"({"rooms":[]})");
    screen->onRefresh();
    answer(kRooms, 500, "");
    step();
    ASSERT_EQ(alertTitles(), std::vector<std::string>{"List Load Failed 500"});
    answerAlert(0);
    settle();
    EXPECT_EQ(screenName(), "custom-servers");
    EXPECT_EQ(openPrompt<PasswordPrompt>(), nullptr) << "the prompt cannot join from the server list";
    // No key was stored, so leaving this way did not join the private room.
    EXPECT_EQ(network.getCustomRoomKey(), "");
}

}  // namespace
