// The counterpart lists the custom servers it was started with and, for the
// server a room-list request names, the rooms that server's rooms file holds
// at that moment (a game server rewrites the file as its rooms change). The
// client reads both over HTTPS into its records; passwords in the file never
// travel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WebServiceFixture.h"
#include "network/web/ServerLists.h"

namespace webtest {
namespace {

namespace fs = std::filesystem;

class WebCustomServersTest : public WebServiceFixture {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv2-rooms-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        folder_ = pattern;
        writeRooms("alpha.json", "[]");
        live_ = std::make_unique<WebCounterpart>(
            "", std::vector<std::string>{"--custom-server", "Alpha Custom", "127.0.0.1", "4554",
                                         path("alpha.json"), "--custom-server", "Beta Custom", "127.0.0.2",
                                         "4554", path("beta.json")});
        WebServiceFixture::SetUp();
        ASSERT_TRUE(live_->ok());
        StoredSettings::setString(settings::kWebServiceBaseURL, live_->baseUrl());
        StoredSettings::setString(settings::kWebServiceAuthority, live_->authorityFile());
        makeClient();
        client->setCustomServerSource([this] { return server_; });
    }
    void TearDown() override {
        WebServiceFixture::TearDown();
        live_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    // Written whole and renamed into place, as the game server does.
    void writeRooms(const std::string& name, const std::string& json) const {
        std::ofstream(path(name) + ".part") << json;
        fs::rename(path(name) + ".part", path(name));
    }
    bool rooms() {
        const size_t before = delegate.calls.size();
        client->updateCustomRoomList();
        return waitFor([&] { return delegate.calls.size() > before; });
    }

    fs::path folder_;
    std::unique_ptr<WebCounterpart> live_;
    std::string server_;
};

TEST_F(WebCustomServersTest, TheServersListedAreTheOnesGiven) {
    writeRooms("alpha.json", R"([{"key":"a1","name":"One","private":false,"players":3,"maxPlayers":8},
                                 {"key":"a2","name":"Two","private":true,"players":2,"maxPlayers":4}])");
    client->updateCustomServerList();
    ASSERT_TRUE(waitFor([&] { return !delegate.calls.empty(); }));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"servers true 200"});
    EXPECT_EQ(client->getCustomServerList(),
              (std::vector<CustomServerListObject>{{"127.0.0.1", "Alpha Custom", 5, 24},
                                                   {"127.0.0.2", "Beta Custom", 0, 24}}));
}

TEST_F(WebCustomServersTest, TheRoomsOfTheNamedServerComeFromItsFileAtEachRequest) {
    writeRooms("alpha.json", R"([
        {"key":"a1","name":"Open %s","private":false,"players":3,"maxPlayers":8,"inGame":false,
         "gameTime":300,"map":2,"gameType":0,"host":"7","password":"S3CRET-room"},
        {"key":"a2","name":"Locked","private":true,"players":2,"maxPlayers":4,"inGame":true,
         "gameTime":125,"map":0,"gameType":1,"host":"9","password":"S3CRET-lock"},
        "not a room"])");
    writeRooms("beta.json", R"([{"key":"b1","name":"Beta Room","players":1,"maxPlayers":2}])");

    server_ = "127.0.0.1";
    ASSERT_TRUE(rooms());
    EXPECT_EQ(client->getCustomRoomList(),
              (std::vector<CustomRoomListObject>{{"Open %s", "a1", 3, 8, false, 0},
                                                 {"Locked", "a2", 2, 4, true, 125}}));
    const std::vector<WebCounterpart::Request> sent = live_->requests();
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent.back().body.find(R"("server":"127.0.0.1")"), std::string::npos);

    server_ = "127.0.0.2";
    ASSERT_TRUE(rooms());
    EXPECT_EQ(client->getCustomRoomList(),
              (std::vector<CustomRoomListObject>{{"Beta Room", "b1", 1, 2, false, 0}}));

    // The file changes: the next request sees it.
    writeRooms("beta.json", "[]");
    ASSERT_TRUE(rooms());
    EXPECT_TRUE(client->getCustomRoomList().empty());

    // A server not listed, or none named, has no rooms; a broken file holds none.
    for (const char* other : {"10.9.9.9", ""}) {
        server_ = other;
        ASSERT_TRUE(rooms());
        EXPECT_TRUE(client->getCustomRoomList().empty()) << other;
    }
    writeRooms("alpha.json", "{not json");
    server_ = "127.0.0.1";
    ASSERT_TRUE(rooms());
    EXPECT_TRUE(client->getCustomRoomList().empty());
}

}  // namespace
}  // namespace webtest
