// Co-op survival between two devices over real UDP on loopback, through a
// hosted game server this test starts. The leading device is a second run
// of this program (the disabled counterpart below, started by the test); the
// test itself is the follower: it sees the leader's drones come into play,
// move and die, and the four shared lives run out on both devices.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "HostedServer.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelAtlas.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "modes/CoOpStage.h"
#include "modes/Enemy.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/screens/HUD.h"
#include "modes/screens/MenuScreen.h"
#include "network/NetworkManager.h"
#include "network/NetworkSettings.h"
#include "network/RakNetDelegate.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "world/DroneGlobals.h"
#include "world/WorldGlobals.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;
constexpr const char* kServerPortVariable = "KV2_COOP_SERVER_PORT";
constexpr const char* kReadyLine = "READY";
// The hawk the leader brings into play first: the last one parked.
constexpr const char* kHawkId = "enemy9";

// One co-op device in this process: the survival map, the shared settings
// pointing at the test's server, and its own network manager.
class CoopDevice {
  public:
    explicit CoopDevice(uint16_t serverPort) {
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({});
        gameType = kGameTypeOnlineCoop;
        mapType = kMapTypeSurvival;
        multiplayerGameTime = 400;
        PAUSED = false;
        eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
        settings->setStringForKey(NetworkSettings::kHostedServers, "127.0.0.1,LOCAL");
        settings->setIntegerForKey(NetworkSettings::kHostedServerPort, serverPort);
        settings->setIntegerForKey(NetworkSettings::kClientPort, 0);
        settings->setStringForKey(NetworkSettings::kStoredServerList, "");
        NetworkManager::setSharedNetworkManager(&network);
        // The match's notifications become messages, as in the game.
        network.listenForGameEvents();
        network.useRakNetQP();
        network.setInGame(true);
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, notification::ReceivedInstantMessage, [this](eng::Ref* o) {
                auto* line = dynamic_cast<eng::Array*>(o);
                auto* text = line ? line->objectAt<eng::String>(1) : nullptr;
                if (text && text->getString() == kReadyLine) peerReady = true;
            });
    }
    ~CoopDevice() {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        stage.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        network.getRakNetInstance()->shutdown();
        NetworkManager::setSharedNetworkManager(nullptr);
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
        gameType = 0;
    }
    void makeStage() {
        stage = CoOpStage::create();
        ASSERT_TRUE(stage);
        // Deaths come from the test alone.
        hostSoldier->setCannotDie(true);
    }
    void frame() {
        stage->updateStep(kFrame);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    int lives() const { return soldierManager ? soldierManager->lives : -1; }
    MenuScreen* panel() const { return stage->getHud()->getMenuScreen(); }

    NetworkManager network;
    eng::RefPtr<CoOpStage> stage;
    bool peerReady = false;
};

