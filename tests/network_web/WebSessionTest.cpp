/*
 * Follows a web session through its life: requested, accepted or refused, retried, expired,
 * dropped, or replaced by a quiet sign-in. Most tests script one reply, request a session, pump
 * until the client is no longer requesting, and then look at the stored tokens, the activity's
 * calls and the number of requests. Scene time, moved by stepFor, drives the retries, while the
 * web clock decides whether a session is still valid.
 */
#include <rapidjson/document.h>

#include "WebServiceFixture.h"
#include "network/web/WebSession.h"

namespace webtest {
namespace {

constexpr const char* kSessionPath = "/games/brambleton2/api/session/create";
constexpr const char* kCompleteSession =
    R"({"st":"sess-token-1","ttl":3600,"pct":"private-1","sct":"shared-1"})";

class WebSessionTest : public WebServiceFixture {
  protected:
    // Asks for a session answered by the given reply and waits until it was handled.
    void requestSession(int status, const std::string& body) {
        // The reply must be scripted before the request goes out. The count taken next shows that
        // exactly one request was sent, with no early retry among them.
        counterpart.script("POST", kSessionPath, status, body);
        const size_t before = counterpart.requests().size();
        client->requestWebSession(0);
        ASSERT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
        ASSERT_EQ(counterpart.requests().size(), before + 1);
    }
    // Counts only the session path, so other traffic does not disturb the retry checks; each
    // comparison adds 0 or 1.
    size_t sessionRequests() {
        size_t n = 0;
        for (const auto& request : counterpart.requests()) n += request.target == kSessionPath;
        return n;
    }
};

TEST_F(WebSessionTest, ACompleteReplyGivesASessionValidForItsTimeToLive) {
    // The placeholder is what the client gives out while it holds no session.
    EXPECT_EQ(client->getPrivateClientToken(), "StandardPhone");
    EXPECT_FALSE(client->hasCompletedWebSession());
    requestSession(200, kCompleteSession);

    const auto request = counterpart.requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body,
              R"({"claimedId":"claimed-7","claimedPlatform":10,"claimedAvatarName":"","endianState":1,)"
              R"("verificationPayload":null,"misc":null})");
    EXPECT_TRUE(client->hasCompletedWebSession());
    EXPECT_EQ(client->getPrivateClientToken(), "private-1");
    EXPECT_EQ(AccountInterface::getSessionToken(), "sess-token-1");
    EXPECT_TRUE(client->checkCurrentSessionIsValid());
    // The session was given 3600 seconds, and at exactly that age it no longer counts as valid.
    now += 3600;
    EXPECT_FALSE(client->checkCurrentSessionIsValid());
    const auto calls = takeCalls();
    EXPECT_EQ(count(calls, "sessionRequestCompleted(true)"), 1);
    EXPECT_TRUE(httpErrors(calls).empty());

    // The next request carries the token, with no blank after the colon.
    client->updateServerConfig();
    // One session request and one configuration request make two.
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(counterpart.requests().back().header("Session-Token"), "sess-token-1");
}

TEST_F(WebSessionTest, FailedRepliesDropTheSessionKeepThePlaceholderAndRetryAfterFiveSeconds) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* report;  // "" for none
    };
    // Two kinds of failure: a status other than 200 is reported with its code, even when the body
    // is complete, while a 200 with an unusable body gives no HTTP_ERROR. Both drop to the
    // placeholder and both are retried.
    const Case cases[] = {
        {"created is no success", 201, kCompleteSession, "SessionRequest 201"},
        {"server error", 500, "<html>oops</html>", "SessionRequest 500"},
        {"missing private token", 200, R"({"st":"s","ttl":60,"sct":"c"})", ""},
        {"time to live not above zero", 200, R"({"st":"s","ttl":0,"pct":"p","sct":"c"})", ""},
        {"not an object", 200, R"(["st","ttl"])", ""},
        {"time to live out of range", 200, R"({"st":"s","ttl":1e12,"pct":"p","sct":"c"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The retry at the end of the previous case may have brought a session, and a held session
        // would change how the failure is treated. Taking the calls also clears that case's
        // record.
        client->invalidateCorvantaSession();
        takeCalls();
        const size_t before = sessionRequests();
        requestSession(c.status, c.body);
        EXPECT_FALSE(client->hasCompletedWebSession());
        EXPECT_FALSE(client->checkCurrentSessionIsValid());
        // No failure text is ever appended to what the game servers receive.
        EXPECT_EQ(client->getPrivateClientToken(), "StandardPhone");
        const auto calls = takeCalls();
        EXPECT_EQ(count(calls, "sessionRequestCompleted(false)"), 1);
        EXPECT_EQ(httpErrors(calls),
                  c.report[0] ? std::vector<std::string>{c.report} : std::vector<std::string>{});
        // The two steps enclose the five seconds: nothing new after 4.8, one more request after
        // 5.2.
        stepFor(4.8);
        settle();
        EXPECT_EQ(sessionRequests(), before + 1);
        stepFor(0.4);
        ASSERT_TRUE(waitFor([&] { return sessionRequests() == before + 2; }));
        ASSERT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
    }
    EXPECT_EQ(client->getWebSession().getLastFailure(), "1_-1_1_10")
        << "the length-only description of the last incomplete reply";
}

