// Two players, each on his own kv2host with his own data folder, signed in to
// the web-service counterpart with password accounts: Ann asks Bo for his
// friendship by e-mail on MY FRIENDS, Bo approves it on PENDING FRIENDS, Ann
// writes to him from her friend list, and Bo reads it in his inbox; and the
// whole road from befriending to a private room's match and back to the room.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HostProcess.h"
#include "RoadScripts.h"
#include "ServerProgram.h"
#include "WebCounterpart.h"

namespace {

using namespace hosttest;

constexpr Account kAnn{"ann", "ann@mail.test", "Pw-S3CRET-ann", "ANN"};
constexpr Account kBo{"bo", "bo@mail.test", "Pw-S3CRET-bo", "BO"};

class FriendsRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = scratchFolder("/tmp/kv2-friends-run-XXXXXX");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        for (HostProcess* host : {&first_, &second_})
            if (host->pid > 0) host->finish(Clock::now());
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(folder_, ignored);
    }
    // The counterpart with the players' accounts; `options` as its command line takes them.
    void startCounterpart(const std::vector<std::string>& options = {}) {
        counterpart_ = std::make_unique<testsupport::WebCounterpart>("", options);
        ASSERT_TRUE(counterpart_->ok());
        for (const Account& p : {kAnn, kBo})
            ASSERT_TRUE(counterpart_->addPasswordAccount(p.email, p.password));
    }
    // The title screen, the main menu and a sign-in, then the game-type menu's FRIENDS.
    static Script toTheHub(const Account& p) { return signIn(p).then(toTheFriends()); }
    // The same for an account signed in on an earlier run: it signs in quietly with the stored password.
    static Script backToTheHub(const Account& p) { return signedIn(p).then(toTheFriends()); }
    // Starts a run of a player on his own data folder, kept from run to run,
    // for at most `seconds` of frames; `extra` options follow the usual ones.
    void start(HostProcess& host, const Account& p, const std::string& step, const Script& script,
               const std::vector<std::string>& extra = {}, int seconds = 90) {
        const fs::path where = folder_ / (std::string(p.name) + "-" + step);
        fs::create_directories(where);
        const fs::path data = folder_ / p.name / "data";
        if (!fs::exists(data)) playerHome(folder_ / p.name, p.shownName);
        std::ofstream(where / "script.txt") << script.text();
        std::vector<std::string> args{"--headless",      "--real-time",
                                      "--size",          "480x320",
                                      "--seconds",       std::to_string(seconds),
                                      "--web-service",   counterpart_->baseUrl(),
                                      "--web-authority", counterpart_->authorityFile(),
                                      "--script",        (where / "script.txt").string(),
                                      "--frames-out",    (where / "frames").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(
            host.start(where, args,
                       {"KV2_DATA_DIR=" + data.string(), "HOME=" + folder_.string(), "KV2_LOG_LEVEL=info"}));
        seconds_[&host] = seconds;
    }
    // Waits for the run until the deadline: it ended well, at its script's end, and logged no secret.
    void finish(HostProcess& host, const Account& p, const std::string& step, Clock::time_point deadline) {
        host.finish(deadline);
        SCOPED_TRACE(std::string(p.name) + " " + step);
        ASSERT_EQ(host.code, 0) << host.errors;
        const size_t at = host.errors.find("headless, ");
        ASSERT_TRUE(at != std::string::npos &&
                    std::stoul(host.errors.substr(at + 10)) < seconds_[&host] * 60u)
            << "the run did not reach its end:\n"
            << host.errors;
        EXPECT_FALSE(host.says(p.password) || host.output.find(p.password) != std::string::npos)
            << "the password was logged";
    }
    // Ann signs in and asks Bo for his friendship by e-mail on MY FRIENDS.
    static Script annAsksBo() {
        return toTheHub(kAnn)
            .then("press APPROVED")
            .then("wait screen friends-list")
            .then("wait label LIST IS EMPTY...")
            .then("press ADD")
            .then("wait label ADD FRIEND")
            .then(std::string("type ") + kBo.email)
            .then("press FRIEND")
            .then("wait label Friend Request Sent")
            .then("press OK")
            .then(0.2, "end");
    }
    // Bo signs in and approves it on PENDING FRIENDS.
    static Script boApproves() {
        return toTheHub(kBo)
            .then("press PENDING")
            .then("wait screen friends-list")
            .then("wait label WANTS TO BE FRIENDS")
            .then("press WANTS TO BE FRIENDS")
            .then("wait label Friend Options")
            .then("press APPROVE")
            .then("wait label Friend Added")
            .then("press OK");
    }
    // Whether the run goes on (an ended one is left for finish() to collect).
    static bool running(const HostProcess& host) {
        siginfo_t info{};
        return host.pid > 0 &&
               waitid(P_PID, static_cast<id_t>(host.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    }
    // One run of a player, to the script's end.
    void run(const Account& p, const std::string& step, const Script& script) {
        start(first_, p, step, script);
        finish(first_, p, step, Clock::now() + std::chrono::seconds(120));
    }

    fs::path folder_;
    std::unique_ptr<testsupport::WebCounterpart> counterpart_;
    HostProcess first_, second_;
    std::map<const HostProcess*, int> seconds_;
};

TEST_F(FriendsRoadTest, AnnBefriendsBoByEmailAndWritesToHim) {
    startCounterpart();
    ASSERT_NO_FATAL_FAILURE(run(kAnn, "request", annAsksBo()));
    ASSERT_NO_FATAL_FAILURE(run(kBo, "approve", boApproves().then(0.2, "end")));
    const std::string since = friendSinceToday();
    // Ann's second run signs in quietly with her stored password.
    ASSERT_NO_FATAL_FAILURE(run(kAnn, "message",
                                backToTheHub(kAnn)
                                    .then("press APPROVED")
                                    .then("wait label " + since)
                                    .then("press " + since)
                                    .then("wait label Friend Options")
                                    .then("press MSG")
                                    .then("wait label ENTER MESSAGE")
                                    .then("press >>Enter Message Here...")
                                    .then("type Hello Bo")
                                    .then("press SEND")
                                    .then("wait label Message Sent")
                                    .then("press OK")
                                    .then(0.2, "end")));
    ASSERT_NO_FATAL_FAILURE(run(kBo, "read",
                                backToTheHub(kBo)
                                    .then("press MESSAGES")
                                    .then("wait screen messages")
                                    .then("wait label Hello Bo")
                                    .then("press Hello Bo")
                                    .then("wait label Message Options")
                                    .then("press CANCEL")
                                    .then(0.2, "end")));
}

// The whole road of two friends on two desktop hosts: they befriend each
// other by e-mail and write to each other; Ann goes CUSTOM, picks the
// server, hosts a private room and invites Bo from the room's options; Bo
// accepts in his inbox (the server is on the custom server list) and joins;
// they play the room's match (shortened by the hosts' --match-seconds) and
// come back to the room, where they chat; each finds the other among the
// recently played afterwards.
TEST_F(FriendsRoadTest, FriendsMeetInAPrivateRoomByInvitationPlayAndComeBackToIt) {
    const fs::path rooms = folder_ / "rooms.json";
    ServerProgram server({"--rooms-file", rooms.string()});
    ASSERT_GT(server.port(), 0);
    const std::string port = std::to_string(server.port());
    startCounterpart({"--custom-server", "Room Server", "127.0.0.1", port, rooms.string()});
    const std::string since = friendSinceToday();
    ASSERT_NO_FATAL_FAILURE(run(kAnn, "request", annAsksBo()));
    ASSERT_NO_FATAL_FAILURE(run(kBo, "approve",
                                boApproves()
                                    .then("press BACK")
                                    .then("wait screen friends")
                                    .then("press APPROVED")
                                    .then("wait label " + since)
                                    .then("press " + since)
                                    .then("wait label Friend Options")
                                    .then("press MSG")
                                    .then("press >>Enter Message Here...")
                                    .then("type Hello Ann")
                                    .then("press SEND")
                                    .then("wait label Message Sent")
                                    .then("press OK")
                                    .then(0.2, "end")));

    // Each says his line in the room once the test has seen both back from the match.
    const fs::path annSays = folder_ / "ann-says.txt", boSays = folder_ / "bo-says.txt";
    const auto backInTheRoom = [](const std::string& other, const fs::path& says, const std::string& hears) {
        return Script()
            .then("wait label FINAL GAME SCORES")
            .then("press DONE")
            .then("wait label GAME TIME: 05:00")
            .then("wait label " + other)
            .then("press chat")
            .then("type-file " + says.string())
            .then("key Return down")
            .then(0.05, "key Return up")
            .then("wait label " + hears)
            .then(2, "end");
    };
    const std::vector<std::string> room{"--game-server", "127.0.0.1:" + port, "--match-seconds", "20",
                                        "--peer-log"};
    start(first_, kAnn, "host",
          backToTheHub(kAnn)
              .then("press APPROVED")
              .then("wait label " + since)
              .then("press BACK")
              .then("wait screen friends")
              .then("press MESSAGES")
              .then("wait label Hello Ann")
              .then("press Hello Ann")
              .then("wait label Message Options")
              .then("press REPLY")
              .then("press >>Enter Message Here...")
              .then("type Hi Bo")
              .then("press SEND")
              .then("wait label Message Sent")
              .then("press OK")
              .then("press BACK")
              .then("wait screen friends")
              .then("press BACK")
              .then("wait screen game-type-menu")
              .then(toTheRooms("Room Server"))
              .then(hostPrivateRoom("Fox Den", "FOXES9"))
              .then("wait label GAME TIME: 05:00")
              // The room's options overlay: INVITE, the friend picker (Bo is its first row).
              .then("press options")
              .then("press invite")
              .then("wait label INVITE FRIEND")
              .then("press INVITE")
              .then("wait label Invite Sent")
              .then("press OK")
              .then("press DONE")
              .then("wait label BO")
              .then(0.5, "press READY")
              .then(backInTheRoom("BO", annSays, "BO: GG ANN")),
          room, 200);
    const auto deadline = Clock::now() + std::chrono::seconds(200);
    const auto awaitThat = [&](const std::function<bool()>& done) {
        while (Clock::now() < deadline && running(first_)) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return done();
    };
    // Bo sets out once the invitation is on the service.
    ASSERT_TRUE(awaitThat([&] {
        for (const auto& request : counterpart_->requests())
            if (request.target.find("/custom/invite") != std::string::npos) return true;
        return false;
    })) << hosttest::readFile(first_.folder / "stderr.txt");
    const std::string invitation = "Join my lobby: \"Fox Den\" on Room Server";
    start(second_, kBo, "join",
          backToTheHub(kBo)
              .then("press MESSAGES")
              .then("wait label Hi Bo")
              .then("wait label " + invitation)
              .then("press " + invitation)
              .then("wait label Invite Options")
              .then("press ACCEPT")
              .then("wait screen lobby")
              .then("wait label ANN")
              .then("wait label GAME TIME: 05:00")
              .then(0.5, "press READY")
              .then(backInTheRoom("ANN", boSays, "ANN: GG BO")),
          room, 200);
    // The room's match ran, and both are back in the room: the server says so
    // long before the room's own clock (05:00) could.
    const auto listed = [&](const std::string& text) {
        return readFile(rooms).find(text) != std::string::npos;
    };
    EXPECT_TRUE(awaitThat([&] { return listed("\"players\":2,\"maxPlayers\":8,\"inGame\":true"); }))
        << readFile(rooms);
    EXPECT_TRUE(awaitThat([&] { return listed("\"players\":2,\"maxPlayers\":8,\"inGame\":false"); }))
        << readFile(rooms);
    std::ofstream(annSays) << "GG BO\n";
    std::ofstream(boSays) << "GG ANN\n";
    ASSERT_NO_FATAL_FAILURE(finish(first_, kAnn, "host", deadline));
    ASSERT_NO_FATAL_FAILURE(finish(second_, kBo, "join", deadline));
    for (HostProcess* host : {&first_, &second_}) {
        EXPECT_NE(host->output.find("kv2host: match map"), std::string::npos) << host->output;
        EXPECT_NE(host->output.find("kv2host: results status completed"), std::string::npos) << host->output;
        // The room's lobby, then the match, then the room's lobby again.
        const size_t first = host->errors.find("screen entered: lobby");
        EXPECT_NE(host->errors.find("screen entered: lobby", first + 1), std::string::npos) << host->errors;
        EXPECT_FALSE(host->says("FOXES9")) << "the room password was logged";
    }
    EXPECT_EQ(readFile(rooms).find("FOXES9"), std::string::npos);

    // Each met the other in the match: PLAYER HISTORY lists him.
    start(first_, kAnn, "history",
          backToTheHub(kAnn).then("press HISTORY").then("wait label BO").then(0.2, "end"));
    start(second_, kBo, "history",
          backToTheHub(kBo).then("press HISTORY").then("wait label ANN").then(0.2, "end"));
    const auto later = Clock::now() + std::chrono::seconds(120);
    finish(first_, kAnn, "history", later);
    finish(second_, kBo, "history", later);
}

}  // namespace
