// The friend picker, the message prompt, the inbox rows and the messages
// screen: ordering, names from the friend list, the loading rules, replies,
// new messages and accepting an invitation only for a listed custom server.
#include <gtest/gtest.h>

#include "PlatformClasses/ApplicationInterface.h"
#include "SocialFixture.h"
#include "account/FriendPicker.h"
#include "account/FriendRow.h"
#include "account/MessagePrompt.h"
#include "engine/EditBox.h"
#include "engine/Sprite.h"
#include "lobby/LobbyLayer.h"
#include "network/RakNetDelegate.h"
#include "shell/GameModes.h"
#include "social/FriendsMenuLayer.h"
#include "social/MessageLayer.h"
#include "social/MessageRow.h"

namespace socialtest {
namespace {

// Tests hand this to answer(), which matches by prefix, so a path the screen makes may go on after
// the last slash.
constexpr const char* kMessagesPath = "/games/brambleton2/api/messages/";
constexpr const char* kServersPath = "/games/brambleton2/api/custom/servers/config";

// The reply carries message text, room name and password in base64, and ids, address and server
// name as plain text, so just the former go through here.
std::string b64(const std::string& text) {
    return ApplicationInterface::base64StringEncode(text);
}

// An inbox reply: a message from p-1 (a friend) and, newer, an invitation from
// p-7 (a stranger) to a room on the given server.
std::string inboxReply(const std::string& server) {
    // Both times lie past the 32-bit range: 4294967296 is 2^32 and the invitation is one later, so
    // it belongs first. The server name "Fake Name" differs from the listed "Box" on purpose,
    // which lets the accepting test tell which of the two was used.
    return R"({"lu":9,"m":[{"at":"PLAYER_MSG","sid":"p-1","mt":4294967296,"tx":")" + b64("Hi there") +
           R"("},{"at":"INVITE_CST","sid":"p-7","mt":4294967297,"tx":")" + b64("ignored") + R"(","ip":")" +
           server + R"(","sn":"Fake Name","rk":"room-9","pw":")" + b64("sesame") + R"(","rn":")" +
           b64("%s Den") + R"("}]})";
}

class MessagesTest : public SocialFixture {
  protected:
    // Leaves the screen with row 0 as the invitation and row 1 as the message. The reply is given
    // after the loading text has been checked, since answering replaces that state. The scene owns
    // the returned screen.
    MessageLayer* openInbox(const std::string& server = "10.0.0.5") {
        MessageLayer* screen = show(MessageLayer::create());
        step();
        EXPECT_EQ(screen->getStatusLabel()->getString(), "LOADING MESSAGES...");
        EXPECT_TRUE(answer(kMessagesPath, 200, inboxReply(server)));
        return screen;
    }
    // Puts a list with one server into the network manager. The request has to be made first,
    // because answer() can only reply to something already waiting. A failed ASSERT here leaves
    // just this helper, not the calling test.
    void holdServers(const std::string& address) {
        network->updateCustomServerList();
        ASSERT_TRUE(
            answer(kServersPath, 200, R"({"sl":[{"ip":")" + address + R"(","sn":"Box","pc":1,"pm":8}]})"));
    }
    static eng::Color3B tintOf(FriendRow* row) { return row->getSprite()->getColor(); }
};

