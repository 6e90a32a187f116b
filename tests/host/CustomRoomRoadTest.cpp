// Three desktop hosts take the custom-games way to one private room: the game
// server program keeps its rooms in a file that the web-service counterpart
// lists; the first host goes CUSTOM, picks the server and HOSTs a room with
// a password, the others find it in the room list and join it with the
// password, the host changes the match time in the room settings, all see
// it, the host boots the third (who lands on the custom server list), he
// comes back and is banned, his next try is refused, and the two left get
// ready and the server starts their match.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "HostProcess.h"
#include "RoadScripts.h"
#include "ServerProgram.h"
#include "WebCounterpart.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Clock;
using hosttest::hostPrivateRoom;
using hosttest::Script;
using hosttest::serversRooms;
using hosttest::toTheRooms;

// The way to the server's room list, the same for every player.
Script toTheServersRooms() {
    return Script()
        .then(0, "wait screen title")
        .then(0, "press TOUCH    START")
        .then(0, "wait screen main-menu")
        .then(0, "press MULTIPLAYER")
        .then(0, "wait screen game-type-menu")
        .then(toTheRooms("Room Server"));
}

// HOST with a name, a lock and a password; once the others are in, one step
// up of the time in the room settings, then a BOOT of the third from the cog
// on his row and, once he is back, a BAN.
const std::string kHostScript = toTheServersRooms()
                                    .then(hostPrivateRoom("Fox Den", "FOXES9"))
                                    .then("wait label BRAVO")
                                    .then("wait label CHARLIE")
                                    .then(1, "press customize")
                                    .then(0.5, "press time-up")
                                    .then(0.4, "press DONE")
                                    .then("wait label GAME TIME: 05:30")
                                    .then(0.5, "press CHARLIE")
                                    .then(0.5, "press player-options")
                                    .then(0.5, "press BOOT")
                                    // His row is gone at once; this waits for his return.
                                    .then(3, "wait label CHARLIE")
                                    .then(1, "press CHARLIE")
                                    .then(0.5, "press player-options")
                                    .then(0.5, "press BAN")
                                    .then(1.5, "press READY")
                                    .then(20, "end")
                                    .text();

// From the room list: the room joined with its password, into its lobby.
Script joinWithThePassword() {
    return Script()
        .then("wait label Fox Den")
        .then(0.5, "press Fox Den")
        .then(0.5, "press JOIN")
        .then(0.5, "type FOXES9")
        .then(0.5, "press JOIN")
        .then("wait screen lobby");
}

Script toTheRoomWithThePassword() { return toTheServersRooms().then(joinWithThePassword()); }

// The server's parting alert, OK, and the custom server list.
Script sentBackWith(const std::string& words) {
    return Script()
        .then("wait label " + words)
        .then(0.5, "press OK")
        .then("wait screen custom-servers");
}

// The guest sets out once the room is in the server's list.
const std::string kGuestScript = toTheRoomWithThePassword()
                                     .then("wait label ALPHA")
                                     .then("wait label GAME TIME: 05:30")
                                     .then(1, "press READY")
                                     .then(20, "end")
                                     .text();

// The third joins the same way and is booted, joins again and is banned, and
// his third try is refused; each time the server's words, then the server list.
const std::string kThirdScript = toTheRoomWithThePassword()
                                     .then(sentBackWith("Booted"))
                                     .then(serversRooms("Room Server").then(joinWithThePassword()))
                                     .then(sentBackWith("Banned"))
                                     .then(serversRooms("Room Server").then(joinWithThePassword()))
                                     .then(sentBackWith("Banned"))
                                     .then("wait label Room Server")
                                     .then(1.5, "end")
                                     .text();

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
    fs::path home(const std::string& name) { return hosttest::playerHome(folder_ / name, name); }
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
    // Booted, banned, refused: three times from the room's lobby back to the server list.
    const std::string& seen = third.errors;
    size_t at = 0;
    for (int time = 0; time < 3; ++time) {
        at = seen.find("screen entered: lobby", at);
        ASSERT_NE(at, std::string::npos) << time << seen;
        at = seen.find("screen entered: custom-servers", at);
        ASSERT_NE(at, std::string::npos) << time << seen;
    }
    // The server kept the room as private while both were in it; the file never held the password.
    const std::string list = hosttest::readFile(rooms);
    EXPECT_EQ(list.find("FOXES9"), std::string::npos) << list;
}

}  // namespace
