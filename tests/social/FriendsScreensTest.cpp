// The friend row's status lines, the friend-lists hub and the friend list
// screens: counts, badge, what each list shows, the loading rules and the
// actions on a row, with the web service answered by the test.
#include <gtest/gtest.h>

#include "PlatformClasses/ApplicationInterface.h"
#include "SocialFixture.h"
#include "account/EmailPrompt.h"
#include "account/FriendRow.h"
#include "account/MessagePrompt.h"
#include "engine/EditBox.h"
#include "engine/LabelAtlas.h"
#include "social/FriendsLayer.h"
#include "social/FriendsMenuLayer.h"

namespace socialtest {
namespace {

// Steps the friend screens through loading, failing and acting on rows, with each request parked
// in pending until the test answers it. Pure helpers such as statusLine, badgeText and rowsOf are
// called directly; the rest goes through a shown screen. Screens draw from the list the network
// manager holds, so a failed reply leaves earlier records visible and a successful one replaces
// them. A list screen needs its type set before the first step, and a reply has to be answered
// before rows can be read.
constexpr const char* kFriendsPath = "/games/brambleton2/api/friends/";

// Builds a successful friends reply from records. Names are base64 encoded, but ids and avatar
// properties are pasted in raw, so they must not contain quotes or backslashes. No records gives
// an empty f array, which is still a success.
std::string friendsReply(const std::vector<FriendListObject>& records) {
    std::string out = R"({"lu":7,"f":[)";
    for (size_t i = 0; i < records.size(); ++i) {
        const FriendListObject& r = records[i];
        // The explicit std::string is needed because the conditional yields a plain char pointer,
        // and two pointers cannot be added.
        out += (i ? "," : "") + std::string(R"({"g":")") + r.playerId + R"(","s":)" +
               std::to_string(r.status) + R"(,"e":)" + std::to_string(r.time) + R"(,"a":{"n":")" +
               ApplicationInterface::base64StringEncode(r.name) + R"(","ac":")" + r.avatarProperties +
               R"(","ai":1}})";
    }
    return out + "]}";
}

// Keeps row order, so comparing the result checks both the filter and the sorting.
std::vector<std::string> namesOf(const std::vector<FriendListObject>& rows) {
    std::vector<std::string> names;
    for (const FriendListObject& row : rows) names.push_back(row.name);
    return names;
}

// The zone is pinned to UTC because both FRIEND SINCE times fall exactly on midnight there; any
// zone to the west would still have the previous day's date.
TEST(FriendRowLines, StatusLinesByStatusAndAge) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Passed in as an argument, so the expected ages do not drift with the real clock.
    constexpr int64_t now = 1800000000;
    struct Case {
        int32_t status;
        int64_t time;
        const char* text;
        eng::Color3B colour;
    };
    // Ages round down: 25 hours is 90000 seconds, and 90000 / 86400 gives 1 DAY. A time in the
    // future counts as age 0. The hugely negative time is capped at 2147483647 seconds, which
    // divided by 86400 gives 24855 days. The singular unit is used for 0 and 1.
    const std::vector<Case> cases = {
        {0, now - 30, "LAST PLAYED 0 MINUTE AGO", {255, 127, 0}},
        {0, now - 60, "LAST PLAYED 1 MINUTE AGO", {255, 127, 0}},
        {0, now - 2 * 3600, "LAST PLAYED 2 HOURS AGO", {255, 127, 0}},
        {0, now - 25 * 3600, "LAST PLAYED 1 DAY AGO", {255, 127, 0}},
        {0, now - 400LL * 86400, "LAST PLAYED 400 DAYS AGO", {255, 127, 0}},
        {0, now + 500, "LAST PLAYED 0 MINUTE AGO", {255, 127, 0}},
        {0, -(1LL << 40), "LAST PLAYED 24855 DAYS AGO", {255, 127, 0}},
        {1, 1767225600, "FRIEND SINCE 01/01/2026", {0, 255, 0}},
        // Past 2038 the whole 64-bit time still reads right.
        {1, 4102444800, "FRIEND SINCE 01/01/2100", {0, 255, 0}},
        {2, now, "WANTS TO BE FRIENDS", {0, 255, 0}},
        {3, now, "FRIENDSHIP PENDING", {255, 255, 0}},
    };
    for (const Case& c : cases) {
        const FriendRow::StatusLine line = FriendRow::statusLine(c.status, c.time, now);
        EXPECT_TRUE(line.known);
        EXPECT_EQ(line.text, c.text) << c.status << " " << c.time;
        EXPECT_EQ(line.colour, c.colour) << c.text;
    }
    // A status outside 0 to 3 is reported through known, which the row turns into an empty label.
    EXPECT_FALSE(FriendRow::statusLine(7, now, now).known);
}

