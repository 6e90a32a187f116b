// Fuzz target of every web-service reply reader: the first byte picks the
// request (configuration, the three server and room lists, the session,
// friends added, removed and listed, the message list, messages sent), the
// second the reply's status, the rest is the body the handler reads. Alerts
// the replies open are closed after each input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/AutoreleasePool.h"
#include "engine/CredentialStore.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "network/web/WebServiceClient.h"
#include "shell/AMessageBox.h"
#include "shell/StoredSettings.h"

namespace {

struct Shell {
    std::string folder;
    WebServiceClient* client = nullptr;
    std::vector<WebServiceRequest::Handler> handlers;

    Shell() {
        char pattern[] = "/tmp/kv2-fuzz-web-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        folder = pattern;
        eng::UserDefault::setStoragePath(folder);
        eng::CredentialStore::setStoragePath(folder + "/secrets");
        eng::Director::sharedDirector()->runWithScene(eng::Scene::create());
        eng::Director::sharedDirector()->stepFrame(1.0 / 60);
        // Nothing listens there: a request that slipped past the sender would fail at once.
        StoredSettings::setString(settings::kWebServiceBaseURL, "https://127.0.0.1:9");
        StoredSettings::setBool(settings::kHasPlayerAuthenticated, true);
        ApplicationInterface::setClaimedClientIdentity("claimed-fuzz");
        client = new WebServiceClient();
        client->setWebSender(
            [this](WebServiceRequest::Method, const std::string&, const std::string&,
                   WebServiceRequest::Handler handler) { handlers.push_back(std::move(handler)); });
    }
    ~Shell() {
        delete client;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void closeAlerts() {
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        std::vector<AMessageBox*> boxes;
        if (scene && scene->getChildren())
            for (eng::Ref* child : *scene->getChildren())
                if (auto* box = dynamic_cast<AMessageBox*>(child)) boxes.push_back(box);
        for (AMessageBox* box : boxes) box->dismiss();
        eng::Director::sharedDirector()->stepFrame(1.0 / 60);
    }
};

const std::function<void(WebServiceClient&)> kRequests[] = {
    [](WebServiceClient& c) { c.updateServerConfig(); },
    [](WebServiceClient& c) { c.updateQPServerList(); },
    [](WebServiceClient& c) { c.updateCustomServerList(); },
    [](WebServiceClient& c) { c.updateCustomRoomList(); },
    [](WebServiceClient& c) {
        c.invalidateCorvantaSession();
        c.requestWebSession(0);
    },
    [](WebServiceClient& c) { c.requestFriendAdd("2", "player-7", ""); },
    [](WebServiceClient& c) { c.requestFriendRemove("player-7"); },
    [](WebServiceClient& c) { c.requestFriendsList(); },
    [](WebServiceClient& c) { c.requestMessageList(); },
    [](WebServiceClient& c) { c.sendFriendMessage("player-7", "hello"); },
    [](WebServiceClient& c) {
        c.sendFriendInvite("player-7", "127.0.0.1|9331", "room-key", "", "Room", "Server");
    },
};
constexpr int kStatuses[] = {200, 204, 201, 400, 401, 404, 500, 503, -1};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Shell* shell = new Shell();
    if (size < 2) return 0;
    const auto& request = kRequests[data[0] % std::size(kRequests)];
    WebServiceReply reply;
    reply.status = kStatuses[data[1] % std::size(kStatuses)];
    reply.body.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    if (reply.status < 0) reply.error = "SSL connect error";
    request(*shell->client);
    // A reply may send again (a retry): each handler met is answered once.
    std::vector<WebServiceRequest::Handler> waiting;
    waiting.swap(shell->handlers);
    for (auto& handler : waiting) handler(reply);
    shell->handlers.clear();
    shell->closeAlerts();
    eng::AutoreleasePool::sharedPool()->clear();
    return 0;
}
