#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/AutoreleasePool.h"
#include "engine/EngineThread.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using testsupport::HttpTestReply;
using testsupport::HttpTestRequest;
using testsupport::LocalHttpServer;

struct Outcome {
    int code = 0;
    bool succeeded = false;
    std::string body;
    std::vector<std::string> headers;
    std::string error;
    std::string tag;
    bool onEngineThread = false;
};

class HttpClientTest : public ::testing::Test {
  protected:
    void TearDown() override {
        HttpClient::destroyInstance();
        eng::drainEngineThreadQueue();
        eng::AutoreleasePool::sharedPool()->clear();
    }

    // Sends and pumps the main-thread queue until the callback ran.
    Outcome fetch(HttpRequest::Type type, const std::string& url, std::vector<std::string> headers = {},
                  const std::string& body = "") {
        std::optional<Outcome> outcome;
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(type);
        request->setHeaders(headers);
        request->setRequestData(body.data(), body.size());
        request->setTag("probe");
        request->setResponseCallback([&outcome](HttpClient*, HttpResponse* response) {
            Outcome o;
            o.code = response->getResponseCode();
            o.succeeded = response->isSucceed();
            o.body.assign(response->getResponseData().begin(), response->getResponseData().end());
            o.headers = response->getResponseHeaders();
            o.error = response->getErrorBuffer();
            o.tag = response->getHttpRequest()->getTag();
            o.onEngineThread = eng::isEngineThread();
            outcome = o;
        });
        HttpClient::getInstance()->send(request);
        eng::AutoreleasePool::sharedPool()->clear();  // the client must keep its own reference
        pump([&] { return outcome.has_value(); });
        EXPECT_TRUE(outcome.has_value()) << "no completion for " << url;
        return outcome.value_or(Outcome{});
    }

    template <class Done>
    static void pump(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            eng::drainEngineThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

HttpTestReply echo(const HttpTestRequest& request) {
    HttpTestReply reply;
    if (request.target == "/missing") reply.status = 404;
    if (request.target == "/broken") reply.status = 500;
    reply.headers = {"X-Reply: yes"};
    reply.body = request.method + " " + request.target + "\n";
    for (const auto& line : request.headers) reply.body += line + "\n";
    reply.body += "\n" + request.body;
    return reply;
}

HttpTestReply stall(const HttpTestRequest&) {
    HttpTestReply reply;
    reply.stall = true;
    return reply;
}

TEST_F(HttpClientTest, MethodsHeadersAndBodiesReachTheServer) {
    LocalHttpServer server(echo);
    struct Case {
        HttpRequest::Type type;
        const char* method;
        std::string body;
    };
    const Case cases[] = {
        {HttpRequest::Type::GET, "GET", ""},
        {HttpRequest::Type::POST, "POST", "{\"v\":0}"},
        {HttpRequest::Type::POST, "POST", std::string(5000, 'x')},
        {HttpRequest::Type::PUT, "PUT", "put-body"},
        {HttpRequest::Type::DELETE, "DELETE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const Outcome o =
            fetch(c.type, server.url("/games/api?x=1"), {"Accept: application/json", "X-Test: 1"}, c.body);
        EXPECT_EQ(o.code, 200);
        EXPECT_TRUE(o.succeeded);
        EXPECT_TRUE(o.onEngineThread);
        EXPECT_EQ(o.tag, "probe");
        EXPECT_EQ(o.body.substr(0, o.body.find('\n')), std::string(c.method) + " /games/api?x=1");
        EXPECT_NE(o.body.find("\nX-Test: 1\n"), std::string::npos);
        EXPECT_EQ(o.body.find("Expect:"), std::string::npos);
        EXPECT_EQ(o.body.substr(o.body.find("\n\n") + 2), c.body);
        EXPECT_NE(std::find(o.headers.begin(), o.headers.end(), "X-Reply: yes"), o.headers.end());
    }
}

TEST_F(HttpClientTest, FailuresCarryTheirStatus) {
    LocalHttpServer server(echo);
    const int closedPort = LocalHttpServer::unusedPort();
    struct Case {
        std::string url;
        int code;
    };
    const Case cases[] = {
        {server.url("/missing"), 404},
        {server.url("/broken"), 500},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", -1},
        {"file:///etc/hostname", -1},  // only http and https
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const Outcome o = fetch(HttpRequest::Type::GET, c.url);
        EXPECT_EQ(o.code, c.code);
        EXPECT_FALSE(o.succeeded);
        EXPECT_TRUE(o.onEngineThread);
        EXPECT_EQ(o.error.empty(), c.code != -1) << o.error;
    }
}

TEST_F(HttpClientTest, SilentServerHitsTheReadTimeout) {
    LocalHttpServer server(stall);
    HttpClient::getInstance()->setTimeoutForRead(1);
    const Outcome o = fetch(HttpRequest::Type::GET, server.url("/slow"));
    EXPECT_EQ(o.code, -1);
    EXPECT_FALSE(o.error.empty());
    EXPECT_TRUE(o.onEngineThread);
}

TEST_F(HttpClientTest, DestroyingTheClientMidTransferRunsNoCallback) {
    LocalHttpServer server(stall);
    bool called = false;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/slow"));
    request->setResponseCallback([&called](HttpClient*, HttpResponse*) { called = true; });
    HttpClient::getInstance()->send(request);
    pump([&] { return server.requestCount() > 0; });
    HttpClient::destroyInstance();
    eng::drainEngineThreadQueue();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, SecretsAndQueriesStayOutOfTheLog) {
    LocalHttpServer server(echo);
    eng::setLogLevel(eng::LogLevel::Verbose);
    testing::internal::CaptureStderr();
    fetch(HttpRequest::Type::POST, server.url("/login?token=abc123"),
          {"Authorization: Basic dXNlcjpzZWNyZXQ="}, "{\"code\":\"hunter2\"}");
    fetch(HttpRequest::Type::GET,
          "http://user:pw0rd@127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/x?token=abc123");
    const std::string log = testing::internal::GetCapturedStderr();
    eng::setLogLevel(eng::LogLevel::Info);
    EXPECT_NE(log.find("/login"), std::string::npos) << log;
    for (const char* secret : {"abc123", "dXNlcjpzZWNyZXQ=", "hunter2", "pw0rd"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in " << log;
}

}  // namespace
