// Two players with accounts on the counterpart befriend each other by e-mail
// (a request, then its approval), see each other as friends, exchange a
// message and an invitation; a stranger cannot write to them, and removing
// the friendship ends it on both sides.
#include "PlatformClasses/AccountInterface.h"
#include "WebServiceFixture.h"

namespace webtest {
namespace {

struct Player {
    std::string email;
    std::string password;
};

// The tests run on one device that changes accounts: actAs signs a player in, waitOne pairs a list
// request with its completion event, and sent pairs an action with the alert it ends in.
class WebFriendsRoadTest : public WebServiceFixture {
  protected:
    // The observers are in place before a test can send its first request. A failed ASSERT here
    // ends SetUp, and googletest then skips the test body.
    void SetUp() override {
        WebServiceFixture::SetUp();
        observe("FRIEND_LIST_CHANGED", changed);
        observe("FRIEND_LIST_COMPLETED", friendsDone);
        observe("MESSAGE_LIST_COMPLETED", messagesDone);
        for (const Player& p : {ann, bo, cy})
            ASSERT_TRUE(counterpart.addPasswordAccount(p.email, p.password));
    }
    // This device signs in as the player.
    void actAs(const Player& player) {
        AccountInterface::setPlayerEmail(player.email);
        AccountInterface::setPlayerCode(player.password);
        signIn();
    }
    // The count is taken before send(), so a completion that arrives during the call still counts.
    // Growth is tested, not non-emptiness, because the vectors keep the entries of earlier
    // requests. A failed ASSERT leaves just this helper: friends() and inbox() would still return
    // whatever list the client holds.
    void waitOne(std::vector<std::string>& done, const std::function<void()>& send) {
        const size_t before = done.size();
        send();
        ASSERT_TRUE(waitFor([&] { return done.size() > before; }));
    }
    std::vector<FriendListObject> friends() {
        waitOne(friendsDone, [this] { client->requestFriendsList(); });
        return client->getFriendList();
    }
    std::vector<MessageListObject> inbox() {
        waitOne(messagesDone, [this] { client->requestMessageList(); });
        return client->getMessageList();
    }
    // Sends and returns the alert it ends with.
    std::string sent(const std::function<void()>& send) {
        send();
        // The reply's alert joins the scene on the next frame after the reply is handled.
        EXPECT_TRUE(waitFor([] {
            step();
            return !openAlerts().empty();
        }));
        // The texts are read before the alerts are closed. Closing them keeps the next sent() from
        // taking an old alert for its own answer.
        const std::vector<std::string> shown = alerts();
        closeAllAlerts();
        // back() on an empty vector is undefined, so a timeout gives an empty text and the
        // caller's comparison fails.
        return shown.empty() ? "" : shown.back();
    }

    const Player ann{"ann@example.invalid", "pw-S3CRET-ann"};
    const Player bo{"bo@example.invalid", "pw-S3CRET-bo"};
    const Player cy{"cy@example.invalid", "pw-S3CRET-cy"};
    std::vector<std::string> changed;
    std::vector<std::string> friendsDone;
    std::vector<std::string> messagesDone;
};

TEST_F(WebFriendsRoadTest, TwoPlayersBefriendByEmailAndWriteToEachOther) {
    actAs(ann);
    // The address is in capitals although the account was added in lower case; the request must
    // still find it.
    EXPECT_EQ(sent([this] { client->requestFriendAdd("", "", "BO@example.invalid"); }),
              "Friend Request Sent|Your friend request was sent.");
    std::vector<FriendListObject> annSees = friends();
    ASSERT_EQ(annSees.size(), 1u);
    EXPECT_EQ(annSees[0].status, FriendListObject::kRequestSent);
    EXPECT_EQ(annSees[0].name, "bo") << "no profile yet: the e-mail's name";
    // The ids are not known beforehand: each side learns the other's from its own list, and later
    // calls address the player by it.
    const std::string boId = annSees[0].playerId;

    actAs(bo);
    std::vector<FriendListObject> boSees = friends();
    ASSERT_EQ(boSees.size(), 1u);
    EXPECT_EQ(boSees[0].status, FriendListObject::kRequestReceived) << "pending for the other side";
    const std::string annId = boSees[0].playerId;
    EXPECT_NE(annId, boId);
    // Approval is the same call as the request, this time with the id as second argument. Because
    // Ann's request is waiting, it makes the two friends instead of sending a request back.
    EXPECT_EQ(sent([&] { client->requestFriendAdd("", annId, ""); }), "Friend Added|You are now friends.");
    boSees = friends();
    ASSERT_EQ(boSees.size(), 1u);
    EXPECT_EQ(boSees[0].status, FriendListObject::kFriend);
    EXPECT_GT(boSees[0].time, 1700000000) << "friends since now";

    actAs(ann);
    annSees = friends();
    ASSERT_EQ(annSees.size(), 1u);
    EXPECT_EQ(annSees[0].status, FriendListObject::kFriend);
    EXPECT_EQ(sent([&] { client->sendFriendMessage(boId, "Hello Bo \xE2\x9C\x8C"); }), "Message Sent|");
    EXPECT_EQ(sent([&] { client->sendFriendInvite(boId, "127.0.0.1", "room-7", "sesame", "Den", "Local"); }),
              "Invite Sent|");

    actAs(cy);
    // rfind with start 0 can match at the very beginning alone, so this is a prefix test and the
    // reason after the bar stays open.
    EXPECT_EQ(sent([&] { client->sendFriendMessage(boId, "spam"); }).rfind("Message Not Sent|", 0), 0u)
        << "only friends can write";

    actAs(bo);
    const std::vector<MessageListObject> mail = inbox();
    // Two, not three: the stranger's refused message left nothing behind. The entries come in the
    // order they were sent.
    ASSERT_EQ(mail.size(), 2u);
    EXPECT_EQ(mail[0].type, "PLAYER_MSG");
    EXPECT_EQ(mail[0].senderId, annId);
    EXPECT_EQ(mail[0].text, "Hello Bo \xE2\x9C\x8C");
    EXPECT_EQ(mail[1].type, "INVITE_CST");
    EXPECT_EQ(mail[1].senderId, annId);
    EXPECT_EQ(mail[1].serverAddress, "127.0.0.1");
    EXPECT_EQ(mail[1].roomKey, "room-7");
    EXPECT_EQ(mail[1].roomPassword, "sesame");
    EXPECT_EQ(mail[1].roomName, "Den");
    EXPECT_EQ(mail[1].serverName, "Local");

    actAs(ann);
    EXPECT_TRUE(inbox().empty()) << "each account has its own inbox";
    EXPECT_EQ(sent([&] { client->requestFriendRemove(boId); }), "Friend Removed|");
    EXPECT_TRUE(friends().empty());
    // Bo took no step to end the friendship; the list must be empty through Ann's removal alone.
    actAs(bo);
    EXPECT_TRUE(friends().empty()) << "removed on both sides";
}

}  // namespace
}  // namespace webtest