class FriendsScreensTest : public SocialFixture {};

TEST_F(FriendsScreensTest, RowsShowNamesAsTheyAreCutToWholeCodePoints) {
    FriendRow* row = FriendRow::create();
    ASSERT_TRUE(row);
    row->setData("%s%n %d", "", 0, "p-1", 3, now);
    EXPECT_EQ(row->getName(), "%s%n %d") << "a name is never a pattern";
    EXPECT_EQ(row->getGid(), "p-1");
    EXPECT_EQ(row->getStatusLabel()->getString(), "FRIENDSHIP PENDING");
    EXPECT_TRUE(row->getHead());

    std::string longName;
    for (int i = 0; i < 30; ++i) longName += "\xC3\xA9";  // é
    // Each é takes two bytes, hence the factor 2 in the expected length. The appended bytes begin
    // a three-byte character that is cut short. Reusing the row with status 9 also shows that the
    // earlier status text is cleared.
    row->setData(longName + "\xE2\x82", "", 0, "p-2", 9, now);
    EXPECT_EQ(row->getName(), longName.substr(0, 2 * FriendRow::kNameCodePoints));
    EXPECT_EQ(row->getStatusLabel()->getString(), "") << "no line for an unknown status";
}

TEST_F(FriendsScreensTest, HubCountsFriendsAndRequestsAndShowsTheUnreadBadge) {
    // Statuses 2 and 3 both count as pending, so four records split into two and two. The recently
    // played person is held separately and raises only the history count.
    holdFriends({person("p-1", "ANNA", 1, now), person("p-2", "BEN", 1, now), person("p-3", "CY", 2, now),
                 person("p-4", "DEE", 3, now)});
    network->setRecentlyPlayed(person("p-9", "MET", 0, now));
    network->setUnreadMessageCount(3);
    FriendsMenuLayer* hub = show(FriendsMenuLayer::create());
    EXPECT_EQ(pendingPaths(), std::vector<std::string>{std::string(kFriendsPath) + "0"});
    EXPECT_EQ(hub->getCountLabel(FriendsMenuLayer::kApproved)->getString(), "2 PLAYERS");
    EXPECT_EQ(hub->getCountLabel(FriendsMenuLayer::kPending)->getString(), "2 PLAYERS");
    EXPECT_EQ(hub->getCountLabel(FriendsMenuLayer::kHistory)->getString(), "1 PLAYERS");
    ASSERT_TRUE(hub->getBadge());
    EXPECT_EQ(hub->getBadgeLabel()->getString(), "3");

    // A failed request keeps the counts; a successful one recounts.
    ASSERT_TRUE(answer(kFriendsPath, 500, "{}"));
    EXPECT_EQ(hub->getCountLabel(FriendsMenuLayer::kApproved)->getString(), "2 PLAYERS");
    network->requestFriendsList();
    // The request was made outside the hub, yet its labels follow the reply. One record replaces
    // all four, so approved drops from 2 to 1 and pending to 0.
    ASSERT_TRUE(answer(kFriendsPath, 200, friendsReply({person("p-1", "ANNA", 1, now)})));
    EXPECT_EQ(hub->getCountLabel(FriendsMenuLayer::kApproved)->getString(), "1 PLAYERS");
    EXPECT_EQ(hub->getCountLabel(FriendsMenuLayer::kPending)->getString(), "0 PLAYERS");

    // One digit fits the badge; from 10 upwards it shows an exclamation mark instead.
    for (const auto& [unread, text] :
         std::vector<std::pair<int, std::string>>{{0, ""}, {1, "1"}, {9, "9"}, {10, "!"}, {250, "!"}})
        EXPECT_EQ(FriendsMenuLayer::badgeText(unread), text) << unread;
    network->setUnreadMessageCount(0);
    // With nothing unread the badge is not created at all, so the getter gives null.
    EXPECT_FALSE(show(FriendsMenuLayer::create())->getBadge());
}

TEST_F(FriendsScreensTest, HubButtonsLeaveOnceAndBackLeadsToTheGameTypeMenu) {
    FriendsMenuLayer* hub = show(FriendsMenuLayer::create());
    hub->onButton(FriendsMenuLayer::kPending);
    // This tap and the back call arrive while the first tap's transition is still running and must
    // not redirect it.
    hub->onButton(FriendsMenuLayer::kApproved);
    hub->onBack();
    settleTransition();
    FriendsLayer* list = runningScreen<FriendsLayer>();
    ASSERT_TRUE(list) << "the first tap leads";
    EXPECT_EQ(list->getListType(), FriendsLayer::kPending);
    EXPECT_EQ(list->getTitleLabel()->getString(), "PENDING FRIENDS");

    bool menuShown = false;
    // The lambda refers to a local of this test, so it may be called only while the test body
    // runs.
    MatchExits::shared().gameTypeMenu = [&menuShown] {
        menuShown = true;
        return eng::Scene::create();
    };
    show(FriendsMenuLayer::create())->onBack();
    EXPECT_TRUE(menuShown);
}

