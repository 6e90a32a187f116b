/*
 * Exercises the web client's friend, message and recently-met lists against a counterpart that
 * plays back scripted answers. A test usually scripts an answer, sends a request and waits until
 * an observer has appended the matching notification to one of three vectors. It then compares
 * what the client holds in memory, what StoredSettings holds, which alerts are open and which HTTP
 * errors were recorded. Lists, stamps, settings and open alerts carry over from one step to the
 * next within a test, so the order of the steps matters.
 */
#include "WebServiceFixture.h"
#include "engine/UserDefault.h"
#include "shell/Helpers.h"

namespace webtest {
namespace {

// The star takes the place of the last path segment, the stamp of the previous answer. One script
// therefore matches the first request as well as a later one ending in 4000000000.
constexpr const char* kFriendsPath = "/games/brambleton2/api/friends/*";
constexpr const char* kMessagesPath = "/games/brambleton2/api/messages/*";

// Names and texts travel as base64 inside the JSON answers. The corrupt-cache cases also use this
// to get past the first decoding step and fail at a later one.
std::string b64(const std::string& text) {
    return ApplicationInterface::base64StringEncode(text);
}

class WebSocialTest : public WebServiceFixture {
  protected:
    void SetUp() override {
        WebServiceFixture::SetUp();
        observe("FRIEND_LIST_CHANGED", changed);
        observe("FRIEND_LIST_COMPLETED", friendsDone);
        observe("MESSAGE_LIST_COMPLETED", messagesDone);
    }
    // Sends and waits for the notification it ends with.
    void answer(const char* method, const char* path, int status, const std::string& body,
                std::vector<std::string>& done, const std::function<void()>& send) {
        // The answer is scripted before the request goes out, so it is in place when the request
        // arrives.
        counterpart.script(method, path, status, body);
        // Waiting for growth past this count keeps notifications of earlier requests from ending
        // the wait too soon, so callers need not clear the vector first.
        const size_t before = done.size();
        send();
        // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails;
        // the calling test goes on with its next line.
        ASSERT_TRUE(waitFor([&] { return done.size() > before; })) << path;
    }
    // Status stays at its default. The fixed pattern lets a whole record be written out for
    // comparison: "f2" gives "Name f2", "1,2" and index 3.
    static FriendListObject met(const std::string& id, int64_t time) {
        FriendListObject record;
        record.playerId = id;
        record.name = "Name " + id;
        record.avatarProperties = "1,2";
        record.appearanceIndex = 3;
        record.time = time;
        return record;
    }

