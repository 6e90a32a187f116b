// Three desktop hosts take the custom-games way to one private room: the game
// server program keeps its rooms in a file that the web-service counterpart
// lists; the first host goes CUSTOM, picks the server and HOSTs a room with
// a password, the others find it in the room list and join it with the
// password, the host changes the match time in the room settings, all see
// it, the host boots the third (who lands on the custom server list), the
// two left get ready and the server starts their match.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "HostProcess.h"
#include "ServerProgram.h"
#include "WebCounterpart.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Clock;

// The way to the server's room list, the same for both players.
constexpr const char* kToTheRooms =
    "0 wait screen title\n"
    "0 press TOUCH    START\n"
    "0 wait screen main-menu\n"
    "0 press MULTIPLAYER\n"
    "0 wait screen game-type-menu\n"
    "0 press CUSTOM\n"
    "0 wait screen custom-servers\n"
    "0 wait label Room Server\n"
    "0.5 press Room Server\n"
    "1 press JOIN\n"
    "1 wait screen custom-rooms\n";

// HOST with a name, the lock (the prompt's button right of the name box) and
// the password box under the name, both tapped where the prompt puts them.
const std::string kHostScript = std::string(kToTheRooms) +
                                "1.5 press HOST\n"
                                "2 type Fox Den\n"
                                "2.2 mouse down 400 135\n"
                                "2.3 mouse up 400 135\n"
                                "2.5 mouse down 240 185\n"
                                "2.6 mouse up 240 185\n"
                                "2.8 type FOXES9\n"
                                "3 press CREATE\n"
                                "3 wait screen lobby\n"
                                "3 wait label BRAVO\n"
                                "3 wait label CHARLIE\n"
                                // CUSTOMIZE (under the room summary), one step up of the time, DONE.
                                "4 mouse down 390 225\n"
                                "4.1 mouse up 390 225\n"
                                "4.5 mouse down 450 225\n"
                                "4.6 mouse up 450 225\n"
                                "5 press DONE\n"
                                "5 wait label GAME TIME: 05:30\n"
                                // The third, who came last, has the top row; its cog sits at the row's left.
                                "5.5 mouse down 150 95\n"
                                "5.6 mouse up 150 95\n"
                                "6 mouse down 20 97\n"
                                "6.1 mouse up 20 97\n"
                                "6.5 press BOOT\n"
                                "8 press READY\n"
                                "28 end\n";

// The guest sets out once the room is in the server's list.
const std::string kGuestScript = std::string(kToTheRooms) +
                                 "1 wait label Fox Den\n"
                                 "1.5 press Fox Den\n"
                                 "2 press JOIN\n"
                                 "2.5 type FOXES9\n"
                                 "3 press JOIN\n"
                                 "3 wait screen lobby\n"
                                 "3 wait label ALPHA\n"
                                 "3 wait label GAME TIME: 05:30\n"
                                 "4 press READY\n"
                                 "24 end\n";

// The third joins the same way and is booted: the server's words, then the server list.
const std::string kThirdScript = std::string(kToTheRooms) +
                                 "1 wait label Fox Den\n"
                                 "1.5 press Fox Den\n"
                                 "2 press JOIN\n"
                                 "2.5 type FOXES9\n"
                                 "3 press JOIN\n"
                                 "3 wait screen lobby\n"
                                 "3 wait label Booted\n"
                                 "3.5 press OK\n"
                                 "3.5 wait screen custom-servers\n"
                                 // Until the server list has come in after its slide.
                                 "3.5 wait label Room Server\n"
                                 "5 end\n";

class CustomRoomRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = hosttest::scratchFolder("/tmp/kv2-roomroad-XXXXXX");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        if (!::testing::Test::HasFailure()) fs::remove_all(folder_, ignored);
    }
    fs::path home(const std::string& name) {
        const fs::path home = folder_ / name;
        fs::create_directories(home / "data");
        std::ofstream(home / "data" / "settings.json")
            << R"({"format":1,"values":{"PlayerName":{"string":")" << name
            << R"("},"TOSAccepted":{"bool":true},"AdCount2":{"int":11},"AdCount3":{"int":11},)"
            << R"("AdCount4":{"int":11}}})";
        return home;
    }
    fs::path folder_;
};

TEST_F(CustomRoomRoadTest, AHostMakesAPrivateRoomOthersJoinWithThePasswordAndTheServerStartsTheirMatch) {
    const fs::path rooms = folder_ / "rooms.json";
    hosttest::ServerProgram server({"--rooms-file", rooms.string()});
    ASSERT_GT(server.port(), 0);
    testsupport::WebCounterpart web(
        "", {"--custom-server", "Room Server", "127.0.0.1", std::to_string(server.port()), rooms.string()});
    ASSERT_TRUE(web.ok());
    const std::vector<std::string> options{"--headless",
                                           "--size",
                                           "480x320",
                                           "--web-service",
                                           web.baseUrl() + "/",
                                           "--web-authority",
                                           web.authorityFile(),
                                           "--game-server",
                                           "127.0.0.1:" + std::to_string(server.port()),
                                           "--seconds",
                                           "120",
                                           "--real-time",
                                           "--peer-log"};
    hosttest::HostProcess host, guest, third;
    ASSERT_TRUE(host.play(home("ALPHA"), kHostScript, options));
    const auto deadline = Clock::now() + std::chrono::seconds(150);
    // Each sets out once the room's list shows who came before him, so that the ids go in order.
    const auto awaitList = [&](const std::string& shows) {
        while (Clock::now() < deadline) {
            if (hosttest::readFile(rooms).find(shows) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };
    ASSERT_TRUE(awaitList("\"name\":\"Fox Den\",\"private\":true,\"players\":1"))
        << hosttest::readFile(rooms) << host.errors;
    ASSERT_TRUE(guest.play(home("BRAVO"), kGuestScript, options));
    ASSERT_TRUE(awaitList("\"players\":2")) << hosttest::readFile(rooms) << guest.errors;
    ASSERT_TRUE(third.play(home("CHARLIE"), kThirdScript, options));
    for (hosttest::HostProcess* h : {&host, &guest, &third}) {
        h->finish(deadline);
        EXPECT_EQ(h->code, 0) << h->errors;
        EXPECT_TRUE(h->says("screen entered: lobby")) << h->errors;
        // Each met another in the room (the line comes once, with the first other player).
        EXPECT_NE(h->output.find("kv2host: lobby players"), std::string::npos) << h->output;
    }
    // The two left played; the booted one was back on the server list, not in the match.
    for (hosttest::HostProcess* h : {&host, &guest})
        EXPECT_NE(h->output.find("kv2host: match map"), std::string::npos) << h->output << h->errors;
    EXPECT_EQ(third.output.find("kv2host: match map"), std::string::npos) << third.output << third.errors;
    const std::string& seen = third.errors;
    EXPECT_NE(seen.find("screen entered: custom-servers", seen.find("screen entered: lobby")),
              std::string::npos)
        << seen;
    // The server kept the room as private while both were in it; the file never held the password.
    const std::string list = hosttest::readFile(rooms);
    EXPECT_EQ(list.find("FOXES9"), std::string::npos) << list;
}

}  // namespace