TEST_F(WebSessionTest, AFailureWhileACompleteSessionIsHeldKeepsIt) {
    requestSession(200, kCompleteSession);
    ASSERT_TRUE(client->hasCompletedWebSession());
    takeCalls();
    // Being unreachable stops only the retry. The request below is still sent, as requestSession
    // checks that it arrived.
    setFlag("isConnected", false);  // and no retry while unreachable
    requestSession(503, "");
    EXPECT_TRUE(client->hasCompletedWebSession());
    EXPECT_EQ(client->getPrivateClientToken(), "private-1");
    const auto calls = takeCalls();
    EXPECT_EQ(httpErrors(calls), std::vector<std::string>{"SessionRequest 503"});
    EXPECT_EQ(count(calls, "sessionRequestCompleted(false)"), 0);
    // Longer than the first retry delay of five seconds, so a planned retry would have shown up.
    // The two requests are the accepted one and the failed one.
    stepFor(6);
    settle();
    EXPECT_EQ(sessionRequests(), 2u);
}

TEST_F(WebSessionTest, UnauthorisedSignsTheAccountOutButKeepsTheEmail) {
    AccountInterface::setPlayerEmail("Player@Example.invalid ");
    signIn();
    // The text only has to be non-empty: its disappearance shows that signing out cleared the
    // cache.
    StoredSettings::setString(settings::kFriendCache, "kept-until-sign-out");
    requestSession(401, R"({"message":"no"})");
    EXPECT_EQ(AccountInterface::getPlayerEmail(), "player@example.invalid");
    EXPECT_FALSE(AccountInterface::isPlayerAuthenticated());
    EXPECT_EQ(StoredSettings::getString(settings::kFriendCache), "");
    const auto calls = takeCalls();
    EXPECT_EQ(httpErrors(calls), std::vector<std::string>{"SessionRequest 401"});
    EXPECT_EQ(count(calls, "reportEvent(LOGOUT,)"), 1);
}

TEST_F(WebSessionTest, ServerMessagesShowAndSkipStopsTheReply) {
    // "cm" alone shows the alert and lets the rest of the reply be read; "sk" in the second reply
    // ends the handling after the alert.
    requestSession(200, R"({"cm":"Maintenance tonight","st":"s","ttl":60,"pct":"p","sct":"c"})");
    EXPECT_EQ(alerts(), std::vector<std::string>{"Server Alert|Maintenance tonight"});
    EXPECT_TRUE(client->hasCompletedWebSession()) << "without \"sk\" the session is still taken";
    closeAllAlerts();

    // Without a held session an ordinary 500 would be reported, announced and retried, so the
    // silence checked below comes from "sk".
    client->invalidateCorvantaSession();
    takeCalls();
    requestSession(500, R"({"cm":"Go away","sk":true})");
    EXPECT_EQ(alerts(), std::vector<std::string>{"Server Alert|Go away"});
    EXPECT_TRUE(takeCalls().empty()) << "no report, no notice";
    stepFor(6);
    settle();
    EXPECT_EQ(sessionRequests(), 2u) << "and no retry";
}