TEST_F(MessagesTest, PickerFiltersFriendsAndSelectsTheFirst) {
    // Status 1 marks a friend in the picker. ANNABEL has status 2 and would match the text typed
    // later, so her absence from both lists shows that the status is tested as well as the name.
    holdFriends({person("p-1", "Anna", 1, now), person("p-2", "AN", 1, now), person("p-3", "joanne", 1, now),
                 person("p-4", "ANNABEL", 2, now)});
    std::vector<std::pair<int, std::string>> results;
    FriendPicker* picker = FriendPicker::showInputPrompt(
        "SELECT FRIEND", "Enter player name:",
        [&results](int button, eng::Ref* gid) {
            results.emplace_back(button, dynamic_cast<eng::String*>(gid)->getString());
        },
        InputPrompt::captionsOf({"CANCEL", "SELECT"}), "");
    // Holds a reference past the closing, as isClosed() is still asked after CANCEL has taken the
    // picker away.
    const eng::RefPtr<FriendPicker> keep(picker);
    step();
    ASSERT_EQ(picker->getRows().size(), 3u) << "friends only";
    EXPECT_EQ(picker->getSelectedGID(), "p-1");
    ASSERT_TRUE(picker->getHighlightedRow());
    EXPECT_EQ(tintOf(picker->getHighlightedRow()), (eng::Color3B{150, 255, 150}));

    picker->getTable()->cellAtIndex(2);
    // The touch is handed straight to the table's delegate method, so no scrolling or screen
    // position is involved.
    picker->tableCellTouched(picker->getTable(), picker->getTable()->cellAtIndex(2));
    EXPECT_EQ(picker->getSelectedGID(), "p-3");

    // Typed letter by letter, since the filter follows each change. "ann" is found inside "joanne"
    // as well as at the start of "Anna", so the match may lie anywhere in the name, while "AN" is
    // one letter too short.
    picker->getNameField()->beginEditing();
    picker->getNameField()->insertText("a");
    picker->getNameField()->insertText("n");
    picker->getNameField()->insertText("n");
    std::vector<std::string> kept;
    for (const FriendListObject& row : picker->getRows()) kept.push_back(row.name);
    EXPECT_EQ(kept, (std::vector<std::string>{"Anna", "joanne"})) << "case ignored, AN dropped";
    EXPECT_EQ(picker->getSelectedIndex(), 0) << "typing selects the first again";

    // "annx" is in no name, which empties the rows and leaves nothing for SELECT to hand back.
    picker->getNameField()->insertText("x");
    EXPECT_TRUE(picker->getRows().empty());
    picker->onButtonClicked(1);
    EXPECT_EQ(alerts(), std::vector<std::string>{"NO FRIEND SELECTED|Please select a friend or cancel."});
    EXPECT_TRUE(results.empty()) << "the picker stays open";
    answerAlert(0);
    // CANCEL still calls the handler, with button 0 and an empty string object. The handler above
    // dereferences its cast without a check, so a null here would crash the test.
    picker->onButtonClicked(0);
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{0, ""}}));
    EXPECT_TRUE(picker->isClosed());
}

// The hint is display text, not content: it stands in the label until the first touch and must not
// come back or wipe typed text on a later one. The default text passed last is not shown at all.
TEST_F(MessagesTest, PromptClearsItsHintOnceAndHandsBackTheTypedText) {
    std::vector<std::pair<int, std::string>> results;
    MessagePrompt* prompt = MessagePrompt::showInputPrompt(
        "ENTER MESSAGE", ">>Enter Message Here...",
        [&results](int button, eng::Ref* text) {
            results.emplace_back(button, dynamic_cast<eng::String*>(text)->getString());
        },
        InputPrompt::captionsOf({"CANCEL", "SEND"}), "default ignored");
    step();
    EXPECT_TRUE(prompt->showsHint());
    EXPECT_EQ(prompt->getTextLabel()->getString(), ">>Enter Message Here...");
    tapAt(eng::Point(240, 170));
    EXPECT_FALSE(prompt->showsHint());
    EXPECT_EQ(prompt->getTextLabel()->getString(), "");
    EXPECT_TRUE(prompt->getEditBox()->isEditing()) << "a touch in the text area opens the keyboard";
    prompt->getEditBox()->insertText("See you");
    // A second touch in the same place. If the clearing were not limited to the first touch, "See
    // you" would be lost here.
    tapAt(eng::Point(240, 170));
    EXPECT_EQ(prompt->getTextLabel()->getString(), "See you");
    // Button tags follow the order of the captions, so 1 is SEND and 0 would be CANCEL.
    tapButton(prompt->getButtonMenu(), 1);
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{1, "See you"}}));
}

