// Two games, each in a process of its own, play an online match through the
// hosted server on loopback UDP: a deathmatch ending on its clock, one ended
// when the only opponent leaves, and a capture-the-flag match ending on its
// clock. Each game reaches the results screen of its next lobby, and the
// award (or the quitter's penalty) is booked exactly once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "HostedServer.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Scene.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "lobby/LobbyLayer.h"
#include "modes/screens/PostGameScreen.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "network/NetworkSettings.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "shell/app/AppDelegate.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/WorldGlobals.h"
#include "world/match/MatchExits.h"
#include "world/match/StageLayer.h"

namespace {

using Report = std::map<std::string, std::string>;

enum class Plot { DeathmatchOnTheClock, LastOpponentLeaves, FlagsOnTheClock };

constexpr int kMatchSeconds = 3;
constexpr float kFrame = 1.0f / 60;
constexpr int kActionFrame = 60;
// Before the clock runs out each game waits until it has seen the other's scripted move.
constexpr int kHoldFrame = kMatchSeconds * 60 - 30;
constexpr auto kFramePause = std::chrono::milliseconds(2);
// Between a game and the test: the game is in its match; both may start; both may leave.
constexpr char kInMatch[] = "inMatch\n";
constexpr char kGo = 'g';
constexpr char kLeave = 'x';

// What one game does in its own process; written as "key=value" lines.
class Game {
  public:
    // Tells the test through toTest; the test answers through fromTest.
    Game(int role, uint16_t port, Plot plot, int toTest, int fromTest)
        : role_(role), port_(port), plot_(plot), toTest_(toTest), fromTest_(fromTest) {}

    Report play() {
        char pattern[] = "/tmp/kv2-loopback-XXXXXX";
        if (!::mkdtemp(pattern)) return fail("no storage folder");
        folder_ = pattern;
        eng::UserDefault::setStoragePath(folder_);
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({});
        eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
        settings->setStringForKey(NetworkSettings::kHostedServers, "127.0.0.1,LOCAL");
        settings->setIntegerForKey(NetworkSettings::kHostedServerPort, port_);
        settings->setIntegerForKey(NetworkSettings::kClientPort, 0);
        settings->setStringForKey(NetworkSettings::kStoredServerList, "");
        settings->setStringForKey(settings::kPlayerName, name());

        // The results screen names teams from the tables the launch fills.
        teamNames_ = eng::Array::create();
        for (const char* shown : {"", "BLUE", "YELLOW", "ORANGE"})
            teamNames_->addObject(eng::String::create(shown));
        teamNames = teamNames_.get();

        NetworkManager* network = NetworkManager::sharedNetworkManager();
        network->useRakNetQP();
        network->connectToServer(true);
        if (!pumpUntil([&] { return network->getPeerPlayers()->count() == 1; })) return fail("never joined");
        // Names and teams, as the lobby exchanges them.
        network->sendPlayerSetup(name(), 0, team(), 1, 0, "");
        if (!pumpUntil([&] { return peerNamed(); })) return fail("no setup from the other game");
        // Both set up before either match begins.
        for (int i = 0; i < 100; ++i) pump();

        clock_ = std::make_shared<eng::ManualClock>();
        eng::Director* director = eng::Director::sharedDirector();
        director->setClock(clock_);
        AppDelegate::installMatchExits();
        // Quitting leads to the main menu; the quitter opens his next lobby himself.
        MatchExits::shared().mainMenu = [] { return eng::Scene::create(); };
        gameType = kGameTypeOnlineMatch;
        mapType = kMapTypeTraining;
        playerTeam = team();
        multiplayerGameTime = kMatchSeconds;
        CTF_MODE = plot_ == Plot::FlagsOnTheClock;
        PAUSED = false;
        postGameStatus = kPostGameNone;
        eng::Scene* match = StageLayer::scene();
        if (!match) return fail("no match scene");
        director->runWithScene(match);
        // A game drops match messages until it is in its own match, and no countdown
        // lines the two up here: both wait at the start until the test has seen both in.
        (void)!::write(toTest_, kInMatch, sizeof(kInMatch) - 1);
        if (awaitTest(fromTest_) != kGo) return fail("not let into the match");

        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        int results = 0;
        centre->addObserver(this, notification::CompleteGame, [&](eng::Ref*) { ++results; });
        centre->addObserver(this, notification::EndedGame, [&](eng::Ref*) { ++results; });
        bool quit = false;
        LobbyLayer* lobby = nullptr;
        for (int frame = 0; frame < 60 * 60 && !lobby; ++frame) {
            if (frame == kActionFrame) quit = act();
            if (frame == kHoldFrame && !quit && !pumpUntil([&] { return sawOtherMove(); }))
                return fail("never saw the other game's move");
            step();
            if (quit && frame > kActionFrame + 30) break;
            lobby = runningLobby();
        }
        report_["results"] = std::to_string(results);
        if (quit) {
            // The next lobby after the quit.
            for (int i = 0; i < 30; ++i) step();
            director->replaceScene(LobbyLayer::scene());
            for (int i = 0; i < 3 && !lobby; ++i) {
                step();
                lobby = runningLobby();
            }
        }
        if (!lobby) return fail("no lobby after the match");
        describe(*lobby->getPostGameScreen());
        // A second lobby shows the result again but books nothing more.
        eng::RefPtr<LobbyLayer> again(LobbyLayer::create());
        report_["expAfterSecondLobby"] =
            std::to_string(LeaderBoardBridge::sharedLeaderBoardBridge()->calcPlayerExp());
        centre->removeAllObservers(this);
        return report_;
    }