TEST_F(WebSessionTest, DroppingTheSessionEndsItsValidityAtOnce) {
    requestSession(200, kCompleteSession);
    ASSERT_TRUE(client->checkCurrentSessionIsValid());
    // The clock has not moved, so the session ends here through the call and not through its age.
    // The stored token goes too, so later requests do not carry it.
    client->invalidateCorvantaSession();
    EXPECT_FALSE(client->checkCurrentSessionIsValid());
    EXPECT_FALSE(client->hasCompletedWebSession());
    EXPECT_EQ(AccountInterface::getSessionToken(), "");
    EXPECT_EQ(client->getPrivateClientToken(), "StandardPhone");
}

TEST_F(WebSessionTest, WithoutAnIdentityTheActivityIsAskedToPickOne) {
    ApplicationInterface::clearIdentity();
    client->requestWebSession(0);
    // Nothing was sent, so the client must not stay in the requesting state, in which a caller
    // would wait for a reply that never comes.
    EXPECT_FALSE(client->isRequestingSession());
    EXPECT_EQ(count(takeCalls(), "requestIdentity()"), 1);
    settle();
    EXPECT_TRUE(counterpart.requests().empty());
}

TEST_F(WebSessionTest, StoredCredentialsSignInQuietlyInstead) {
    AccountInterface::setPlayerEmail("player@example.invalid");
    AccountInterface::setPlayerCode("pass-code-9");
    counterpart.script("POST", "/games/brambleton2/api/login", 200, kCompleteSession);
    client->requestWebSession(0);
    // The sign-in does not count as a session request, so the test has to wait for the counterpart
    // to see it and not for this flag.
    EXPECT_FALSE(client->isRequestingSession());
    ASSERT_TRUE(waitForRequests(1));
    const auto request = counterpart.requests().back();
    EXPECT_EQ(request.target, "/games/brambleton2/api/login");
    // Compared as text, including the blank after "endianState":, which the body of the session
    // request does not have.
    EXPECT_EQ(request.body, R"({"claimedPlatform":10,"endianState": 1})");
    EXPECT_EQ(request.header("Authorization"),
              "Basic " + ApplicationInterface::base64StringEncode("player@example.invalid:pass-code-9"));
    EXPECT_TRUE(client->hasCompletedWebSession());
    EXPECT_TRUE(AccountInterface::isPlayerAuthenticated());
    EXPECT_EQ(count(takeCalls(), "sessionRequestCompleted(true)"), 1);

    // Signed in with a valid session, a sign-in is accepted without a request.
    std::vector<std::string> accepted;
    observe("CODE_ACCEPT", accepted);
    AccountInterface::sharedAccountInterface()->login(true);
    // Checked before the queue is pumped, so the notice has to come from within the login call
    // itself.
    EXPECT_EQ(accepted.size(), 1u);
    settle();
    EXPECT_EQ(counterpart.requests().size(), 1u);
}

TEST_F(WebSessionTest, TheSessionRequestRunsUnderTheReadTimeOutSetLast) {
    eng::HttpClient::getInstance()->setTimeoutForRead(1);
    // The reply is held back for 15 seconds, less than the 20 that waitFor allows. If the
    // one-second time-out were not in force, the session would still arrive and the check below
    // would fail.
    counterpart.script("POST", kSessionPath, 200, kCompleteSession, 15.0);
    client->requestWebSession(0);
    // Unlike the list and friend requests, this one leaves the HTTP client's read time-out as it
    // found it.
    EXPECT_EQ(eng::HttpClient::getInstance()->getTimeoutForRead(), 1);
    ASSERT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
    EXPECT_FALSE(client->hasCompletedWebSession());
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"SessionRequest -1"});
}

// Replaces the counterpart's own authority with the system's bundle, which does not vouch for its
// certificate. The connection ends in the handshake, so the counterpart lists no request, and the
// error carries -1 because there was no HTTP status.
TEST_F(WebSessionTest, ReachesTheServiceOnlyThroughItsAuthority) {
    // Another authority's certificate is refused: checks stay on.
    StoredSettings::setString(settings::kWebServiceAuthority, "/etc/ssl/certs/ca-certificates.crt");
    client->requestWebSession(0);
    ASSERT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
    EXPECT_FALSE(client->hasCompletedWebSession());
    EXPECT_TRUE(counterpart.requests().empty());
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"SessionRequest -1"});
}

}  // namespace
}  // namespace webtest
