/*
 * Plays a whole round of traffic with recognisable secrets in it, while the log output, the
 * activity's calls and the alerts are collected, then searches all three for each secret. The
 * collecting happens in an inner block and the searching after it, with the log level put back in
 * between.
 */
#include "OutputCapture.h"
#include "WebServiceFixture.h"
#include "engine/Log.h"

namespace webtest {
namespace {

class WebSecretsTest : public WebServiceFixture {};

TEST_F(WebSecretsTest, NoSecretReachesTheLogTheReportsOrTheAlerts) {
    const std::string email = "secret.player@example.invalid";
    const std::string code = "code-S3CRET-1";
    // The Base64 forms are listed as well, because the credentials and the room password travel in
    // that form and a search for the plain text would miss them.
    const std::string secrets[] = {"sess-S3CRET-st",
                                   "pct-S3CRET",
                                   "sct-S3CRET",
                                   code,
                                   ApplicationInterface::base64StringEncode(email + ":" + code),
                                   "ky-S3CRET",
                                   "room-S3CRET",
                                   ApplicationInterface::base64StringEncode("room-S3CRET")};
    const std::string session =
        R"({"st":"sess-S3CRET-st","ttl":600,"pct":"pct-S3CRET","sct":"sct-S3CRET","cm":"Welcome"})";
    // The level is not local to this test, so it is kept here and restored after the capture.
    const eng::LogLevel level = eng::getLogLevel();
    eng::setLogLevel(eng::LogLevel::Verbose);
    std::vector<std::string> calls;
    std::vector<std::string> shown;
    std::string log;
    {
        testsupport::OutputCapture capture;
        // A whole round: quiet sign-in, configuration, lists, friends, messages,
        // an invitation with a room password, failures and a refused session.
        AccountInterface::setPlayerEmail(email);
        AccountInterface::setPlayerCode(code);
        // With an e-mail and a code stored, the session request goes to the login path, so the
        // secret session is scripted there.
        counterpart.script("POST", "/games/brambleton2/api/login", 200, session);
        client->requestWebSession(0);
        EXPECT_TRUE(waitFor([&] { return client->hasCompletedWebSession(); }));
        counterpart.script("POST", "/games/brambleton2/api/quickplay/servers/config", 200,
                           R"({"ky":"ky-S3CRET","sl":[{"ip":"127.0.0.1","sn":"s"}]})");
        client->updateQPServerList();
        client->updateServerConfig();
        client->updateCustomServerList();
        client->updateCustomRoomList();
        client->requestFriendsList();
        client->requestMessageList();
        client->sendFriendInvite("p1", "127.0.0.1", "k", "room-S3CRET", "Room", "s");
        counterpart.script("POST", "/games/brambleton2/api/playermessage/send", 500, "{}");
        client->sendFriendMessage("p1", "hi");
        counterpart.breakHandshakes(1);
        client->requestFriendAdd("peer", "p/2", "");
        // Ten requests are sent and one handshake is broken, so nine reach the counterpart.
        EXPECT_TRUE(waitForRequests(9));
        // Shows that the key really reached the client; otherwise its absence from the log would
        // prove nothing.
        EXPECT_EQ(client->getClusterData(), "ky-S3CRET");
        // The session now held is dropped by a refused one; the account signs out.
        AccountInterface::setPlayerCode("");
        counterpart.script("POST", "/games/brambleton2/api/session/create", 401,
                           R"({"st":"sess-S3CRET-st"})");
        client->invalidateCorvantaSession();
        client->requestWebSession(0);
        EXPECT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
        settle();
        calls = takeCalls();
        shown = alerts();
        closeAllAlerts();
        log = capture.stop();
    }
    eng::setLogLevel(level);
    // An empty capture would pass every search below, so the log must first be shown to hold the
    // HTTP client's lines.
    ASSERT_NE(log.find("HttpClient"), std::string::npos) << "the capture caught the log";
    EXPECT_FALSE(shown.empty());
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(log.find(secret), std::string::npos) << log;
        for (const std::string& call : calls) EXPECT_EQ(call.find(secret), std::string::npos) << call;
        for (const std::string& alert : shown) EXPECT_EQ(alert.find(secret), std::string::npos) << alert;
    }
    EXPECT_EQ(client->getPrivateClientToken(), "StandardPhone");
}

}  // namespace
}  // namespace webtest