    // The test's next word; the network is served meanwhile, so this game stays connected.
    static char awaitTest(int fd) {
        for (int i = 0; i < 60000; ++i) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 0) > 0) {
                char word = 0;
                return ::read(fd, &word, 1) == 1 ? word : 0;
            }
            NetworkManager::sharedNetworkManager()->updateNetworkObjects(kFrame);
            eng::AutoreleasePool::sharedPool()->clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 0;
    }

    void removeStorage() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::string name() const { return role_ == 0 ? "ALPHA" : "BRAVO"; }
    int team() const {
        if (plot_ != Plot::FlagsOnTheClock) return 0;
        return role_ == 0 ? 1 : 3;
    }
    bool peerNamed() {
        eng::Dictionary* peers = NetworkManager::sharedNetworkManager()->getPeerPlayers();
        if (peers->count() != 1) return false;
        auto* entry = dynamic_cast<eng::Array*>(peers->objectForKey(peers->textKeyAt(0)));
        auto* shown = entry ? entry->objectAt<eng::String>(1) : nullptr;
        return shown && !shown->getString().empty();
    }
    void pump() {
        NetworkManager::sharedNetworkManager()->updateNetworkObjects(kFrame);
        eng::AutoreleasePool::sharedPool()->clear();
        std::this_thread::sleep_for(kFramePause);
    }
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            if (done()) return true;
            pump();
        }
        return false;
    }
    void step() {
        eng::Director::sharedDirector()->stepFrame(kFrame);
        std::this_thread::sleep_for(kFramePause);
    }
    LobbyLayer* runningLobby() const {
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        if (!scene) return nullptr;
        for (size_t i = 0; i < scene->getChildrenCount(); ++i)
            if (auto* lobby = dynamic_cast<LobbyLayer*>(scene->getChildren()->objectAt<eng::Ref>(i)))
                return lobby;
        return nullptr;
    }
    bool sawOtherMove() const {
        ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
        switch (plot_) {
            case Plot::DeathmatchOnTheClock:
                return role_ != 0 ||
                       keeper->getKills(NetworkManager::sharedNetworkManager()->getLocalPeerID()) == 1;
            case Plot::LastOpponentLeaves:
                return NetworkManager::sharedNetworkManager()->getPeerPlayers()->count() == 0;
            case Plot::FlagsOnTheClock:
                return role_ != 1 || keeper->getFlags(otherId()) == 1;
        }
        return true;
    }
    std::string otherId() const {
        eng::Dictionary* peers = NetworkManager::sharedNetworkManager()->getPeerPlayers();
        return peers->count() ? peers->textKeyAt(0) : std::string();
    }
    // The scripted moment of the match; true when this game quits.
    bool act() {
        report_["localId"] = NetworkManager::sharedNetworkManager()->getLocalPeerID();
        switch (plot_) {
            case Plot::DeathmatchOnTheClock:
                // The second player falls to the first one's gun.
                if (role_ == 1 && hostSoldier) hostSoldier->addDamage(1000, otherId(), 7, false);
                return false;
            case Plot::LastOpponentLeaves:
                if (role_ != 1) return false;
                eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::QuitGame);
                return true;
            case Plot::FlagsOnTheClock:
                if (role_ == 0 && hostSoldier) {
                    eng::RefPtr<eng::Array> capture(eng::Array::create());
                    capture->addObject(eng::String::create(hostSoldier->getPeerID()));
                    capture->addObject(eng::Integer::create(team()));
                    eng::NotificationCenter::sharedNotificationCenter()->postNotification(
                        notification::LocalFlagCaptured, capture.get());
                }
                return false;
        }
        return false;
    }
    void describe(PostGameScreen& screen) {
        ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
        const std::string self = NetworkManager::sharedNetworkManager()->getLocalPeerID();
        report_["status"] = std::to_string(postGameStatus);
        report_["settled"] = keeper->isAwardSettled() ? "1" : "0";
        report_["winner"] = screen.getWinnerLine()->getString();
        report_["expLine"] = screen.getExperienceLine()->getString();
        report_["bpLine"] = screen.getBattlePointLine()->getString();
        report_["bonusLine"] = screen.getBonusLine()->isVisible() ? screen.getBonusLine()->getString() : "";
        report_["exp"] = std::to_string(LeaderBoardBridge::sharedLeaderBoardBridge()->calcPlayerExp());
        report_["quitCount"] = std::to_string(StoredSettings::getInt(settings::kQuitCount));
    }
    Report fail(const std::string& why) {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        report_["failure"] = why;
        return report_;
    }

    int role_;
    uint16_t port_;
    Plot plot_;
    std::string folder_;
    std::shared_ptr<eng::ManualClock> clock_;
    eng::RefPtr<eng::Array> teamNames_;
    int toTest_;
    int fromTest_;
    Report report_;
};