TEST_F(FriendsScreensTest, EachListShowsItsRecordsNewestFirst) {
    const std::vector<FriendListObject> list = {person("p-1", "OLD", 1, 100), person("p-2", "ASKS", 2, 300),
                                                person("p-3", "NEW", 1, 500), person("p-4", "ASKED", 3, 200)};
    EXPECT_EQ(namesOf(FriendsLayer::rowsOf(FriendsLayer::kFriends, list)),
              (std::vector<std::string>{"NEW", "OLD"}));
    EXPECT_EQ(namesOf(FriendsLayer::rowsOf(FriendsLayer::kPending, list)),
              (std::vector<std::string>{"ASKS", "ASKED"}));
    // History applies no status filter here: all four come back, ordered by times 500, 300, 200,
    // 100.
    EXPECT_EQ(namesOf(FriendsLayer::rowsOf(FriendsLayer::kHistory, list)),
              (std::vector<std::string>{"NEW", "ASKS", "ASKED", "OLD"}));
}

TEST_F(FriendsScreensTest, AFailedLoadWithNothingHeldOffersExitAndRetry) {
    FriendsLayer* screen = show(FriendsLayer::create());
    screen->setListType(FriendsLayer::kFriends);
    EXPECT_TRUE(screen->getAddButton().menu->isVisible());
    step();
    EXPECT_EQ(screen->getStatusLabel()->getString(), "LOADING FRIENDS LIST...");
    EXPECT_EQ(pendingPaths().size(), 1u);
    // A status of -1 stands for a transport failure, where no HTTP answer came at all.
    ASSERT_TRUE(answer(kFriendsPath, -1));
    EXPECT_EQ(screen->getStatusLabel()->getString(), "LOADING FRIENDS FAILED!");
    // Each entry joins an alert's title and text with a bar.
    EXPECT_EQ(alerts(), std::vector<std::string>{"List Load Failed!|Failed to load friends list!"});
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"EXIT", "RETRY"}));

    answerAlert(1);
    step();
    EXPECT_EQ(screen->getStatusLabel()->getString(), "LOADING FRIENDS LIST...") << "RETRY asks again";
    ASSERT_EQ(pendingPaths().size(), 1u);
    // An empty list in a successful reply counts as loaded, so the status line changes and no
    // alert appears.
    ASSERT_TRUE(answer(kFriendsPath, 200, R"({"lu":3,"f":[]})"));
    EXPECT_EQ(screen->getStatusLabel()->getString(), "LIST IS EMPTY...");
    EXPECT_TRUE(alerts().empty());
}

TEST_F(FriendsScreensTest, AFailedLoadShowsTheHeldListWithoutAnAlert) {
    holdFriends({person("p-1", "ANNA", 1, now), person("p-2", "BEN", 2, now)});
    FriendsLayer* screen = show(FriendsLayer::create());
    screen->setListType(FriendsLayer::kFriends);
    step();
    ASSERT_TRUE(answer(kFriendsPath, 503, "{}"));
    // BEN is held too, but status 2 is a request and is filtered out of the friends list.
    EXPECT_EQ(namesOf(screen->getRows()), std::vector<std::string>{"ANNA"});
    EXPECT_EQ(screen->getStatusLabel()->getString(), "");
    EXPECT_TRUE(alerts().empty());

    // Held requests only, none a friend: the friends list is empty, not failed.
    network->requestFriendsList();
    ASSERT_TRUE(answer(kFriendsPath, 200, friendsReply({person("p-2", "BEN", 2, now)})));
    EXPECT_TRUE(screen->getRows().empty());
    EXPECT_EQ(screen->getStatusLabel()->getString(), "LIST IS EMPTY...");
}

TEST_F(FriendsScreensTest, HistoryIsHeldHereAndNeverRequested) {
    network->setRecentlyPlayed(person("p-8", "MET EARLIER", 0, now - 7200));
    network->setRecentlyPlayed(person("p-9", "MET NOW", 0, now - 30));
    FriendsLayer* screen = show(FriendsLayer::create());
    screen->setListType(FriendsLayer::kHistory);
    step();
    EXPECT_TRUE(pending.empty());
    EXPECT_FALSE(screen->getAddButton().menu->isVisible());
    // Recorded oldest first and shown newest first.
    EXPECT_EQ(namesOf(screen->getRows()), (std::vector<std::string>{"MET NOW", "MET EARLIER"}));
    EXPECT_EQ(screen->getStatusLabel()->getString(), "");
}

