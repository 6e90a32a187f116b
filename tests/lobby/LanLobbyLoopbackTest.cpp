// The host's local-network lobby over real UDP on loopback: it hosts through
// its own relay server, two network managers of this process join, one of
// them speaking as an old client (a set-up without the version mark). The
// host's version check turns the old client away through the relay and tells
// the room; the room settings reach the joiner each second; the host boots
// the other joiner from his row.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "../network/LanTestSupport.h"
#include "LobbyTestSupport.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Scheduler.h"
#include "lobby/GameCustomizeLayer.h"
#include "lobby/PlayerLobbyLAN.h"
#include "network/NetworkMessageDispatcher.h"
#include "network/PeerNetworkBridgeLAN.h"
#include "network/RakNetDelegate.h"
#include "shell/NotificationNames.h"
#include "shell/StoredSettings.h"

namespace {

struct Device {
    NetworkManager network;
    std::vector<std::string> chat;
    std::vector<std::vector<int>> roomSettings;
    std::vector<std::string> statuses;
};

class LanLobbyLoopbackTest : public LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        const int firstPort = drawFreePortRange();
        ASSERT_NE(firstPort, 0) << "no eleven free UDP ports in a row";
        firstPort_ = firstPort;
        LanDiscoverySettings settings;
        settings.broadcastAddress = "127.0.0.1";
        settings.firstPort = firstPort;
        settings.lastPingPort = firstPort + 10;
        settings.discoveryPort = 0;
        for (Device* d : {&host, &current, &old}) {
            d->network.setLocalNetworkBridge(std::make_unique<PeerNetworkBridgeLAN>(d->network, settings));
            d->network.useRakNetLAN();
            observe(*d);
        }
        // The lobby under test is the host's; its manager turns the lobby's
        // chat into messages and keeps the set-ups it hears.
        NetworkManager::setSharedNetworkManager(&host.network);
        host.network.listenForGameEvents();
        gameType = kGameTypeLocalMatch;
        StoredSettings::setString(settings::kPlayerName, "HOSTY");
    }
    void TearDown() override {
        if (lobby) lobby->exited();
        lobby.reset();
        for (Device* d : {&host, &current, &old}) {
            eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(d);
            d->network.endMatch();
        }
        s_bLocalHost = false;
        NetworkManager::setSharedNetworkManager(&network);
        NetworkManager::setConnectionType(kConnectionNone);
        LobbyTest::TearDown();
    }
    // What a device hears while it is the one being pumped.
    void observe(Device& d) {
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        centre->addObserver(&d, notification::ReceivedInstantMessage, [this, &d](eng::Ref* o) {
            if (pumping != &d) return;
            auto* line = dynamic_cast<eng::Array*>(o);
            d.chat.push_back(line->objectAt<eng::String>(0)->getString() + ":" +
                             line->objectAt<eng::String>(1)->getString());
        });
        centre->addObserver(&d, notification::ServerStatusUpdate, [this, &d](eng::Ref* o) {
            if (pumping == &d) d.statuses.push_back(dynamic_cast<eng::String*>(o)->getString());
        });
        centre->addObserver(&d, notification::SetCustomGameData, [this, &d](eng::Ref* o) {
            if (pumping != &d) return;
            auto* values = dynamic_cast<eng::Array*>(o);
            std::vector<int> got;
            for (size_t i = 0; i < values->count(); ++i)
                got.push_back(values->objectAt<eng::Integer>(i)->getValue());
            d.roomSettings.push_back(got);
        });
    }
    // Pumps the devices still in the room (a device turned away is left
    // alone, so that its own "Disconnection" never reaches the host's lobby)
    // and runs the host lobby's timers, until done.
    bool runUntil(const std::function<bool()>& done, std::initializer_list<Device*> devices, int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        float lobbyClock = 0;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            eng::Director::sharedDirector()->getScheduler()->update(1.0f / 60);
            for (Device* d : devices) {
                pumping = d;
                d->network.updateNetworkObjects(1.0f / 60);
                pumping = nullptr;
            }
            if (lobby && (lobbyClock += 1.0f / 60) >= 0.2f) {
                lobbyClock = 0;
                lobby->viewUpdateStep(0.2f);
                lobby->labelUpdateStep(0.2f);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool hostHas(const char* id) { return host.network.getPeerPlayers()->objectForKey(id) != nullptr; }
    std::string nameOf(const char* id) {
        auto* record = dynamic_cast<eng::Array*>(host.network.getPeerPlayers()->objectForKey(id));
        return record && record->count() > 1 ? record->objectAt<eng::String>(1)->getString() : std::string();
    }

    int firstPort_ = 0;
    SessionEvents sessions;
    Device host, current, old;
    Device* pumping = nullptr;
    eng::RefPtr<PlayerLobbyLAN> lobby;
};

TEST_F(LanLobbyLoopbackTest, TheHostTurnsAwayAnOldClientAnnouncesTheRoomAndBootsFromARow) {
    for (Device* d : {&current, &old}) d->network.findSessions();
    host.network.hostSession(4, "Den of Foxes");
    const std::string key = "127.0.0.1|" + std::to_string(firstPort_);
    ASSERT_TRUE(runUntil([&] { return !sessions.adds(key).empty(); }, {&host, &current, &old}));
    current.network.joinSession(key);
    ASSERT_TRUE(runUntil([&] { return !current.network.getLocalPeerID().empty(); }, {&host, &current, &old}));
    old.network.joinSession(key);
    ASSERT_TRUE(
        runUntil([&] { return !old.network.getLocalPeerID().empty() && hostHas("3") && hostHas("4"); },
                 {&host, &current, &old}));
    ASSERT_EQ(current.network.getLocalPeerID(), "3");
    ASSERT_EQ(old.network.getLocalPeerID(), "4");

    // The host's lobby opens before either set-up came: nobody is judged on a placeholder.
    s_bLocalHost = true;
    lobby = PlayerLobbyLAN::create();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(runUntil([&] { return lobby->getRows().size() == 3; }, {&host}));
    // A second of the lobby's checks over the placeholder rows.
    const float opened = lobby->getTimeInLobby();
    ASSERT_TRUE(runUntil([&] { return lobby->getTimeInLobby() > opened + 1.0f; }, {&host}));
    EXPECT_TRUE(hostHas("3") && hostHas("4"));
    EXPECT_EQ(lobby->getChatLines()->count(), 0u);

    current.network.sendPlayerSetup("CURRENT", 1, 0, 0, 0);
    // An old client's set-up ends after the avatar parts: no OS type, version mark or player id.
    auto bytes = old.network.getDispatcher()->getPlayerSetupData("OLDTIMER", 1, 0, 0, 0, "");
    bytes.resize(bytes.size() - 3);
    old.network.sendDataMessageToAll(bytes.data(), static_cast<int>(bytes.size()), true);
    ASSERT_TRUE(runUntil([&] { return nameOf("4") == "OLDTIMER"; }, {&host, &current, &old}));

    // From here the old client is not pumped: the relay drops him on the host's word.
    const std::string line = "OLDTIMER must update the app version to join.";
    ASSERT_TRUE(
        runUntil([&] { return !hostHas("4") && !current.chat.empty() && !current.roomSettings.empty(); },
                 {&host, &current}));
    EXPECT_EQ(current.chat.front(), "2:" + line);
    EXPECT_EQ(current.roomSettings.front(), (std::vector<int>{0, 12, 390, 0, 0, 0}));
    EXPECT_TRUE(hostHas("3"));
    EXPECT_EQ(nameOf("3"), "CURRENT");
    ASSERT_GE(lobby->getChatLines()->count(), 1u);
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(lobby->getChatLines()->objectAtIndex(0))->getString(),
              "HOSTY: " + line);

    // The host boots the current player from his row.
    ASSERT_TRUE(runUntil([&] { return lobby->getRows().count("3") && !lobby->getRows().count("4"); },
                         {&host, &current}));
    lobby->onLobbyRowSelected(lobby->getRows().at("3").get());
    lobby->onPlayerDetail(nullptr);
    ASSERT_EQ(lobby->getOpenAlerts().size(), 1u);
    pressAlertButton(lobby->getOpenAlerts()[0], 1);
    ASSERT_TRUE(runUntil([&] { return !hostHas("3"); }, {&host}));
    const eng::Array* lines = lobby->getChatLines();
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(lines->objectAtIndex(lines->count() - 1))->getString(),
              "HOSTY: CURRENT was booted from the game.");
}

}  // namespace