class LoopbackMatch : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.start(0, NetworkSettings::kDefaultServerPassword)); }
    void TearDown() override { server.stop(); }

    // Both games in their own processes; the server is served here until both are done.
    std::pair<Report, Report> play(Plot plot) {
        struct Child {
            pid_t pid = -1;
            int fd = -1;
            int release = -1;
            std::string out;
            bool inMatch = false;
            bool reported = false;
            bool done = false;
            int status = -1;
        } children[2];
        for (int role = 0; role < 2; ++role) {
            int fds[2];
            int hold[2];
            if (::pipe(fds) != 0) return {};
            if (::pipe(hold) != 0) return {};
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                ::close(hold[1]);
                // Only the test speaks to the first game.
                if (role == 1) {
                    ::close(children[0].fd);
                    ::close(children[0].release);
                }
                Game game(role, server.getPort(), plot, fds[1], hold[0]);
                const Report report = game.play();
                std::string text;
                for (const auto& [key, value] : report) text += key + "=" + value + "\n";
                (void)!::write(fds[1], text.data(), text.size());
                ::close(fds[1]);
                // Staying connected until both are done, so neither match loses its opponent early.
                Game::awaitTest(hold[0]);
                game.removeStorage();
                // Straight out: no test framework, no leak report, no static destructors of the copy.
                ::_exit(0);
            }
            ::close(fds[1]);
            ::close(hold[0]);
            ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
            children[role].pid = pid;
            children[role].fd = fds[0];
            children[role].release = hold[1];
            // Joined in order, so the first game gets peer id 1.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (server.getClientCount() < static_cast<size_t>(role + 1) &&
                   std::chrono::steady_clock::now() < until)
                server.update(1);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // A game gone already reads nothing: writing to it must not end the test.
        const auto previous = ::signal(SIGPIPE, SIG_IGN);
        bool started = false;
        bool released = false;
        while (!(children[0].done && children[1].done)) {
            server.update(1);
            for (Child& c : children) {
                char buffer[4096];
                ssize_t got = 0;
                while (!c.reported && (got = ::read(c.fd, buffer, sizeof(buffer))) > 0)
                    c.out.append(buffer, got);
                if (got == 0) c.reported = true;
                if (c.out.find(kInMatch) != std::string::npos) c.inMatch = true;
            }
            // Both in their matches (or one failed before): both may start.
            const auto waiting = [](const Child& c) { return c.inMatch || c.reported || c.done; };
            if (!started && waiting(children[0]) && waiting(children[1])) {
                started = true;
                for (Child& c : children) (void)!::write(c.release, &kGo, 1);
            }
            // Both reports are in (or a game is gone): both may leave now.
            if (!released && (children[0].reported || children[0].done) &&
                (children[1].reported || children[1].done)) {
                released = true;
                for (Child& c : children) {
                    (void)!::write(c.release, &kLeave, 1);
                    ::close(c.release);
                }
            }
            for (Child& c : children) {
                if (c.done) continue;
                if (::waitpid(c.pid, &c.status, WNOHANG) == c.pid) c.done = true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                for (Child& c : children) {
                    if (!released) ::close(c.release);
                    if (!c.done) {
                        ::kill(c.pid, SIGKILL);
                        ::waitpid(c.pid, nullptr, 0);
                        c.done = true;
                    }
                }
                released = true;
                ADD_FAILURE() << "the games did not finish";
            }
        }
        ::signal(SIGPIPE, previous);
        Report reports[2];
        for (int role = 0; role < 2; ++role) {
            char buffer[4096];
            ssize_t got = 0;
            while ((got = ::read(children[role].fd, buffer, sizeof(buffer))) > 0)
                children[role].out.append(buffer, got);
            ::close(children[role].fd);
            std::istringstream lines(children[role].out);
            std::string line;
            while (std::getline(lines, line))
                if (auto eq = line.find('='); eq != std::string::npos)
                    reports[role][line.substr(0, eq)] = line.substr(eq + 1);
            EXPECT_EQ(reports[role].count("failure"), 0u) << role << ": " << reports[role]["failure"];
            // A game stopped by a sanitizer or a signal reports nothing and exits otherwise.
            EXPECT_TRUE(WIFEXITED(children[role].status) && WEXITSTATUS(children[role].status) == 0)
                << "game " << role << " ended with status " << children[role].status;
        }
        return {reports[0], reports[1]};
    }

    HostedServer server;
};

