/*
 * Gives every lobby test a clean start and a network that can be inspected. LobbyTest resets the
 * shared globals and singletons around each test, and its network member installs itself as the
 * shared manager, so lobby code reaches the recorder without knowing it. Tests put peers in with
 * addPeer, build notification payloads with arrayOf, press alert buttons with pressAlertButton and
 * read the sent messages with ofKind. Derived fixtures call LobbyTest::SetUp before their own
 * changes and LobbyTest::TearDown after letting go of their screens.
 */
#pragma once
// Shared set-up of the lobby tests: own stored settings, the game's sprite
// sheets and shared tables, a 480 x 320 design screen, a fresh score keeper,
// and a network manager that records what it would send (kind and bytes,
// with the addressee) instead of sending it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "lobby/LobbyDelegate.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "network/NetworkSettings.h"
#include "shell/AMessageBox.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "shell/app/AppDelegate.h"
#include "world/WorldGlobals.h"

// Keeps the order of the braces, so an item's place in the list is the index at which the receiver
// reads it.
inline eng::Array* arrayOf(std::initializer_list<eng::Ref*> items) {
    eng::Array* list = eng::Array::create();
    for (eng::Ref* item : items) list->addObject(item);
    return list;
}

// Counts the lobby's calls to leave.
struct CountingDelegate : LobbyDelegate {
    int starts = 0;
    int exits = 0;
    void onStartGame() override { ++starts; }
    void onExitGame() override { ++exits; }
};

// Presses the alert's button of that index (0 for the first caption).
inline void pressAlertButton(AMessageBox* box, int index) {
    // Calls the alert's handler directly, without touch input. Buttons are found by tag, which is
    // the caption's index. A failed assertion leaves this helper, and the test goes on.
    ASSERT_TRUE(box && box->getButtonMenu());
    eng::Node* item = box->getButtonMenu()->getChildByTag(index);
    ASSERT_TRUE(item) << "no button " << index;
    box->onButtonClicked(item);
}

// Records every message instead of sending it.
class RecordingNetwork : public NetworkManager {
  public:
    struct Sent {
        std::string to;  // "" for everybody
        // A copy of the message, since the sender's buffer need not outlive the call.
        std::vector<uint8_t> bytes;
    };
    std::vector<Sent> sent;
    // Milliseconds since a peer was last heard, by peer id. A peer without an entry counts as
    // heard just now, because getMessageElapsedFor then returns 0.
    std::map<std::string, double> silentMs;

    // The recorder is the shared manager for exactly as long as it lives. As a member of the
    // fixture it exists before SetUp and until after TearDown.
    RecordingNetwork() { NetworkManager::setSharedNetworkManager(this); }
    ~RecordingNetwork() override { NetworkManager::setSharedNetworkManager(nullptr); }

    void sendDataMessageToAll(const void* data, int length, bool) override {
        const auto* bytes = static_cast<const uint8_t*>(data);
        sent.push_back({"", std::vector<uint8_t>(bytes, bytes + length)});
    }
    void sendDataMessageToPeer(const void* data, int length, const std::string& peerId, bool) override {
        const auto* bytes = static_cast<const uint8_t*>(data);
        sent.push_back({peerId, std::vector<uint8_t>(bytes, bytes + length)});
    }
    double getMessageElapsedFor(const std::string& peerId) override {
        const auto found = silentMs.find(peerId);
        return found == silentMs.end() ? 0 : found->second;
    }
    // The messages of one kind sent since the last clear.
    std::vector<Sent> ofKind(uint8_t kind) const {
        // The first byte of a message is its kind. Empty messages are skipped, and the result is a
        // copy in sending order that stays valid after sent is cleared.
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (!s.bytes.empty() && s.bytes[0] == kind) out.push_back(s);
        return out;
    }
    // A peer with its set-up: [id, name, avatar, map, team, rank, skill, values, OS, 1, player id].
    void addPeer(const std::string& id, const std::string& name, int team = 0,
                 const std::string& playerId = "") {
        // The order is fixed because readers go by index: 4 is the team, 8 the OS type and 9 the
        // version mark. LanLobbyTest shortens and edits records by these places.
        eng::Array* record = eng::Array::create();
        record->addObject(eng::String::create(id));
        record->addObject(eng::String::create(name));
        record->addObject(eng::Integer::create(1));
        record->addObject(eng::String::create(""));
        record->addObject(eng::Integer::create(team));
        record->addObject(eng::Integer::create(3));
        record->addObject(eng::Integer::create(40));
        record->addObject(eng::Array::create());
        record->addObject(eng::Integer::create(1));
        record->addObject(eng::Integer::create(1));
        record->addObject(eng::String::create(playerId));
        // Goes straight into the peer table without any message. A record already stored under the
        // same id is replaced.
        getPeerPlayers()->setObject(record, id);
    }
    void dropPeer(const std::string& id) { getPeerPlayers()->removeObjectForKey(id); }
};

class LobbyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so this has to be a writable
        // array.
        char pattern[] = "/tmp/kv2-lobby-XXXXXX";
        folder_ = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder_.empty());
        // Must come before the first use of the stored settings, so that the writes below land in
        // the test's own folder.
        eng::UserDefault::setStoragePath(folder_);
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({});
        // A server connection tried here binds any free port and reaches nothing.
        eng::UserDefault::sharedUserDefault()->setIntegerForKey(NetworkSettings::kClientPort, 0);
        eng::UserDefault::sharedUserDefault()->setIntegerForKey(NetworkSettings::kHostedServerPort, 9);
        AppDelegate::loadTextures();
        AppDelegate::fillSharedTables();
        screenSize = eng::Size(480, 320);
        ScoreKeeper::sharedScoreKeeper()->clearScores();
        ScoreKeeper::sharedScoreKeeper()->settleAward();
        // Lobbies read these globals when they are created, so each test starts from the same
        // values and changes them afterwards.
        gameType = kGameTypeOnlineMatch;
        mapType = kMapTypeMultiplayer;
        playerTeam = 0;
        playerSkin = 1;
        chatMask = 0;
        CTF_MODE = false;
        postGameStatus = kPostGameNone;
    }
    void TearDown() override {
        CTF_MODE = false;
        chatMask = 0;
        playerTeam = 0;
        ScoreKeeper::sharedScoreKeeper()->clearScores();
        ScoreKeeper::sharedScoreKeeper()->settleAward();
        AchievementBridge::purgeSharedAchievementBridge();
        LeaderBoardBridge::purgeSharedLeaderBoardBridge();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
        // Cleared a second time for objects that purging the director has put into the pool. The
        // sprite frames and textures go after that, once the nodes that use them are released.
        eng::AutoreleasePool::sharedPool()->clear();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        eng::UserDefault::setStoragePath("");
        std::error_code ignored;
        // The error code keeps this from throwing, so a folder that cannot be removed does not
        // fail the test.
        std::filesystem::remove_all(folder_, ignored);
    }
    RecordingNetwork network;

  private:
    std::string folder_;
};
