// A hostile or broken web service, played by the HTTPS counterpart: a reply
// trickled a byte a second, replies far larger than any the service sends,
// session requests that keep failing, and an address stored without https.
#include <sys/resource.h>

#include <chrono>

#include "WebServiceFixture.h"
#include "engine/HttpClient.h"
#include "network/web/WebSession.h"

namespace webtest {
namespace {

constexpr const char* kSessionPath = "/games/brambleton2/api/session/create";
constexpr const char* kCompleteSession =
    R"({"st":"sess-token-1","ttl":3600,"pct":"private-1","sct":"shared-1"})";

long residentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class WebReplyLimitsTest : public WebServiceFixture {
  protected:
    size_t sessionRequests() {
        size_t n = 0;
        for (const auto& request : counterpart.requests()) n += request.target == kSessionPath;
        return n;
    }
};

TEST_F(WebReplyLimitsTest, AReplyTrickledAByteASecondEndsAtTheTotalDeadline) {
    eng::HttpClient::getInstance()->setTimeoutForTotal(2);
    testsupport::WebCounterpart::Reply slow{200, kCompleteSession};
    slow.trickle = 1.0;
    ASSERT_TRUE(counterpart.script("POST", kSessionPath, {slow}));
    const auto start = std::chrono::steady_clock::now();
    client->requestWebSession(0);
    ASSERT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0) << "the read time-out alone never ends a trickle";
    EXPECT_GE(seconds, 1.5);
    EXPECT_FALSE(client->hasCompletedWebSession());
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"SessionRequest -1"});
}

TEST_F(WebReplyLimitsTest, RepliesBeyondTheCapAreRefusedWithoutHoldingThem) {
    // 50 MB and just over the cap are refused; just under it is read.
    const std::string kilobyte(1024, ' ');
    struct Case {
        const char* what;
        int kilobytes;
        bool taken;
    };
    const Case cases[] = {
        {"50 MB", 50 * 1024, false},
        {"just over the cap", static_cast<int>(eng::HttpClient::kMaxResponseSize / 1024) + 1, false},
        {"just under the cap", static_cast<int>(eng::HttpClient::kMaxResponseSize / 1024) - 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        client->invalidateCorvantaSession();
        takeCalls();
        // Blanks are JSON white space: the padded session reply still reads.
        testsupport::WebCounterpart::Reply big{200, kilobyte};
        big.repeat = c.kilobytes;
        ASSERT_TRUE(counterpart.script("POST", kSessionPath, {big}));
        const long before = residentKilobytes();
        client->requestWebSession(0);
        ASSERT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
        EXPECT_EQ(client->hasCompletedWebSession(), false);
        const auto calls = takeCalls();
        if (c.taken) {
            // Blanks alone are no JSON: read whole, then found incomplete, not refused.
            EXPECT_TRUE(httpErrors(calls).empty());
        } else {
            EXPECT_EQ(httpErrors(calls), std::vector<std::string>{"SessionRequest -1"});
            // Growing a 50 MB body and copying it took six times its size.
            EXPECT_LT(residentKilobytes() - before, 48 * 1024) << "a refused reply was held in memory";
        }
        settle();
    }
}

TEST_F(WebReplyLimitsTest, FailedSessionRequestsBackOffAndASessionStartsTheCountAgain) {
    ASSERT_TRUE(counterpart.script("POST", kSessionPath, {{500, "{}"}, {500, "{}"}, {500, "{}"}}));
    client->requestWebSession(0);
    ASSERT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
    ASSERT_EQ(sessionRequests(), 1u);
    // Retries after 5, 10 and 20 s; the third retry meets the canned service and succeeds.
    for (const double wait : {5.0, 10.0, 20.0}) {
        SCOPED_TRACE(wait);
        const size_t before = sessionRequests();
        stepFor(wait - 0.3);
        settle();
        EXPECT_EQ(sessionRequests(), before) << "retried before " << wait << " s";
        stepFor(0.5);
        ASSERT_TRUE(waitFor([&] { return sessionRequests() == before + 1; }));
        ASSERT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
    }
    EXPECT_TRUE(client->hasCompletedWebSession());
    EXPECT_FLOAT_EQ(client->getWebSession().getRetryDelay(), WebSession::kRetryDelay);

    // A long run of failures waits at most five minutes.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(counterpart.script("POST", kSessionPath, {{503, "{}"}}));
    client->invalidateCorvantaSession();
    for (int i = 0; i < 12; ++i) {
        const size_t before = sessionRequests();
        client->requestWebSession(0);
        ASSERT_TRUE(
            waitFor([&] { return sessionRequests() == before + 1 && !client->isRequestingSession(); }));
    }
    EXPECT_FLOAT_EQ(client->getWebSession().getRetryDelay(), WebSession::kLongestRetryDelay);
}

TEST_F(WebReplyLimitsTest, OnlyAnHttpsAddressIsUsedForTheWebService) {
    const std::string https = counterpart.baseUrl();
    ASSERT_EQ(https.rfind("https://", 0), 0u);
    const std::string clear = "http://" + https.substr(8);
    StoredSettings::setString(settings::kWebServiceBaseURL, clear + "/");
    EXPECT_EQ(WebServiceRequest::getBaseURL(), "");
    client->requestWebSession(0);
    ASSERT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
    EXPECT_FALSE(client->hasCompletedWebSession());
    EXPECT_TRUE(counterpart.requests().empty()) << "a request went out in clear text";

    StoredSettings::setString(settings::kWebServiceBaseURL, "HTTPS://" + https.substr(8));
    EXPECT_EQ(WebServiceRequest::getBaseURL(), "HTTPS://" + https.substr(8));
    StoredSettings::setString(settings::kWebServiceBaseURL, https);
    client->requestWebSession(0);
    ASSERT_TRUE(waitFor([&] { return !client->isRequestingSession(); }));
    EXPECT_TRUE(client->hasCompletedWebSession());
}

}  // namespace
}  // namespace webtest