TEST_F(LoopbackMatch, ADeathmatchEndsOnItsClockAndBothGamesBookTheirAwardOnce) {
    auto [first, second] = play(Plot::DeathmatchOnTheClock);
    for (Report* r : {&first, &second}) {
        EXPECT_EQ((*r)["status"], std::to_string(kPostGameCompleted));
        EXPECT_EQ((*r)["results"], "1");
        EXPECT_EQ((*r)["settled"], "1");
        EXPECT_EQ((*r)["winner"], "ALPHA WINS!");
        EXPECT_EQ((*r)["bonusLine"], "+10 GAME FINISHED");
        EXPECT_EQ((*r)["exp"], (*r)["expAfterSecondLobby"]);
    }
    // One kill and the MVP for the first; the finishing bonus alone for the second.
    EXPECT_EQ(first["expLine"], "EXP EARNED: 16");
    EXPECT_EQ(first["bpLine"], "BP EARNED: 1");
    EXPECT_EQ(first["exp"], "16");
    EXPECT_EQ(second["expLine"], "EXP EARNED: 10");
    EXPECT_EQ(second["exp"], "10");
}

TEST_F(LoopbackMatch, TheLastOpponentLeavingEndsTheMatchAndTheQuitterIsPenalisedOnce) {
    auto [stayer, quitter] = play(Plot::LastOpponentLeaves);
    EXPECT_EQ(stayer["status"], std::to_string(kPostGameEnded));
    EXPECT_EQ(stayer["results"], "1");
    EXPECT_EQ(stayer["settled"], "1");
    EXPECT_EQ(stayer["expLine"], "EXP EARNED: 0");
    EXPECT_EQ(stayer["bonusLine"], "");
    EXPECT_EQ(stayer["quitCount"], "0");
    EXPECT_EQ(quitter["status"], std::to_string(kPostGameQuit));
    EXPECT_EQ(quitter["results"], "0");
    EXPECT_EQ(quitter["settled"], "1");
    EXPECT_EQ(quitter["expLine"], "EXP EARNED: 0");
    EXPECT_EQ(quitter["bonusLine"], "EARLY QUIT");
    EXPECT_EQ(quitter["quitCount"], "1");
    EXPECT_EQ(quitter["exp"], "0");
    EXPECT_EQ(quitter["expAfterSecondLobby"], "0");
}

TEST_F(LoopbackMatch, ACaptureTheFlagMatchEndsOnItsClockAndCountsTheFlag) {
    auto [capturer, other] = play(Plot::FlagsOnTheClock);
    for (Report* r : {&capturer, &other}) {
        EXPECT_EQ((*r)["status"], std::to_string(kPostGameCompleted));
        EXPECT_EQ((*r)["results"], "1");
        EXPECT_EQ((*r)["settled"], "1");
        EXPECT_EQ((*r)["exp"], (*r)["expAfterSecondLobby"]);
    }
    EXPECT_EQ(capturer["winner"], other["winner"]);
    EXPECT_EQ(capturer["winner"], "BLUE TEAM WINS!");
    // One flag: ten battle points, and ten experience in place of the finishing bonus.
    EXPECT_EQ(capturer["bonusLine"], "+10 FLAG BONUS");
    EXPECT_EQ(capturer["bpLine"], "BP EARNED: 10");
    EXPECT_EQ(capturer["expLine"], "EXP EARNED: 10");
    EXPECT_EQ(other["bonusLine"], "+0 FLAG BONUS");
    EXPECT_EQ(other["expLine"], "EXP EARNED: 0");
}

}  // namespace
