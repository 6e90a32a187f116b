/*
 * Checks how the stored web service address becomes the base URL, then sends one real request
 * through it to a local server. The server handler notes the request target, and the response
 * callback notes the status. The test thread drains the engine queue until the callback has run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "LocalHttpServer.h"
#include "ShellFixture.h"
#include "engine/EngineThread.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "network/NetworkManager.h"
#include "shell/StoredSettings.h"

namespace {

using testsupport::HttpTestReply;
using testsupport::HttpTestRequest;
using testsupport::LocalHttpServer;

class WebServiceAddressTest : public ShellFixture {};

TEST_F(WebServiceAddressTest, RequestsGoToTheConfiguredAddress) {
    EXPECT_EQ(NetworkManager::sharedNetworkManager()->getBaseURL(), "");  // unconfigured
    std::string seenTarget;
    LocalHttpServer server([&](const HttpTestRequest& request) {
        seenTarget = request.target;
        HttpTestReply reply;
        reply.body = "{}";
        return reply;
    });
    // Only an https address is used; this server speaks plain http, so the
    // request below goes to it with the scheme of the address swapped back.
    const std::string clear = server.url("/svc/");
    ASSERT_EQ(clear.rfind("http://", 0), 0u);
    StoredSettings::setString(settings::kWebServiceBaseURL, clear);
    EXPECT_EQ(NetworkManager::sharedNetworkManager()->getBaseURL(), "") << "a clear-text address was used";
    StoredSettings::setString(settings::kWebServiceBaseURL, "https://" + clear.substr(7));
    const std::string base = NetworkManager::sharedNetworkManager()->getBaseURL();
    // The configured "/svc/" comes back as "/svc", so paths appended later must bring their own
    // leading slash.
    EXPECT_EQ(base, "https://" + server.url("/svc").substr(7));

    int status = 0;
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl("http://" + base.substr(8) + "/games/brambleton2/api/login");
    request->setResponseCallback(
        [&](eng::HttpClient*, eng::HttpResponse* response) { status = response->getResponseCode(); });
    eng::HttpClient::getInstance()->send(request);
    // Waits at most about five seconds (500 rounds of 10 ms) and stops early once the callback
    // stores a nonzero status.
    for (int i = 0; i < 500 && status == 0; ++i) {
        eng::drainEngineThreadQueue();
        usleep(10000);
    }
    EXPECT_EQ(status, 200);
    EXPECT_EQ(seenTarget, "/svc/games/brambleton2/api/login");
    eng::HttpClient::destroyInstance();
}

}  // namespace
