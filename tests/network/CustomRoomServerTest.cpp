// The custom game server's rooms over real UDP on loopback, with players
// reduced to their wire: making a room and joining it by key and password,
// the refusals (wrong password, full, no such room, banned), settings from
// the host alone, boots and bans, a host who leaves, and the room list file
// the web service reads (never with a password in it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "HostedServer.h"
#include "RoomClient.h"
#include "RoomsFile.h"
#include "network/protocol/RoomMessages.h"

namespace {

using roomtest::Bytes;
using roomtest::RoomClient;
constexpr const char* kPassword = "rooms-test";

class CustomRoomServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.setCustomRooms(true, 7);
        ASSERT_TRUE(server.start(0, kPassword));
        for (RoomClient* c : {&a, &b, &c}) ASSERT_TRUE(c->start(server.getPort(), kPassword));
        ASSERT_TRUE(pumpUntil([&] { return a.id > 0 && b.id > 0 && c.id > 0; }));
    }
    void TearDown() override {
        for (RoomClient* c : {&a, &b, &c}) c->stop();
        server.stop();
    }
    bool pumpUntil(const std::function<bool()>& done, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            server.update(1);
            for (RoomClient* c : {&a, &b, &c}) c->poll();
        }
        return true;
    }
    // A settles: the server and the players exchange what is under way.
    void settle() {
        for (int i = 0; i < 30; ++i) {
            server.update(1);
            for (RoomClient* c : {&a, &b, &c}) c->poll();
        }
    }
    std::string makeRoom(const std::string& password = "pa55") {
        a.create("FOXES", password, "fox@example.com");
        EXPECT_TRUE(pumpUntil([&] { return !a.roomKey().empty(); }));
        return a.roomKey();
    }
    void joinRoom(RoomClient& who, const std::string& key, const std::string& password = "pa55") {
        const size_t hosts = who.ofKind(protocol::MID_CUSTOM_HOST, -1).size(),
                     partings = who.partings().size();
        who.join(key, password);
        EXPECT_TRUE(pumpUntil([&] {
            return who.ofKind(protocol::MID_CUSTOM_HOST, -1).size() > hosts ||
                   who.partings().size() > partings;
        }));
    }

    HostedServer server;
    RoomClient a, b, c;
};

TEST_F(CustomRoomServerTest, APlayerMakesARoomAndOthersJoinItWithItsPassword) {
    // Everybody is asked for his room request and meets nobody before he is in a room.
    for (RoomClient* c : {&a, &b, &c}) {
        EXPECT_EQ(c->ofKind(protocol::MID_CUSTOM_STATUS_REQUEST, -1).size(), 1u);
        EXPECT_TRUE(c->peers().empty());
    }
    const std::string key = makeRoom();
    EXPECT_EQ(key.size(), 8u);
    EXPECT_EQ(a.roomHost(), a.id);
    const auto settings = a.ofKind(protocol::MID_CUSTOM_ROOM_SETUP, -1);
    ASSERT_EQ(settings.size(), 1u);
    // [50][map 0][8 players][private][u16 300 s][u16 0 left][type 0]
    EXPECT_EQ(settings[0], (Bytes{50, 0, 8, 1, 0x2c, 0x01, 0, 0, 0}));

    joinRoom(b, key);
    ASSERT_TRUE(b.partings().empty());
    EXPECT_EQ(b.roomKey(), key);
    EXPECT_EQ(b.roomHost(), a.id) << "a joiner hears who hosts";
    ASSERT_TRUE(pumpUntil([&] { return a.peers() == std::vector<int>{b.id}; }));
    EXPECT_EQ(b.peers(), std::vector<int>{a.id});

    // Messages stay in the room: c, outside it, hears nothing and is heard by nobody.
    a.chat("in the room");
    c.chat("from outside");
    settle();
    EXPECT_EQ(b.ofKind(protocol::MID_CHAT, a.id).size(), 1u);
    EXPECT_TRUE(c.ofKind(protocol::MID_CHAT).empty());
    EXPECT_TRUE(a.ofKind(protocol::MID_CHAT, c.id).empty());
    EXPECT_TRUE(c.peers().empty());
}