TEST_F(MessagesTest, RowsShowMessagesAndInvitations) {
    MessageListObject message;
    message.type = MessageListObject::kPlayerMessage;
    // Percent signs come from other players' text and must reach the row unchanged, so the line
    // cannot be built by using this text as a format string. The room name "%s Den" below checks
    // the same for invitations.
    message.text = "%n%n hello";
    EXPECT_EQ(MessageRow::lineOf(message), "%n%n hello");
    EXPECT_EQ(MessageRow::colourOf(message), (eng::Color3B{200, 200, 200}));
    MessageListObject invitation;
    invitation.type = MessageListObject::kLobbyInvitation;
    // An invitation's line is put together from the room and server names, and its own text is
    // left out.
    invitation.text = "not shown";
    invitation.roomName = "%s Den";
    invitation.serverName = "Box";
    EXPECT_EQ(MessageRow::lineOf(invitation), "Join my lobby: \"%s Den\" on Box");
    EXPECT_EQ(MessageRow::colourOf(invitation), (eng::Color3B{255, 255, 0}));
    // The two trailing bytes begin a four-byte UTF-8 character that is never completed. The line
    // is cut after kTextCodePoints characters, so the broken tail must neither appear nor upset
    // the counting.
    message.text = std::string(200, 'w') + "\xF0\x9F";
    EXPECT_EQ(MessageRow::lineOf(message), std::string(MessageRow::kTextCodePoints, 'w'));
}

TEST_F(MessagesTest, InboxIsNewestFirstWithFriendsNamesAndReplies) {
    signIn();
    // Sender names come from the friends held here, not from the reply. p-1 is held and gets a
    // name, p-7 is not and stays empty.
    holdFriends({person("p-1", "ANNA", 1, now)});
    MessageLayer* screen = openInbox();
    ASSERT_EQ(screen->getRows().size(), 2u);
    EXPECT_EQ(screen->getRows()[0].type, "INVITE_CST") << "newest first, over the 32-bit boundary";
    EXPECT_EQ(screen->getRows()[0].senderName, "") << "a stranger has no name";
    EXPECT_EQ(screen->getRows()[1].senderName, "ANNA");
    EXPECT_EQ(network->getUnreadMessageCount(), 0);

    // Row 1 is the older entry, the message from ANNA, so the alert offers a reply instead of an
    // acceptance.
    screen->selectMessage(1);
    EXPECT_EQ(alerts(), std::vector<std::string>{"Message Options|ANNA: Hi there"});
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"CANCEL", "REPLY"}));
    answerAlert(1);
    MessagePrompt* prompt = openPrompt<MessagePrompt>();
    ASSERT_TRUE(prompt);
    // SEND is pressed while the hint still shows. The hint must not count as typed text, so no
    // request may be waiting afterwards.
    tapButton(prompt->getButtonMenu(), 1);
    EXPECT_TRUE(pending.empty()) << "an empty text sends nothing";

    screen->onAdd();
    FriendPicker* picker = openPrompt<FriendPicker>();
    ASSERT_TRUE(picker);
    // ANNA is the sole friend and is selected as the picker opens, so SELECT can be pressed at
    // once and p-1 becomes the reply target.
    tapButton(picker->getButtonMenu(), 1);
    EXPECT_EQ(screen->getReplyTarget(), "p-1");
    // openPrompt returns the first prompt of its kind in the scene, so the reply prompt from
    // before must have left by now or it would be taken for the new one.
    prompt = openPrompt<MessagePrompt>();
    ASSERT_TRUE(prompt);
    prompt->getEditBox()->beginEditing();
    prompt->getEditBox()->insertText("hey");
    tapButton(prompt->getButtonMenu(), 1);
    EXPECT_EQ(pendingPaths(), std::vector<std::string>{"/games/brambleton2/api/playermessage/send"});
}

TEST_F(MessagesTest, LoadingRulesOfTheInbox) {
    // Three loads in a row: one refused with 502, one that succeeds with no messages, and one that
    // gets no reply at all.
    MessageLayer* screen = show(MessageLayer::create());
    step();
    ASSERT_TRUE(answer(kMessagesPath, 502, "{}"));
    EXPECT_EQ(screen->getStatusLabel()->getString(), "LOADING MESSAGES FAILED!");
    EXPECT_EQ(alerts(), std::vector<std::string>{"List Load Failed!|Failed to load messages!"});
    // Button 1 loads again. The next answer() finds a request only if this press made one.
    answerAlert(1);
    step();
    ASSERT_TRUE(answer(kMessagesPath, 200, R"({"lu":1,"m":[]})"));
    EXPECT_EQ(screen->getStatusLabel()->getString(), "LIST IS EMPTY...");
    EXPECT_TRUE(alerts().empty());

    // EXIT of a failed load leads back to the hub.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::MessageListChanged);
    // The posted notification makes the open screen load its list again, and that request is the
    // one answered next.
    step();
    // A status below zero stands for a request that got no HTTP reply. It has to end in the same
    // alert as an error status.
    ASSERT_TRUE(answer(kMessagesPath, -1));
    answerAlert(0);
    settleTransition();
    EXPECT_TRUE(runningScreen<FriendsMenuLayer>());
}