    std::vector<std::string> changed;
    std::vector<std::string> friendsDone;
    std::vector<std::string> messagesDone;
};

TEST_F(WebSocialTest, FriendsListIsReadDefensivelyAndFetchedByItsStamp) {
    const auto friends = [this] { client->requestFriendsList(); };
    // Six elements arrive. p1 is complete, p2 has a null name, p3 has a number for a name and a
    // text for an index. p4 has no "a", the bare 7 is no object and p5 has a null "a", so these
    // last three are dropped.
    answer("GET", kFriendsPath, 200,
           R"({"lu":4000000000,"f":[{"g":"p1","s":1,"e":4294967297,"a":{"n":")" + b64("Ada") +
               R"(","ac":"1,2","ai":2}},)"
               R"({"g":"p2","s":2,"a":{"n":null}},{"g":"p3","s":3,"a":{"n":7,"ai":"x"}},{"g":"p4","s":1},7,)"
               R"({"g":"p5","s":1,"a":null}]})",
           friendsDone, friends);
    const auto list = client->getFriendList();
    ASSERT_EQ(list.size(), 3u) << "entries without an \"a\" object are skipped";
    // 4294967297 is 2^32 + 1; a time cut to 32 bits would come out as 1.
    EXPECT_EQ(list[0], (FriendListObject{"p1", "Ada", "1,2", 2, 1, 4294967297LL, 0}))
        << "the whole 64-bit time";
    EXPECT_EQ(list[1].name, "UNKNOWN");
    EXPECT_EQ(list[1].status, 2);
    // A name of the wrong JSON type is treated like a null one, and the index "x" falls back to 0
    // without costing the entry.
    EXPECT_EQ(list[2].name, "UNKNOWN");
    EXPECT_EQ(list[2].appearanceIndex, 0);
    EXPECT_EQ(friendsDone, std::vector<std::string>{"true"});
    EXPECT_NE(StoredSettings::getString(settings::kFriendCache), "");

    // The stamp goes back in the path; no content keeps the list and still writes the cache.
    StoredSettings::setString(settings::kFriendCache, "");
    // The stored cache was emptied just before, so finding it filled afterwards shows that this
    // 204 wrote it, not the first answer.
    answer("GET", kFriendsPath, 204, "", friendsDone, friends);
    // 4000000000 is above 2147483647, so the stamp would not survive a signed 32-bit integer.
    EXPECT_EQ(counterpart.requests().back().target, "/games/brambleton2/api/friends/4000000000");
    EXPECT_EQ(client->getFriendList(), list);
    EXPECT_NE(StoredSettings::getString(settings::kFriendCache), "");

    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* heard;
    };
    // None of these may replace the list. The 500 carries an empty "f", which would wipe the list
    // if the body of a failed request were applied. The 200 answers without a usable list still
    // report "true", because what is reported is the success of the request.
    const Case keep[] = {
        {"failure", 500, R"({"f":[]})", "false"},
        {"no list", 200, R"({"lu":5})", "true"},
        {"not an object", 200, R"("f")", "true"},
    };
    for (const Case& c : keep) {
        SCOPED_TRACE(c.name);
        answer("GET", kFriendsPath, c.status, c.body, friendsDone, friends);
        EXPECT_EQ(client->getFriendList(), list);
        EXPECT_EQ(friendsDone.back(), c.heard);
    }
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"Friend Request 500"});
    // The 5 comes from the "no list" case: a stamp is taken over even without a list beside it.
    // The non-object answer that follows leaves it alone.
    EXPECT_EQ(client->getFriendLists().getFriendsLastUpdate(), 5);
    // Invalidating drops the list and its stamp together. A stamp kept without its list would ask
    // for changes to something the client no longer holds.
    client->invalidateCorvantaSession();
    EXPECT_TRUE(client->getFriendList().empty());
    EXPECT_EQ(client->getFriendLists().getFriendsLastUpdate(), 0);
    EXPECT_NE(StoredSettings::getString(settings::kFriendCache), "") << "the stored cache stays";
}

