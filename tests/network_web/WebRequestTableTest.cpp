/*
 * Sends the client's requests one after another and compares what the counterpart received, text
 * for text, with a table of expected methods, paths and bodies. The cases share one client and one
 * growing request log, so the n-th case waits for n requests and reads the last entry. A second
 * test sends nothing: it changes the stored account step by step and compares the header list
 * built from it.
 */
#include "WebServiceFixture.h"

namespace webtest {
namespace {

class WebRequestTableTest : public WebServiceFixture {};

// Every request the client sends: method, path, body (keys in order) and the
// read time-out it leaves on the HTTP client; all carry the account client's headers.
TEST_F(WebRequestTableTest, EachRequestGoesOutAsTheServiceExpects) {
    // This stores only the signed-in flag. No e-mail, code or token goes with it, which is why the
    // loop can expect neither an Authorization nor a Session-Token header.
    signIn();
    client->setCustomServerSource([] { return "10.0.0.5|4554"; });
    // Read at run time because the text is part of the expected bodies; it is pasted between the
    // quotes without escaping.
    const std::string diagnostic = ApplicationInterface::getFullDiagnosticProperties();
    const std::string listBody =
        R"({"platformId":10,"lastUpdated":0,"appVersion":"2.5","diagnostic":")" + diagnostic + R"("})";
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* method;
        std::string target;
        std::string body;
        int readTimeout;
    };
    // Ids that go into a path are percent-encoded, so "p/1 ?#%" arrives as "p%2F1%20%3F%23%25" and
    // its slash cannot start a new path segment. Passwords, room names and message texts travel as
    // Base64: "pw" becomes "cHc=", while an empty one stays "".
    const std::vector<Case> cases = {
        {"configuration", [&] { client->updateServerConfig(); }, "POST",
         "/games/brambleton2/api/app/general/config", listBody, 10},
        {"quick-play servers", [&] { client->updateQPServerList(); }, "POST",
         "/games/brambleton2/api/quickplay/servers/config", listBody, 10},
        {"custom servers", [&] { client->updateCustomServerList(); }, "POST",
         "/games/brambleton2/api/custom/servers/config", listBody, 10},
        {"custom rooms", [&] { client->updateCustomRoomList(); }, "POST",
         "/games/brambleton2/api/custom/rooms/config",
         R"({"platformId":10,"lastUpdated":0,"appVersion":"2.5","server":"10.0.0.5|4554","diagnostic":")" +
             diagnostic + R"("})",
         10},
        {"friend add by id", [&] { client->requestFriendAdd("peer-3", "p/1 ?#%", ""); }, "GET",
         "/corvanta/api/friend/add/p%2F1%20%3F%23%25", "", 15},
        {"friend add by e-mail", [&] { client->requestFriendAdd("", "", "mate@example.invalid"); }, "POST",
         "/corvanta/api/friend/add", R"({"email":"mate@example.invalid"})", 15},
        {"friend remove", [&] { client->requestFriendRemove("p&2=x"); }, "GET",
         "/corvanta/api/friend/remove/p%262%3Dx", "", 15},
        {"friends list", [&] { client->requestFriendsList(); }, "GET", "/games/brambleton2/api/friends/0", "",
         25},
        {"invitation",
         [&] { client->sendFriendInvite("p-9", "10.0.0.5|4554", "room-1", "pw", "My Room", "Custom"); },
         "POST", "/games/brambleton2/api/custom/invite",
         R"({"v":0,"ip":"10.0.0.5|4554","sn":"Custom","rk":"room-1","pw":"cHc=","rn":"TXkgUm9vbQ==","tid":"p-9"})",
         15},
        {"invitation without password or name",
         [&] { client->sendFriendInvite("p-9", "a", "k", "", "", "s"); }, "POST",
         "/games/brambleton2/api/custom/invite",
         R"({"v":0,"ip":"a","sn":"s","rk":"k","pw":"","rn":"","tid":"p-9"})", 15},
        {"player message", [&] { client->sendFriendMessage("p-9", "gg"); }, "POST",
         "/games/brambleton2/api/playermessage/send", R"({"v":0,"tx":"Z2c=","tid":"p-9"})", 15},
        {"message list", [&] { client->requestMessageList(); }, "GET", "/games/brambleton2/api/messages/0",
         "", 25},
    };
    // Total over the whole table, since the counterpart's log is not emptied between cases.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects 99, so each request has to set its own time-out; without this, the 10
        // left by one case would satisfy the next.
        eng::HttpClient::getInstance()->setTimeoutForRead(99);
        c.send();
        EXPECT_EQ(eng::HttpClient::getInstance()->getTimeoutForRead(), c.readTimeout);
        ASSERT_TRUE(waitForRequests(++sent));
        const auto request = counterpart.requests().back();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.target, c.target);
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
        EXPECT_EQ(request.header("Accept"), "application/json");
        EXPECT_EQ(request.header("Accept-Charset"), "utf-8");
        EXPECT_FALSE(request.hasHeader("Authorization")) << "no account credentials stored";
        EXPECT_FALSE(request.hasHeader("Session-Token"));
        // A frame lets alerts raised by the reply join the scene, so that they can be closed here
        // and do not pile up into the next case.
        step();
        closeAllAlerts();
    }
}

// The steps build on each other: each one changes the account left by the step before. The lists
// are compared whole, so the order of the headers counts too.
TEST_F(WebRequestTableTest, TheHeaderSetFollowsTheAccount) {
    // A fresh vector for each call keeps headers of an earlier step out of the comparison.
    const auto headerSet = [] {
        std::vector<std::string> headers;
        AccountInterface::setDefaultCorvantaHttpHeader(headers);
        return headers;
    };
    const std::vector<std::string> json = {"Content-Type: application/json; charset=utf-8",
                                           "Accept: application/json", "Accept-Charset: utf-8"};
    AccountInterface::setPlayerEmail("mail@example.invalid");
    EXPECT_EQ(headerSet(), json) << "an e-mail without a secret";

    // With the e-mail empty, the identity "claimed-7" stored by SetUp becomes the user name. The
    // code loses its outer blanks: "  code-1 " is sent as "code-1".
    AccountInterface::setPlayerEmail("");
    AccountInterface::setPlayerCode("  code-1 ");
    auto expected = json;
    expected.push_back("Authorization: Basic " +
                       ApplicationInterface::base64StringEncode("claimed-7:code-1"));
    EXPECT_EQ(headerSet(), expected) << "the claimed identity stands in for the e-mail";

    AccountInterface::setSessionToken("tok");
    expected.push_back("Session-Token:tok");
    EXPECT_EQ(headerSet(), expected);

    // The code is still stored here, but there is no user name left to pair it with, so no
    // Authorization header may appear.
    ApplicationInterface::clearIdentity();
    AccountInterface::setSessionToken("");
    EXPECT_EQ(headerSet(), json) << "a secret with neither e-mail nor identity";
}

}  // namespace
}  // namespace webtest
