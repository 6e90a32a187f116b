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
    StoredSettings::setString(settings::kWebServiceBaseURL, server.url("/svc/"));
    const std::string base = NetworkManager::sharedNetworkManager()->getBaseURL();
    EXPECT_EQ(base, server.url("/svc"));

    int status = 0;
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(base + "/games/brambleton2/api/login");
    request->setResponseCallback(
        [&](eng::HttpClient*, eng::HttpResponse* response) { status = response->getResponseCode(); });
    eng::HttpClient::getInstance()->send(request);
    for (int i = 0; i < 500 && status == 0; ++i) {
        eng::drainEngineThreadQueue();
        usleep(10000);
    }
    EXPECT_EQ(status, 200);
    EXPECT_EQ(seenTarget, "/svc/games/brambleton2/api/login");
    eng::HttpClient::destroyInstance();
}

}  // namespace