TEST_F(MessagesTest, AnInvitationIsAcceptedOnlyForAListedServer) {
    // A known offline state, so that a refused invitation can be seen to leave the game mode and
    // the single-player flag alone.
    gameType = kGameTypeTraining;
    mapType = kMapTypeTraining;
    s_bSinglePlayer = true;
    MessageLayer* screen = openInbox("10.0.0.5");

    online = false;
    screen->selectMessage(0);
    EXPECT_EQ(alerts(), std::vector<std::string>{"Invite Options|"});
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"IGNORE", "ACCEPT"}));
    // The connection is tested when ACCEPT is pressed, before the server list is looked at.
    answerAlert(1);
    EXPECT_EQ(alerts(), std::vector<std::string>{
                            "No Internet Connection|Please make sure your internet connection is working."});
    answerAlert(0);
    online = true;

    // Not on the list held: the list is asked for once more, and still lacks it.
    screen->selectMessage(0);
    answerAlert(1);
    EXPECT_TRUE(screen->isWaitingForServerList());
    ASSERT_TRUE(answer(kServersPath, 200, R"({"sl":[{"ip":"10.0.0.6","sn":"Other","pc":0,"pm":8}]})"));
    EXPECT_EQ(
        alerts(),
        std::vector<std::string>{
            "Invite Not Accepted|The invitation names a server that is not on the custom server list."});
    answerAlert(0);
    EXPECT_EQ(gameType, kGameTypeTraining);
    EXPECT_TRUE(s_bSinglePlayer);

    // Now the address is held before ACCEPT is pressed, so the invitation goes through without
    // waiting for another list.
    holdServers("10.0.0.5");
    screen->selectMessage(0);
    answerAlert(1);
    EXPECT_FALSE(s_bSinglePlayer);
    EXPECT_EQ(gameType, kGameTypeOnlineMatch);
    EXPECT_EQ(mapType, kMapTypeMultiplayer);
    // The listed server's "pm" is 8 too, while the invitation carries no player limit.
    EXPECT_EQ(network->getMaxPlayers(), 8);
    EXPECT_TRUE(network->isUsingHostedServer());
    // The player joins a room that exists, so creation is off and the room is found by its key.
    // The name stays empty though the invitation has one, and the password arrives decoded from
    // base64.
    EXPECT_FALSE(network->getCustomRoomCreate());
    EXPECT_EQ(network->getCustomRoomKey(), "room-9");
    EXPECT_EQ(network->getCustomRoomName(), "");
    EXPECT_EQ(network->getCustomRoomPassword(), "sesame");
    EXPECT_EQ(network->getRakNetInstance()->getCustomServer(),
              (RakNetDelegate::ServerEntry{"10.0.0.5", "Box"}))
        << "the listed server's name, not the one the invitation carries";
}

TEST_F(MessagesTest, AnInvitationWhoseRowWentAwayIsNotAccepted) {
    gameType = kGameTypeTraining;
    // The server is listed beforehand, so a missing server cannot be the reason why the acceptance
    // comes to nothing.
    holdServers("10.0.0.5");
    MessageLayer* screen = openInbox("10.0.0.5");
    screen->selectMessage(0);
    // The list is loaded again while the invitation's alert is still open. ACCEPT then refers to a
    // row that is gone, and must not reach for it by its old index.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::MessageListChanged);
    answerAlert(1);
    EXPECT_NE(gameType, kGameTypeOnlineMatch);
    EXPECT_FALSE(network->isUsingHostedServer());
}

}  // namespace
}  // namespace socialtest
