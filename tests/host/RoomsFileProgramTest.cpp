// kv2server as a program with its room list file: the file is there from the
// start, lists a room as soon as a player makes it (without its password),
// and empties when the room closes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "RoomClient.h"
#include "ServerProgram.h"
#include "network/NetworkSettings.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RoomsFileProgram, TheServerKeepsItsRoomListInTheFile) {
    char folder[] = "/tmp/kv2-rooms-program-XXXXXX";
    ASSERT_TRUE(::mkdtemp(folder));
    const std::string path = std::string(folder) + "/rooms.json";
    {
        hosttest::ServerProgram server({"--rooms-file", path});
        ASSERT_GT(server.port(), 0);
        roomtest::RoomClient player;
        ASSERT_TRUE(
            player.start(static_cast<uint16_t>(server.port()), NetworkSettings::kDefaultServerPassword));
        // The file is read as it changes; each wait ends when it shows what is awaited.
        const auto awaitFile = [&](const std::function<bool(const std::string&)>& shows) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
            while (std::chrono::steady_clock::now() < end) {
                player.poll();
                player.peer->waitForTraffic(20);
                if (shows(readAll(path))) return true;
            }
            return false;
        };
        EXPECT_TRUE(awaitFile([](const std::string& text) { return text == "[]\n"; }));
        ASSERT_TRUE(awaitFile([&](const std::string&) { return player.id > 0; }));
        player.setupName("PROGRAMMER");
        player.create("PROGRAM ROOM", "zz9plural");
        ASSERT_TRUE(awaitFile(
            [](const std::string& text) { return text.find("PROGRAM ROOM") != std::string::npos; }));
        const std::string text = readAll(path);
        EXPECT_NE(text.find("\"private\":true,\"players\":1,\"maxPlayers\":8"), std::string::npos) << text;
        EXPECT_EQ(text.find("zz9plural"), std::string::npos);
        EXPECT_EQ(text.find(player.roomKey()), 9u) << text;
        player.stop();
        EXPECT_TRUE(awaitFile([](const std::string& text) { return text == "[]\n"; }));
    }
    std::remove(path.c_str());
    ::rmdir(folder);
}

}  // namespace