TEST_F(FriendsScreensTest, RowActionsFollowTheStatusAndActOnThePlayerStillShown) {
    signIn();
    // The slash in the first id is deliberate: unencoded, it would split the id into two path
    // segments.
    holdFriends({person("p/ask", "ASKS", 2, now), person("p-sent", "SENT", 3, now),
                 person("p-mate", "%s MATE", 1, now - 10)});
    FriendsLayer* screen = show(FriendsLayer::create());
    screen->setListType(FriendsLayer::kPending);
    step();
    ASSERT_TRUE(answer(kFriendsPath, 500, "{}"));
    // Both records carry the same time, so this also expects ties to keep their held order.
    ASSERT_EQ(namesOf(screen->getRows()), (std::vector<std::string>{"ASKS", "SENT"}));

    screen->selectFriend(0);
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"EXIT", "DECLINE", "APPROVE"}));
    answerAlert(2);
    EXPECT_EQ(pendingPaths(), std::vector<std::string>{"/corvanta/api/friend/add/p%2Fask"})
        << "ids are encoded";
    ASSERT_TRUE(answer("/corvanta/api/friend/add/", 200, R"({"r":1,"t":"Friend Added","d":""})"));
    answerAlert(0);
    EXPECT_TRUE(screen->getRows().empty()) << "the change reloads the list";
    step();
    ASSERT_TRUE(answer(kFriendsPath, 500, "{}"));
    // The failed reload falls back to the held list, which still has the approved request as
    // pending; approval alone does not edit it.
    ASSERT_EQ(screen->getRows().size(), 2u);

    // The list reloads while an options alert is open: its answer does nothing.
    screen->selectFriend(1);
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"EXIT", "REVOKE"}));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::FriendListChanged);
    answerAlert(1);
    // Looks for remove paths only, because a reload of the list may be pending as well.
    for (const std::string& path : pendingPaths()) EXPECT_EQ(path.find("/friend/remove/"), std::string::npos);

    FriendsLayer* friends = show(FriendsLayer::create());
    friends->setListType(FriendsLayer::kFriends);
    step();
    // One friends request serves every screen waiting for it.
    while (answer(kFriendsPath, 500, "{}")) {
    }
    ASSERT_EQ(friends->getRows().size(), 1u);
    friends->selectFriend(0);
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"EXIT", "REMOVE", "MSG"}));
    answerAlert(1);
    // REMOVE asks for confirmation first. The name's %s must survive into the text, so it is not
    // used as a format.
    EXPECT_EQ(alerts().back(), "Remove Friend?|Are you sure you want to unfriend %s MATE?");
    answerAlert(1);
    EXPECT_EQ(pendingPaths(), std::vector<std::string>{"/corvanta/api/friend/remove/p-mate"});
    // Dropping the removal unanswered keeps the row on screen for the message step and lets the
    // later count of one hold.
    pending.clear();

    friends->selectFriend(0);
    answerAlert(2);
    MessagePrompt* prompt = openPrompt<MessagePrompt>();
    ASSERT_TRUE(prompt);
    prompt->getEditBox()->beginEditing();
    prompt->getEditBox()->insertText("gg");
    tapButton(prompt->getButtonMenu(), 1);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].path, "/games/brambleton2/api/playermessage/send");
    EXPECT_EQ(pending[0].body, R"({"v":0,"tx":"Z2c=","tid":"p-mate"})");
}

TEST_F(FriendsScreensTest, AddAsksForAnEmailAndSendsTheEmailForm) {
    signIn();
    FriendsLayer* screen = show(FriendsLayer::create());
    screen->setListType(FriendsLayer::kFriends);
    step();
    // Discards the list request made by the step, so that only the add request is counted.
    pending.clear();
    screen->onAdd();
    EmailPrompt* prompt = openPrompt<EmailPrompt>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->getTitleLabel()->getString(), "ADD FRIEND");
    prompt->getEditBox()->beginEditing();
    prompt->getEditBox()->insertText("mate@example.invalid");
    tapButton(prompt->getButtonMenu(), 1);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].path, "/corvanta/api/friend/add");
    // An email goes in the body to the bare add path, whereas approving a request puts the
    // player's id in the path.
    EXPECT_EQ(pending[0].body, R"({"email":"mate@example.invalid"})");
}

}  // namespace
}  // namespace socialtest