bool waitFor(const std::function<bool()>& done, const std::function<void()>& step, int seconds) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (Clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The counterpart: this program again, running the leader below.
class Counterpart {
  public:
    Counterpart(uint16_t serverPort, const fs::path& output) : output_(output) {
        std::vector<std::string> args = {"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                         "--gtest_filter=CoopSurvivalLeader.DISABLED_LeadsTheDrones"};
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind(std::string(kServerPortVariable) + "=", 0) != 0)
                environment.push_back(*e);
        environment.push_back(std::string(kServerPortVariable) + "=" + std::to_string(serverPort));
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Counterpart() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    bool running() {
        if (pid_ <= 0 || exited_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return !exited_;
    }
    int code() const { return code_; }
    std::string output() const { return readFile(output_); }

  private:
    fs::path output_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int code_ = -1;
};

TEST(CoopSurvival, TheFollowerKeepsTheLeadersDronesInStepAndSharedLivesEndBothGames) {
    HostedServer server;
    ASSERT_TRUE(server.start(0, NetworkSettings::kDefaultServerPassword));
    const fs::path output =
        fs::temp_directory_path() / ("kv2-coop-leader-" + std::to_string(getpid()) + ".log");
    Counterpart leader(server.getPort(), output);
    ASSERT_TRUE(leader.started());
    // The leader joins first, so it has the smaller peer id.
    ASSERT_TRUE(waitFor([&] { return server.getClientCount() == 1; }, [&] { server.update(1); }, 60))
        << leader.output();

    CoopDevice follower(server.getPort());
    follower.network.connectToServer(true);
    ASSERT_TRUE(waitFor(
        [&] {
            return follower.network.getPeerPlayers()->count() == 1 &&
                   !follower.network.getLocalPeerID().empty();
        },
        [&] {
            server.update(0);
            follower.network.updateNetworkObjects(kFrame);
        },
        30));
    follower.makeStage();
    ASSERT_FALSE(follower.network.isLocalLeader());
    follower.network.sendIM(kReadyLine);

    // Drones this device would bring into play itself.
    int ownSpawns = 0;
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(&ownSpawns, notification::SpawnEnemy,
                                                                     [&](eng::Ref*) {
                                                                         if (leader.running()) ++ownSpawns;
                                                                     });
    // Follow the hawk copy while the leader plays; die twice meanwhile.
    bool hawkSeen = false, hawkGone = false;
    std::vector<cpVect> hawkPath;
    int frames = 0, leaderGoneFrames = 0;
    const auto end = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < end && (leader.running() || !follower.stage->hasEnded())) {
        // A leader that has gone leaves the follower a few seconds to finish.
        if (!leader.running() && ++leaderGoneFrames > 5 * 60) break;
        server.update(0);
        if (frames == 2 * 60 || frames == 12 * 60) hostSoldier->killPlayer();
        follower.frame();
        ++frames;
        if (auto* hawk = dynamic_cast<Enemy*>(activeEnemies->objectForKey(kHawkId))) {
            hawkSeen = true;
            if (!hawkGone) hawkPath.push_back(hawk->getBodyPosition());
        } else if (hawkSeen) {
            hawkGone = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string leaderRun = leader.output();
    EXPECT_FALSE(leader.running());
    EXPECT_EQ(leader.code(), 0) << leaderRun;
    EXPECT_NE(leaderRun.find("leader: out of lives, game over shown"), std::string::npos) << leaderRun;

    // The leader's hawk came into play here, flew under its messages and died.
    ASSERT_TRUE(hawkSeen);
    EXPECT_TRUE(hawkGone);
    ASSERT_GE(hawkPath.size(), 2u);
    double travelled = 0;
    for (size_t i = 1; i < hawkPath.size(); ++i) travelled += cpvdist(hawkPath[i - 1], hawkPath[i]);
    EXPECT_GT(travelled, 5.0);
    // The copy eases in from where it was parked towards the leader's hawk.
    EXPECT_GT(cpvdist(hawkPath.front(), cpv(1000, 1300)), cpvdist(hawkPath.back(), cpv(1000, 1300)));
    EXPECT_LT(cpvdist(hawkPath.back(), cpv(1000, 1300)), 600)
        << hawkPath.back().x << " " << hawkPath.back().y;
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&ownSpawns);
    // The follower never spawned drones of its own, and its count of the lives ran out with the leader's.
    EXPECT_EQ(ownSpawns, 0);
    EXPECT_EQ(follower.lives(), 0);
    EXPECT_TRUE(follower.stage->hasEnded());
    EXPECT_TRUE(follower.stage->getHud()->gameOver);
    EXPECT_EQ(follower.panel()->getTitleLabel()->getString(), "GAME OVER");
    EXPECT_TRUE(follower.panel()->showing);
    server.stop();
    std::error_code ignored;
    fs::remove(output, ignored);
}

// The leading device, started by the test above with the server's port.
TEST(CoopSurvivalLeader, DISABLED_LeadsTheDrones) {
    const char* port = std::getenv(kServerPortVariable);
    ASSERT_NE(port, nullptr) << "started by CoopSurvival with " << kServerPortVariable;
    CoopDevice device(static_cast<uint16_t>(std::atoi(port)));
    device.network.connectToServer(true);
    ASSERT_TRUE(
        waitFor([&] { return device.peerReady; }, [&] { device.network.updateNetworkObjects(kFrame); }, 60));
    device.makeStage();
    ASSERT_TRUE(device.network.isLocalLeader());
    EnemyManager* enemies = device.stage->getEnemyManager();
    Enemy* hawk = nullptr;
    int frames = 0, afterEnd = 0;
    const auto end = Clock::now() + std::chrono::seconds(100);
    while (Clock::now() < end && afterEnd < 60) {
        if (frames == 30) {
            hawk = enemies->addHawkDrone(cpv(1000, 1300));
            ASSERT_NE(hawk, nullptr);
            ASSERT_EQ(hawk->getPeerID(), kHawkId);
            hawk->setState(Enemy::State::Search);
        }
        if (frames == 6 * 60) hawk->setHP(0);
        if (frames == 2 * 60 || frames == 12 * 60) hostSoldier->killPlayer();
        device.frame();
        ++frames;
        if (device.stage->hasEnded()) ++afterEnd;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(device.lives(), 0);
    ASSERT_TRUE(device.stage->hasEnded());
    EXPECT_EQ(device.panel()->getTitleLabel()->getString(), "GAME OVER");
    EXPECT_TRUE(device.panel()->showing);
    std::printf("leader: out of lives, game over shown\n");
}

}  // namespace
