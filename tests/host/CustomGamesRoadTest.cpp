// A headless desktop host takes the custom-games way: from the title screen
// through the main menu and the game-type menu's CUSTOM to the custom server
// list, picks the server the web-service counterpart lists, opens its room
// list (read from the rooms file that server keeps), and HOST with a room
// name leads into the lobby.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "HostProcess.h"
#include "WebCounterpart.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Clock;

class CustomGamesRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv2-customroad-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!::testing::Test::HasFailure()) fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_F(CustomGamesRoadTest, CustomThenAServerThenHostLeadsIntoTheLobby) {
    const fs::path rooms = folder_ / "rooms.json";
    std::ofstream(rooms) << R"([{"key":"r1","name":"Open Room","private":false,"players":1,"maxPlayers":8,)"
                         << R"("inGame":false,"gameTime":300,"map":0,"gameType":0,"host":"3"}])";
    testsupport::WebCounterpart web(
        "", {"--custom-server", "Alpha Custom", "127.0.0.1", "4554", rooms.string(), "--custom-server",
             "Beta Custom", "127.0.0.2", "4554", (folder_ / "none.json").string()});
    ASSERT_TRUE(web.ok());

    const fs::path home = folder_ / "host";
    fs::create_directories(home / "data");
    // The terms were agreed to and the promotions shown out on earlier runs.
    std::ofstream(home / "data" / "settings.json")
        << R"({"format":1,"values":{"PlayerName":{"string":"ALPHA"},"TOSAccepted":{"bool":true},)"
        << R"("AdCount2":{"int":11},"AdCount3":{"int":11},"AdCount4":{"int":11}}})";
    // The times only grow: the script runs in time order, its clock standing still while it waits.
    const std::string script =
        "0 wait screen title\n"
        "0 press TOUCH    START\n"
        "0 wait screen main-menu\n"
        "0 press MULTIPLAYER\n"
        "0 wait screen game-type-menu\n"
        "0 press CUSTOM\n"
        "0 wait screen custom-servers\n"
        "0 wait label Alpha Custom\n"
        "0.5 press Alpha Custom\n"
        "1 press JOIN\n"
        "1 wait screen custom-rooms\n"
        "1 wait label Open Room\n"
        "1.5 press HOST\n"
        "2 type My Room\n"
        "2.5 press CREATE\n"
        "2.5 wait screen lobby\n"
        "3.5 end\n";
    hosttest::HostProcess host;
    ASSERT_TRUE(host.play(home, script,
                          {"--headless", "--size", "480x320", "--web-service", web.baseUrl() + "/",
                           "--web-authority", web.authorityFile(), "--seconds", "60", "--real-time"}));
    host.finish(Clock::now() + std::chrono::seconds(120));
    EXPECT_EQ(host.code, 0) << host.errors;
    for (const char* screen : {"custom-servers", "custom-rooms", "lobby"})
        EXPECT_TRUE(host.says(std::string("screen entered: ") + screen)) << screen << "\n" << host.errors;

    // The room list was asked for the chosen server's rooms.
    bool asked = false;
    for (const auto& request : web.requests())
        if (request.target.find("custom/rooms/config") != std::string::npos)
            asked = asked || request.body.find(R"("server":"127.0.0.1")") != std::string::npos;
    EXPECT_TRUE(asked);
}

}  // namespace