TEST_F(WebSocialTest, FriendAddAndRemove) {
    // Not signed in: only the alert.
    client->requestFriendAdd("peer-1", "p1", "");
    EXPECT_EQ(alerts(),
              std::vector<std::string>{
                  "Access Denied|This feature requires you to be signed into a Tallow Troop account."});
    closeAllAlerts();
    // Gives a request sent by mistake time to arrive before the empty log is checked.
    settle();
    EXPECT_TRUE(counterpart.requests().empty());
    EXPECT_TRUE(changed.empty());

    signIn();
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* alert;
        const char* posted;
    };
    // The peer id is posted only for a success status with "r" equal to 1; the 409 shows that "r"
    // alone is not enough. The other outcomes still post, without a payload. Alerts read as title,
    // bar, text, and a null or absent part is empty, which makes the 204 a bare "|".
    const Case cases[] = {
        {"added", 200, R"({"r":1,"t":"Friend Added","d":"Now friends"})", "Friend Added|Now friends",
         "text:peer-1"},
        {"not added", 200, R"({"r":0,"t":"Pending","d":null})", "Pending|", "<none>"},
        {"no content", 204, "", "|", "<none>"},
        {"refused", 409, R"({"r":1})", "Friend Not Added|Error adding friend: (409) ", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so that the comparison below sees exactly one notification.
        changed.clear();
        // With a peer id and player id given, the add goes out as a GET and the e-mail address is
        // not needed.
        answer("GET", "/corvanta/api/friend/add/*", c.status, c.body, changed,
               [this] { client->requestFriendAdd("peer-1", "p1", "ignored@example.invalid"); });
        EXPECT_EQ(alerts(), std::vector<std::string>{c.alert});
        // Alerts stay open until closed here, and the next case expects to find just its own.
        closeAllAlerts();
        EXPECT_EQ(changed, std::vector<std::string>{c.posted});
    }
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"Friend Add 409"});

    // A second add while one is in flight is dropped with its peer id.
    changed.clear();
    // An add by e-mail address alone is a POST to the path without a further segment.
    counterpart.script("POST", "/corvanta/api/friend/add", 200, R"({"r":1})", 0.3);
    client->requestFriendAdd("", "", "mate@example.invalid");
    client->requestFriendAdd("peer-2", "p2", "");
    ASSERT_TRUE(waitFor([&] { return !changed.empty(); }));
    settle();
    // The first add had an empty peer id, hence "text:" with nothing after it. Had the dropped
    // second add replaced the remembered id, this would read "text:peer-2".
    EXPECT_EQ(changed, std::vector<std::string>{"text:"});
    EXPECT_EQ(alerts(), std::vector<std::string>{"|"});
    closeAllAlerts();

    changed.clear();
    answer("GET", "/corvanta/api/friend/remove/*", 500, "", changed,
           [this] { client->requestFriendRemove("p1"); });
    answer("GET", "/corvanta/api/friend/remove/*", 200, "", changed,
           [this] { client->requestFriendRemove("p1"); });
    // The alerts of both removals are left open on purpose and compared together, the failed one
    // first.
    EXPECT_EQ(alerts(), (std::vector<std::string>{
                            "Friend Not Removed|There was an error removing your friend.  Please try again.",
                            "Friend Removed|"}));
    EXPECT_EQ(changed, (std::vector<std::string>{"<none>", "<none>"}));
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"Friend Remove 500"});
}

TEST_F(WebSocialTest, MessagesInvitationsAndTheUnreadCount) {
    signIn();
    // A count other than zero makes the reset by the next answer visible.
    client->setUnreadMessageCount(4);
    const auto messages = [this] { client->requestMessageList(); };
    answer("GET", kMessagesPath, 204, "", messagesDone, messages);
    EXPECT_EQ(client->getUnreadMessageCount(), 0) << "also for no content";
    EXPECT_EQ(messagesDone, std::vector<std::string>{"true"});

    // The fields "dt", "tx", "pw" and "rn" are base64, while "ip", "rk" and "sn" are plain. The
    // string "junk" is no object and is skipped; the "mt" of "soon" is no number and becomes 0
    // without costing the message.
    answer("GET", kMessagesPath, 200,
           R"({"lu":12,"m":[{"at":"INVITE_CST","sid":"p1","mt":1800000001,"dt":")" + b64("extra") +
               R"(","tx":")" + b64("Join") + R"(","ip":"10.0.0.5|4554","rk":"k1","pw":")" + b64("secret") +
               R"(","rn":")" + b64("Room") +
               R"(","sn":"Custom"},"junk",{"at":"PLAYER_MSG","sid":"p2","tx":")" + b64("Hi") +
               R"(","mt":"soon"}]})",
           messagesDone, messages);
    const auto list = client->getMessageList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (MessageListObject{"INVITE_CST", "p1", "", "", 0, 1800000001, "extra", "Join",
                                          "10.0.0.5|4554", "k1", "secret", "Room", "Custom"}));
    EXPECT_EQ(list[1].type, "PLAYER_MSG");
    EXPECT_EQ(list[1].text, "Hi");
    EXPECT_EQ(list[1].time, 0);

    // Set again so that the failed request can be seen to leave both the count and the list as
    // they were.
    client->setUnreadMessageCount(2);
    answer("GET", kMessagesPath, 502, R"({"m":[]})", messagesDone, messages);
    // The 12 is the "lu" of the previous answer, sent back in the path.
    EXPECT_EQ(counterpart.requests().back().target, "/games/brambleton2/api/messages/12");
    EXPECT_EQ(client->getMessageList(), list);
    EXPECT_EQ(client->getUnreadMessageCount(), 2);
    EXPECT_EQ(messagesDone.back(), "false");
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"Message Request 502"});

    // Nothing goes out without a target or a text.
    const size_t before = counterpart.requests().size();
    client->sendFriendMessage("p1", "");
    client->sendFriendMessage("", "hello");
    client->sendFriendInvite("", "a", "k", "p", "n", "s");
    settle();
    EXPECT_EQ(counterpart.requests().size(), before);
    EXPECT_TRUE(alerts().empty());

    counterpart.script("POST", "/games/brambleton2/api/custom/invite", 200,
                       R"({"t":"Invite Sent","d":"Done"})");
    client->sendFriendInvite("p1", "a", "k", "p", "n", "s");
    counterpart.script("POST", "/games/brambleton2/api/playermessage/send", 500, "{}");
    client->sendFriendMessage("p1", "hello");
    ASSERT_TRUE(waitForRequests(before + 2));
    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 2u);
    // The invitation and the message are under way together, so their alerts are searched for
    // without relying on an order.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Invite Sent|Done"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Message Not Sent|Error sending message: (500) "),
              shown.end());
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"Message Send 500"});
}