namespace {

TEST_F(LanLobbyLoopbackTest, TheRoomsPlayerCountIsTheRelaysLimit) {
    for (Device* d : {&current, &old}) d->network.findSessions();
    host.network.hostSession(16, "Den of Foxes");
    const std::string key = "127.0.0.1|" + std::to_string(firstPort_);
    ASSERT_TRUE(
        runUntil([&] { return !sessions.adds(key).empty() && !host.network.getLocalPeerID().empty(); },
                 {&host, &current, &old}));
    s_bLocalHost = true;
    lobby = PlayerLobbyLAN::create();
    ASSERT_TRUE(lobby);
    // Two players: the host's own connection and one more.
    lobby->onCustomize(nullptr);
    GameCustomizeLayer* overlay = lobby->getCustomizeLayer();
    overlay->settings.players = 3;
    overlay->subPlayer(nullptr);
    overlay->onDone(nullptr);
    ASSERT_EQ(lobby->getRoomMaxPlayers(), 2);

    current.network.joinSession(key);
    ASSERT_TRUE(runUntil([&] { return hostHas("3"); }, {&host, &current, &old}));
    old.network.joinSession(key);
    // Refused: his attempt fails without an id.
    const auto failed = [&] {
        return std::any_of(old.statuses.begin(), old.statuses.end(),
                           [](const std::string& text) { return text.rfind("CONNECTION FAILED", 0) == 0; });
    };
    ASSERT_TRUE(runUntil([&] { return !old.network.getLocalPeerID().empty() || failed(); },
                         {&host, &current, &old}, 30000));
    EXPECT_TRUE(old.network.getLocalPeerID().empty());
    EXPECT_EQ(host.network.getPeerPlayers()->count(), 1u);
}

}  // namespace