TEST_F(CustomRoomServerTest, RefusalsReachThePlayerAsTheServersPartingWords) {
    const std::string key = makeRoom();
    struct Case {
        const char* what;
        std::function<void()> before;
        std::string key, password;
        const char* title;
    };
    const Case cases[] = {
        {"wrong password", [] {}, key, "pa56", "Wrong Password"},
        {"empty password", [] {}, key, "", "Wrong Password"},
        {"no such room", [] {}, "00000000", "pa55", "Room Not Found"},
        {"full room",
         [&] {
             a.setup(0, 2, 300, true, "pa55");
             joinRoom(b, key);
         },
         key, "pa55", "Room Full"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        t.before();
        const size_t before = c.partings().size();
        c.join(t.key, t.password);
        ASSERT_TRUE(pumpUntil([&] { return c.partings().size() > before; }));
        EXPECT_EQ(c.partings().back(), t.title);
        EXPECT_EQ(server.getRooms()->roomOf(c.id), "");
        EXPECT_TRUE(c.peers().empty());
    }
    // A public room takes anyone, whatever password he brings.
    a.setup(0, 3, 300, false, "");
    settle();
    joinRoom(c, key, "anything");
    EXPECT_EQ(server.getRooms()->roomOf(c.id), key);
}

TEST_F(CustomRoomServerTest, OnlyTheHostChangesTheSettingsAndOnlyWithinTheirRanges) {
    const std::string key = makeRoom();
    joinRoom(b, key);
    const auto last = [](RoomClient& who) { return who.ofKind(protocol::MID_CUSTOM_ROOM_SETUP, -1).back(); };
    a.setup(5, 4, 600, false, "");
    ASSERT_TRUE(pumpUntil([&] { return last(b)[1] == 5; }));
    EXPECT_EQ(last(b), (Bytes{50, 5, 4, 0, 0x58, 0x02, 0, 0, 0}));
    EXPECT_EQ(last(a), last(b));
    // From a guest, or out of range, nothing changes.
    b.setup(9, 6, 900, false, "");
    a.setup(16, 4, 600, false, "");
    a.setup(5, 9, 600, false, "");
    a.setup(5, 4, 120, false, "");
    settle();
    EXPECT_EQ(last(b)[1], 5);
    EXPECT_EQ(server.getRooms()->list(0).front().maxPlayers, 4);
}

TEST_F(CustomRoomServerTest, TheHostBootsAndBansAndABannedPlayerStaysOut) {
    const std::string key = makeRoom();
    joinRoom(b, key);
    joinRoom(c, key);
    ASSERT_TRUE(pumpUntil([&] { return a.peers().size() == 2; }));
    // A guest may not remove anyone, nor the host himself.
    b.kick(c.id, 1);
    a.kick(a.id, 1);
    settle();
    EXPECT_EQ(a.peers().size(), 2u);

    a.kick(b.id, 1);
    ASSERT_TRUE(pumpUntil([&] { return !b.partings().empty(); }));
    EXPECT_EQ(b.partings().back(), "Booted");
    ASSERT_TRUE(pumpUntil([&] { return a.peers() == std::vector<int>{c.id} && b.peers().empty(); }));
    // A booted player may come back.
    joinRoom(b, key);
    EXPECT_EQ(server.getRooms()->roomOf(b.id), key);

    a.kick(c.id, 2);
    ASSERT_TRUE(pumpUntil([&] { return !c.partings().empty(); }));
    EXPECT_EQ(c.partings().back(), "Banned");
    c.join(key, "pa55");
    ASSERT_TRUE(pumpUntil([&] { return c.partings().size() == 2; }));
    EXPECT_EQ(c.partings().back(), "Banned");
    EXPECT_EQ(server.getRooms()->roomOf(c.id), "");
    // Nor on a new connection, which comes from another port of his machine.
    c.stop();
    c = RoomClient();
    ASSERT_TRUE(c.start(server.getPort(), kPassword));
    ASSERT_TRUE(pumpUntil([&] { return c.id > 0; }));
    joinRoom(c, key);
    ASSERT_EQ(c.partings().size(), 1u);
    EXPECT_EQ(c.partings().back(), "Banned");
    EXPECT_EQ(server.getRooms()->roomOf(c.id), "");
}

TEST_F(CustomRoomServerTest, AHostWhoLeavesHandsTheRoomToTheNextAndTheLastClosesIt) {
    const std::string key = makeRoom();
    joinRoom(b, key);
    joinRoom(c, key);
    a.stop();
    ASSERT_TRUE(pumpUntil([&] { return b.roomHost() == b.id && c.roomHost() == b.id; }));
    EXPECT_EQ(b.roomKey(), key);
    EXPECT_EQ(server.getRooms()->hostOf(key), std::to_string(b.id));
    // The new host's settings count, the old guest's do not.
    b.setup(2, 5, 420, true, "new");
    ASSERT_TRUE(pumpUntil([&] { return c.ofKind(protocol::MID_CUSTOM_ROOM_SETUP, -1).back()[1] == 2; }));
    b.stop();
    c.stop();
    ASSERT_TRUE(pumpUntil([&] { return server.getRooms()->getRoomCount() == 0; }, 8000));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(CustomRoomServerTest, TheRoomsFileListsEveryRoomWithoutItsPassword) {
    char folder[] = "/tmp/kv2-rooms-XXXXXX";
    ASSERT_TRUE(::mkdtemp(folder));
    const std::string path = std::string(folder) + "/rooms.json";
    RoomsFile file(path);
    file.update(*server.getRooms(), 0);
    EXPECT_EQ(readFile(path), "[]\n");

    a.setupName("FOX \"ONE\"");
    const std::string key = makeRoom("hunter2");
    joinRoom(b, key, "hunter2");
    settle();
    file.update(*server.getRooms(), 100);
    const std::string text = readFile(path);
    EXPECT_EQ(
        text,
        "[{\"key\":\"" + key +
            "\",\"name\":\"FOXES\",\"private\":true,\"players\":2,\"maxPlayers\":8,\"inGame\":false,"
            "\"gameTime\":300,\"secondsLeft\":0,\"map\":0,\"gameType\":0,\"host\":\"FOX \\\"ONE\\\"\"}]\n");
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_EQ(text.find("fox@example.com"), std::string::npos);
    EXPECT_FALSE(std::ifstream(path + ".tmp")) << "the temporary file is renamed over the list";

    // Unchanged rooms are written again only after 5 s.
    const uint64_t writes = file.getWrites();
    file.update(*server.getRooms(), 200);
    EXPECT_EQ(file.getWrites(), writes);
    file.update(*server.getRooms(), 100 + RoomsFile::kRefreshMs);
    EXPECT_EQ(file.getWrites(), writes + 1);
    // A change is written at once.
    a.setup(3, 6, 360, false, "");
    settle();
    file.update(*server.getRooms(), 100 + RoomsFile::kRefreshMs + 1);
    EXPECT_EQ(file.getWrites(), writes + 2);
    EXPECT_NE(readFile(path).find("\"private\":false,\"players\":2,\"maxPlayers\":6"), std::string::npos);
    std::remove(path.c_str());
    ::rmdir(folder);
}

TEST(RoomMessages, RequestsReadWholeOrNotAtAll) {
    using namespace protocol;
    // [49][u16 3]["k01"][u16 4]["cHc="]: key k01, password "pw".
    const Bytes join{49, 3, 0, 'k', '0', '1', 4, 0, 'c', 'H', 'c', '='};
    ASSERT_TRUE(readRoomJoin(join));
    EXPECT_EQ(readRoomJoin(join)->roomKey, "k01");
    EXPECT_EQ(readRoomJoin(join)->password, "pw");
    const Bytes notBase64{49, 3, 0, 'k', '0', '1', 4, 0, 'c', 'H', '!', '='};
    EXPECT_FALSE(readRoomJoin(notBase64));
    EXPECT_FALSE(readRoomJoin(Bytes(join.begin(), join.end() - 1)));
    EXPECT_FALSE(readRoomCreate(join)) << "another kind";
    EXPECT_TRUE(readRoomKick(Bytes{51, 2, 9}));
    EXPECT_FALSE(readRoomKick(Bytes{51, 3, 9})) << "no such reason";
    EXPECT_FALSE(readRoomKick(Bytes{51, 1}));
    for (const char* text : {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg=="}) EXPECT_TRUE(decodeBase64(text)) << text;
    for (const char* text : {"Zg=", "Z===", "Zm9v!", "=Zm9"}) EXPECT_FALSE(decodeBase64(text)) << text;
    EXPECT_EQ(*decodeBase64("Zm9vYg=="), "foob");
    EXPECT_EQ(writeServerDisconnect("T", "text"), (Bytes{54, 1, 4, 'T', 't', 'e', 'x', 't'}));
}

}  // namespace

namespace {

// The rooms on a clock of the test's own: the countdown and start follow
// the members' readiness, a match in progress shows in the list and in the
// seconds left a newcomer hears, and the lobbies opened after the match
// hear the room again.
class CustomRoomsClockTest : public ::testing::Test {
  protected:
    struct Sent {
        int to;
        Bytes payload;
    };
    CustomRoomsClockTest()
        : rooms({[this](int to, const Bytes& payload) {
                     sent.push_back({to, payload});
                 },
                 [](int, int) {}, [](int, int) {}, nullptr},
                3) {
        for (int id : {1, 2, 3}) rooms.clientConnected(id, "10.0.0." + std::to_string(id));
    }
    // The kinds sent to one client since the last call.
    std::vector<int> kindsTo(int client) {
        std::vector<int> out;
        for (const Sent& s : sent)
            if (s.to == client) out.push_back(s.payload[0]);
        std::erase_if(sent, [client](const Sent& s) { return s.to == client; });
        return out;
    }
    std::vector<Sent> sent;
    CustomRooms rooms;
};

TEST_F(CustomRoomsClockTest, AMatchRunsInTheRoomAndItsLobbiesHearTheRoomAfterIt) {
    using protocol::MID_CUSTOM_HOST, protocol::MID_CUSTOM_ROOM_SETUP, protocol::MID_START_COUNTDOWN,
        protocol::MID_START_HOSTED_GAME;
    rooms.create(1, {"", "DEN", ""}, 0);
    const std::string key = rooms.roomOf(1);
    rooms.join(2, {key, ""}, 0);
    EXPECT_EQ(kindsTo(2), (std::vector<int>{MID_CUSTOM_HOST, MID_CUSTOM_ROOM_SETUP}));
    rooms.lobbyStatus(1, 'R', 100);
    rooms.lobbyStatus(2, 'R', 200);
    EXPECT_EQ(kindsTo(1), (std::vector<int>{MID_CUSTOM_HOST, MID_CUSTOM_ROOM_SETUP, MID_START_COUNTDOWN}));
    rooms.step(200 + LobbyRule::kCountdownMs);
    EXPECT_EQ(kindsTo(2), (std::vector<int>{MID_START_COUNTDOWN, MID_START_HOSTED_GAME}));
    EXPECT_EQ(kindsTo(1), (std::vector<int>{MID_START_HOSTED_GAME}));
    EXPECT_TRUE(rooms.list(10300).front().inGame);
    EXPECT_EQ(rooms.list(10300).front().secondsLeft, 300);

    // A newcomer 100 s into the 300 s match hears the seconds left.
    const uint32_t start = 200 + LobbyRule::kCountdownMs;
    rooms.join(3, {key, ""}, start + 100000);
    const Bytes& settings = sent.back().payload;
    ASSERT_EQ(settings[0], MID_CUSTOM_ROOM_SETUP);
    EXPECT_EQ(settings[6] | settings[7] << 8, 200);
    kindsTo(3);
    // The lobby after the match asks nothing: its first status brings the room again, once.
    rooms.lobbyStatus(1, 'N', start + 301000);
    EXPECT_EQ(kindsTo(1), (std::vector<int>{MID_CUSTOM_HOST, MID_CUSTOM_ROOM_SETUP}));
    rooms.lobbyStatus(1, 'N', start + 302000);
    EXPECT_TRUE(kindsTo(1).empty());
    rooms.step(start + 302000);
    EXPECT_FALSE(rooms.list(start + 302000).front().inGame);
}

// A match that ends before its clock (a player quits, the others are left
// without an opponent) leaves nobody in it: once every member's lobby is back
// the room is out of the match, and whoever came back first hears it too, so
// that no lobby waits for a match that no longer runs.
TEST_F(CustomRoomsClockTest, TheMatchIsOverOnceEveryMemberIsBackInTheLobby) {
    using protocol::MID_CUSTOM_HOST, protocol::MID_CUSTOM_ROOM_SETUP;
    const auto secondsLeftIn = [](const Bytes& settings) { return settings[6] | settings[7] << 8; };
    const auto lastSettingsTo = [this](int client) {
        Bytes last;
        for (const Sent& s : sent)
            if (s.to == client && s.payload[0] == MID_CUSTOM_ROOM_SETUP) last = s.payload;
        return last;
    };
    rooms.create(1, {"", "DEN", ""}, 0);
    const std::string key = rooms.roomOf(1);
    for (int id : {2, 3}) rooms.join(id, {key, ""}, 0);
    for (int id : {1, 2, 3}) rooms.lobbyStatus(id, 'R', 100);
    const uint32_t start = 100 + LobbyRule::kCountdownMs;
    rooms.step(start);
    ASSERT_TRUE(rooms.list(start).front().inGame);
    sent.clear();

    // 20 s in, the first is back: the match runs on for the other two.
    rooms.lobbyStatus(1, 'N', start + 20000);
    EXPECT_EQ(secondsLeftIn(lastSettingsTo(1)), 280);
    EXPECT_TRUE(rooms.list(start + 20000).front().inGame);
    // The second leaves the server from the match; the third is still in it.
    rooms.clientLeft(2, start + 21000);
    EXPECT_TRUE(rooms.list(start + 21000).front().inGame);
    sent.clear();
    // The last one back ends it: he hears the room out of the match, and so does the first.
    rooms.lobbyStatus(3, 'N', start + 22000);
    EXPECT_EQ(kindsTo(3), (std::vector<int>{MID_CUSTOM_HOST, MID_CUSTOM_ROOM_SETUP}));
    EXPECT_EQ(secondsLeftIn(lastSettingsTo(1)), 0);
    EXPECT_EQ(kindsTo(1), (std::vector<int>{MID_CUSTOM_ROOM_SETUP}));
    EXPECT_FALSE(rooms.list(start + 22000).front().inGame);
    EXPECT_EQ(rooms.list(start + 22000).front().secondsLeft, 0);

    // The next match starts over, and a member who leaves it last ends it for those back.
    for (int id : {1, 3}) rooms.lobbyStatus(id, 'R', start + 30000);
    const uint32_t second = start + 30000 + LobbyRule::kCountdownMs;
    rooms.step(second);
    ASSERT_TRUE(rooms.list(second).front().inGame);
    rooms.lobbyStatus(1, 'N', second + 5000);
    EXPECT_TRUE(rooms.list(second + 5000).front().inGame);
    sent.clear();
    rooms.clientLeft(3, second + 6000);
    EXPECT_FALSE(rooms.list(second + 6000).front().inGame);
    EXPECT_EQ(secondsLeftIn(lastSettingsTo(1)), 0);
}

TEST_F(CustomRoomsClockTest, ABanHoldsByAddressAndByTheAccountsEmail) {
    rooms.create(1, {"host@example.com", "DEN", "pw"}, 0);
    const std::string key = rooms.roomOf(1);
    rooms.setEmail(2, "guest@example.com");
    rooms.join(2, {key, "pw"}, 0);
    rooms.kick(1, {protocol::KickReason::Ban, 2}, 0);
    EXPECT_EQ(rooms.roomOf(2), "");
    // He comes back on another connection from the same address, or signed in elsewhere.
    rooms.clientLeft(2, 0);
    rooms.clientConnected(2, "10.0.0.2");
    rooms.join(2, {key, "pw"}, 0);
    EXPECT_EQ(rooms.roomOf(2), "");
    rooms.clientConnected(3, "10.0.0.9");
    rooms.setEmail(3, "guest@example.com");
    rooms.join(3, {key, "pw"}, 0);
    EXPECT_EQ(rooms.roomOf(3), "");
    rooms.setEmail(3, "other@example.com");
    rooms.join(3, {key, "pw"}, 0);
    EXPECT_EQ(rooms.roomOf(3), key);
}

}  // namespace