TEST_F(WebSocialTest, RecentlyMetPlayersGrowToFiftyThenReplaceTheOldest) {
    // Times run from 1000 to 1049, except that player 17 gets 1000 - 500 = 500. The oldest entry
    // thus sits in the middle, where replacing the first or last one would be noticed.
    for (int i = 0; i < 50; ++i)
        client->setRecentlyPlayed(met("p" + std::to_string(i), 1000 + (i == 17 ? -500 : i)));
    ASSERT_EQ(client->getRecentlyPlayedList().size(), 50u);
    // A known player is updated even when the list is full, and nobody is pushed out for it.
    client->setRecentlyPlayed(met("p3", 5000));
    EXPECT_EQ(client->getRecentlyPlayedList().size(), 50u);
    EXPECT_EQ(client->getRecentlyPlayedList()[3].time, 5000) << "overwritten in place";
    client->setRecentlyPlayed(met("new", 6000));
    EXPECT_EQ(client->getRecentlyPlayedList().size(), 50u);
    EXPECT_EQ(client->getRecentlyPlayedList()[17].playerId, "new") << "the smallest time went";
}

TEST_F(WebSocialTest, CachesSurviveARestartAndACorruptOneIsSetAside) {
    FriendListObject pending = met("f1", 1700000000);
    pending.status = FriendListObject::kRequestReceived;
    // Quotes and a non-ASCII letter have to survive the JSON escaping as well as the compression
    // and base64.
    pending.name = "Zoë \"quoted\"";
    client->addFriendToCache(pending);
    client->addFriendToCache(met("f2", 1700000100));
    client->setRecentlyPlayed(met("r1", 1790000000));
    client->saveRecentlyPlayedList();

    eng::UserDefault::purgeSharedUserDefault();  // a restart reads the file again
    // A new client starts with empty lists in memory and fills them from the stored caches, so
    // what it returns has been through the stored form.
    makeClient();
    auto friends = client->getFriendList();
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0].name, "Zoë \"quoted\"");
    EXPECT_EQ(friends[0].status, FriendListObject::kFriend) << "a cached friend is a friend";
    EXPECT_EQ(friends[1], (FriendListObject{"f2", "Name f2", "1,2", 3, 1, 1700000100, 0}));
    ASSERT_EQ(client->getRecentlyPlayedList().size(), 1u);
    EXPECT_EQ(client->getRecentlyPlayedList()[0],
              (FriendListObject{"r1", "Name r1", "1,2", 3, 0, 1790000000, 0}));

    // An empty list is stored as {"f":[]} and reads back empty.
    client->invalidateCorvantaSession();
    client->saveRecentlyPlayedList();
    makeClient();
    EXPECT_TRUE(client->getRecentlyPlayedList().empty());
    // Invalidating emptied the friends in memory but not their stored cache, so the new client has
    // both again.
    EXPECT_EQ(client->getFriendList().size(), 2u);

    struct Case {
        const char* name;
        std::string stored;
    };
    // Each entry passes the decoding steps that stopped the one before it: base64, then zlib, then
    // JSON, then the object, then the list inside it.
    const Case corrupt[] = {
        {"not base64", "not base64 at all!"},
        {"base64 of no zlib stream", b64("plain text")},
        {"zlib of no JSON", b64(compressString("{\"f\":[", 9))},
        {"JSON that is no object", b64(compressString("[1]", 9))},
        {"a list that is no list", b64(compressString("{\"f\":{}}", 9))},
    };
    for (const Case& c : corrupt) {
        SCOPED_TRACE(c.name);
        StoredSettings::setString(settings::kFriendCache, c.stored);
        // The cache is read while the client is made, so the corrupt text has to be stored first.
        makeClient();
        EXPECT_TRUE(client->getFriendList().empty());
        EXPECT_EQ(StoredSettings::getString(settings::kFriendCache), "");
        EXPECT_EQ(StoredSettings::getString("FriendCacheCorrupt"), c.stored) << "set aside, not lost";
        EXPECT_EQ(client->getFriendLists().getFriendsLastUpdate(), 0) << "the whole list is fetched next";
    }
}

