#pragma once
// The custom server and room browsers on a fresh front end, over a network
// manager of the test's own whose web requests stay with the test until it
// answers them (so that "in flight" lasts as long as a test wants), on a
// wall clock the test moves.
#include <cstdint>
#include <string>
#include <vector>

#include "../frontend/FrontendFixture.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "network/NetworkManager.h"
#include "network/RakNetDelegate.h"
#include "network/web/ServerLists.h"
#include "shell/NamedScreen.h"
#include "social/CustomGameLayer.h"
#include "social/CustomServerLayer.h"
#include "social/GameRow.h"
#include "social/ServerRow.h"
#include "world/match/MatchExits.h"

class BrowserFixture : public FrontendFixture {
  protected:
    struct Sent {
        std::string path;
        std::string body;
        WebServiceRequest::Handler handler;
        bool answered = false;
    };
    struct Room {
        std::string name, key;
        int players = 1, maximum = 8;
        bool isPrivate = false;
        int secondsLeft = 0;
    };

    void SetUp() override {
        FrontendFixture::SetUp();
        NetworkManager::setSharedNetworkManager(&network);
        network.setWebClock([this] { return now; });
        network.setWebSender([this](WebServiceRequest::Method, const std::string& path,
                                    const std::string& body, WebServiceRequest::Handler handler) {
            sent.push_back({path, body, std::move(handler)});
        });
        AppDelegate::installMatchExits();
        ApplicationInterface::setClaimedClientIdentity("claimed-7");
    }
    void TearDown() override {
        FrontendFixture::TearDown();
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&network);
        NetworkManager::setSharedNetworkManager(nullptr);
    }

    void show(eng::Scene* scene) {
        eng::Director::sharedDirector()->replaceScene(scene);
        step();
    }
    // The screen whose scene runs, once any slide has ended.
    static std::string screenName() {
        const NamedScreen* screen = NamedScreen::of(eng::Director::sharedDirector()->getRunningScene());
        return screen ? screen->screenName() : "";
    }
    static void settle() { stepFor(0.5); }

    // Requests to that path not answered yet.
    int pendingCount(const char* path) const {
        int n = 0;
        for (const Sent& s : sent) n += (s.path == path && !s.answered) ? 1 : 0;
        return n;
    }
    const Sent* lastSent(const char* path) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->path == path) return &*it;
        return nullptr;
    }
    // Answers the oldest open request to that path.
    void answer(const char* path, int status, const std::string& body) {
        for (Sent& s : sent)
            if (s.path == path && !s.answered) {
                s.answered = true;
                WebServiceReply reply;
                reply.status = status;
                reply.body = body;
                s.handler(reply);
                return;
            }
        ADD_FAILURE() << "no open request to " << path;
    }

    static std::string serversJson(const std::vector<CustomServerListObject>& servers) {
        std::string text = R"({"lu":5,"sl":[)";
        for (size_t i = 0; i < servers.size(); ++i)
            text += (i ? "," : "") + std::string(R"({"ip":")") + servers[i].address + R"(","sn":")" +
                    servers[i].name + R"(","pc":)" + std::to_string(servers[i].playerCount) + R"(,"pm":)" +
                    std::to_string(servers[i].maxPlayers) + "}";
        return text + "]}";
    }
    static std::string roomsJson(const std::vector<Room>& rooms) {
        std::string text = R"({"lu":9,"rooms":[)";
        for (size_t i = 0; i < rooms.size(); ++i)
            text += (i ? "," : "") + std::string(R"({"rn":")") +
                    ApplicationInterface::base64StringEncode(rooms[i].name) + R"(","rk":")" + rooms[i].key +
                    R"(","pc":)" + std::to_string(rooms[i].players) + R"(,"pm":)" +
                    std::to_string(rooms[i].maximum) + R"(,"pr":)" + (rooms[i].isPrivate ? "1" : "0") +
                    R"(,"tr":)" + std::to_string(rooms[i].secondsLeft) + "}";
        return text + "]}";
    }

    // The screen of the running scene, when it is one of that kind.
    template <class T>
    static T* running() {
        for (T* screen : ofKind<T>()) return screen;
        return nullptr;
    }
    // A touch on a row, as the table hands it on.
    static void touchRow(BrowserLayer* screen, unsigned int index) {
        eng::TableView* table = screen->getTableView();
        eng::TableViewCell* cell = table->cellAtIndex(index);
        ASSERT_TRUE(cell) << "row " << index << " is out of view";
        auto* row =
            cell->getChildren() ? dynamic_cast<BrowserRow*>(cell->getChildren()->objectAtIndex(0)) : nullptr;
        ASSERT_TRUE(row);
        tap(row->getSprite());
    }
    static void pressJoin(BrowserLayer* screen) {
        tap(screen->getJoinButton().item);
        step();  // a dialog it opens joins the scene
    }

    CustomServerLayer* openServers() {
        show(CustomServerLayer::scene());
        step();  // the first frame of its own step
        return running<CustomServerLayer>();
    }
    // The room list of a server as the server browser's JOIN leaves it.
    CustomGameLayer* openRooms(const std::string& address = "127.0.0.1", const std::string& name = "Local") {
        network.getRakNetInstance()->setCustomServer({address, name});
        show(CustomGameLayer::scene());
        step();
        return running<CustomGameLayer>();
    }
    std::vector<std::string> roomNames(CustomGameLayer* screen) const {
        std::vector<std::string> names;
        for (size_t i = 0; i < screen->getRowCount(); ++i)
            names.push_back(screen->getGameRow(i)->getRoomName());
        return names;
    }

    NetworkManager network;
    std::vector<Sent> sent;
    int64_t now = 1800000000;
};