// Signing out, also the sign-out of a refused session that keeps the e-mail,
// empties both stored caches and the lists in memory and drops the session.
TEST_F(WebSocialTest, SigningOutEmptiesTheCachesAndTheSession) {
    // Parsed once and used for both rounds.
    rapidjson::Document session;
    session.Parse(R"({"st":"st-S3CRET-1","ttl":600,"pct":"pct-S3CRET-1","sct":"sct-S3CRET-1"})");
    for (const bool keepEmail : {false, true}) {
        SCOPED_TRACE(keepEmail ? "keeping the e-mail" : "whole");
        // Set in each round, because the full logout of the first round clears it.
        AccountInterface::setPlayerEmail("mate@example.invalid");
        client->processSessionResponseFromJsonDoc(session);
        ASSERT_TRUE(client->hasCompletedWebSession());
        client->addFriendToCache(met("f1", 1700000000));
        client->setRecentlyPlayed(met("r1", 1790000000));
        client->saveRecentlyPlayedList();
        // Makes sure there is something to empty; otherwise the checks below would pass without
        // proving anything.
        ASSERT_NE(StoredSettings::getString(settings::kFriendCache), "");

        if (keepEmail)
            AccountInterface::sharedAccountInterface()->clearSession();
        else
            AccountInterface::sharedAccountInterface()->logout();
        EXPECT_EQ(StoredSettings::getString(settings::kFriendCache), "");
        EXPECT_EQ(StoredSettings::getString(settings::kRecentPlayers), "");
        EXPECT_TRUE(client->getFriendList().empty());
        EXPECT_TRUE(client->getRecentlyPlayedList().empty());
        EXPECT_FALSE(client->hasCompletedWebSession());
        EXPECT_FALSE(client->checkCurrentSessionIsValid()) << "a new session is asked for at once";
        EXPECT_EQ(AccountInterface::getSessionToken(), "");
        // Without a session the private client token falls back to this fixed text, not to an
        // empty one.
        EXPECT_EQ(client->getPrivateClientToken(), "StandardPhone");
        EXPECT_EQ(AccountInterface::getPlayerEmail(), keepEmail ? "mate@example.invalid" : "");
    }
}

}  // namespace
}  // namespace webtest
