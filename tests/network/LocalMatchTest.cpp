// A local-network game between network managers of this process over real
// UDP on loopback: one hosts through its own relay server, the others find
// the session by discovery, join it and play; messages travel exactly as with
// a hosted game server. A lossy run checks that no reliable message is lost
// or doubled.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "LanTestSupport.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/NetworkSettings.h"
#include "network/PeerNetworkBridgeLAN.h"
#include "network/RakNetDelegate.h"
#include "network/RakNetLocalServer.h"
#include "network/transport/DropHook.h"

namespace {

struct Player {
    NetworkManager network;
    PeerNetworkBridgeLAN* bridge = nullptr;
    std::vector<std::string> chat;
    std::vector<std::string> notices;
};

class LocalMatch : public ::testing::Test {
  protected:
    // Each test takes a port range of its own, drawn at run time: tests run
    // side by side, here and in other worktrees.
    void startAt(int firstPort) {
        ASSERT_NE(firstPort, 0) << "no eleven free UDP ports in a row";
        firstPort_ = firstPort;
        eng::UserDefault::sharedUserDefault()->setIntegerForKey(NetworkSettings::kClientPort, 0);
        LanDiscoverySettings settings;
        settings.broadcastAddress = "127.0.0.1";
        settings.firstPort = firstPort;
        settings.lastPingPort = firstPort + 10;
        settings.discoveryPort = 0;
        for (Player* p : {&host, &guest, &watcher}) {
            auto bridge = std::make_unique<PeerNetworkBridgeLAN>(p->network, settings);
            p->bridge = bridge.get();
            p->network.setLocalNetworkBridge(std::move(bridge));
            p->network.useRakNetLAN();
            observe(*p);
        }
    }
    void TearDown() override {
        for (Player* p : {&host, &guest, &watcher}) {
            eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(p);
            p->network.endMatch();
        }
    }
    void observe(Player& p) {
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        centre->addObserver(&p, "ReceivedInstantMessage", [this, &p](eng::Ref* o) {
            if (pumping != &p) return;
            auto* line = dynamic_cast<eng::Array*>(o);
            p.chat.push_back(std::string(line->objectAt<eng::String>(0)->getCString()) + ":" +
                             line->objectAt<eng::String>(1)->getCString());
        });
        for (const char* name : {"PeerConnected", "AfterPeerDisconnected"})
            centre->addObserver(&p, name, [this, &p, name](eng::Ref* o) {
                if (pumping != &p) return;
                auto* id = dynamic_cast<eng::String*>(o);
                p.notices.push_back(std::string(name) + ":" + (id ? id->getCString() : ""));
            });
    }
    void pump(Player& p) {
        pumping = &p;
        p.network.updateNetworkObjects(1.0f / 60);
        pumping = nullptr;
    }
    bool pumpUntil(const std::function<bool()>& done, int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // The discovery timer runs on the engine's scheduler.
            eng::Director::sharedDirector()->getScheduler()->update(1.0f / 60);
            for (Player* p : {&host, &guest, &watcher}) pump(*p);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Hosts on the host, finds the session from each joiner and joins it.
    void playTogether(std::initializer_list<Player*> joiners) {
        for (Player* p : joiners) p->network.findSessions();
        host.network.hostSession(4, "Den of Foxes");
        const std::string key = "127.0.0.1|" + std::to_string(firstPort_);
        ASSERT_TRUE(pumpUntil([&] { return !sessions.adds(key).empty(); }));
        EXPECT_EQ(sessions.adds(key).front(), "Den of Foxes");
        for (Player* p : joiners) p->network.joinSession(key);
        // The relay server announces each newcomer to those already there;
        // the lobby's setup messages tell newcomers the rest.
        ASSERT_TRUE(pumpUntil([&] {
            for (Player* p : joiners)
                if (p->network.getLocalPeerID().empty()) return false;
            return host.network.getPeerPlayers()->count() == joiners.size();
        }));
    }

    int firstPort_ = 0;
    SessionEvents sessions;
    Player host, guest, watcher;
    Player* pumping = nullptr;
};

}  // namespace

TEST_F(LocalMatch, AHostedSessionIsFoundJoinedAndPlayedThroughTheRelayServer) {
    ASSERT_NO_FATAL_FAILURE(startAt(drawFreePortRange()));
    ASSERT_NO_FATAL_FAILURE(playTogether({&guest, &watcher}));
    // The host's own client connects first and is numbered 2.
    EXPECT_EQ(host.network.getLocalPeerID(), "2");
    EXPECT_EQ(guest.network.getLocalPeerID(), "3");
    EXPECT_EQ(watcher.network.getLocalPeerID(), "4");
    EXPECT_TRUE(host.network.isLocalLeader());
    EXPECT_NE(guest.network.getPeerPlayers()->objectForKey("4"), nullptr);
    EXPECT_TRUE(host.network.isConnected());
    EXPECT_EQ(host.network.getPeerCount(), 0) << "the local network reports no player count";
    // Joining stopped the joiners' discovery and emptied their lists.
    EXPECT_FALSE(guest.bridge->getLocalNetwork() && guest.bridge->getLocalNetwork()->isDiscovering());

    host.network.sendIM("ready");
    guest.network.sendIM("go");
    ASSERT_TRUE(pumpUntil(
        [&] { return guest.chat.size() == 1 && watcher.chat.size() == 2 && host.chat.size() == 1; }));
    EXPECT_EQ(guest.chat, (std::vector<std::string>{"2:ready"}));
    EXPECT_EQ(host.chat, (std::vector<std::string>{"3:go"}));

    // The host removes the watcher through its relay server.
    EXPECT_TRUE(host.network.dissconnectPeer("4", false));
    ASSERT_TRUE(pumpUntil([&] {
        return host.network.getPeerPlayers()->count() == 1 && guest.network.getPeerPlayers()->count() == 0;
    }));
    EXPECT_EQ(guest.notices.back(), "AfterPeerDisconnected:4");
    EXPECT_EQ(host.notices.back(), "AfterPeerDisconnected:4");

    // The host ending its match closes the relay server and with it the guest's link.
    host.network.endMatch();
    EXPECT_FALSE(host.bridge->getLocalNetwork());
    ASSERT_TRUE(pumpUntil([&] { return !guest.network.isConnected(); }, 40000));
}

TEST_F(LocalMatch, HostingTwiceRestartsTheRelayServerWithOneLocalNetworkObject) {
    ASSERT_NO_FATAL_FAILURE(startAt(drawFreePortRange()));
    host.network.hostSession(4, "First");
    RakNetLAN* lan = host.bridge->getLocalNetwork();
    ASSERT_TRUE(lan && lan->isHosting());
    host.network.hostSession(6, "Second");
    EXPECT_EQ(host.bridge->getLocalNetwork(), lan);
    ASSERT_TRUE(pumpUntil([&] { return host.network.getLocalPeerID() == "2"; }));
    host.bridge->setMaxPlayers(1);
    host.network.endMatch();
    EXPECT_EQ(host.bridge->getLocalNetwork(), nullptr);
    host.network.findSessions();
    EXPECT_NE(host.bridge->getLocalNetwork(), nullptr);
    EXPECT_TRUE(host.bridge->getLocalNetwork()->isDiscovering());
}

// The host's link to the first relay is made when it hosts again: the new
// relay, on the same port, still gets the host as its client numbered 2.
TEST_F(LocalMatch, HostingAgainAfterTheHostWasNumberedConnectsItToTheNewRelay) {
    ASSERT_NO_FATAL_FAILURE(startAt(drawFreePortRange()));
    host.network.hostSession(4, "First");
    ASSERT_TRUE(pumpUntil([&] { return host.network.getLocalPeerID() == "2"; }));
    host.network.hostSession(4, "Second");
    RakNetLocalServer* relay = host.bridge->getLocalNetwork()->getServer();
    ASSERT_TRUE(pumpUntil([&] { return relay->getClients().size() == 1; }));
    EXPECT_EQ(relay->getClients().begin()->second.id, 2);
    EXPECT_EQ(host.network.getLocalPeerID(), "2");
}

TEST_F(LocalMatch, KeysWithoutAnAddressAndPortJoinNothing) {
    ASSERT_NO_FATAL_FAILURE(startAt(drawFreePortRange()));
    for (const char* key : {"", "127.0.0.1", "|9331", "127.0.0.1|", "127.0.0.1|port", "127.0.0.1|70000"}) {
        guest.network.joinSession(key);
        EXPECT_FALSE(guest.network.getRakNetInstance()->isConnecting()) << key;
    }
    // Without a local-network object nothing is dropped and the receive loop still runs.
    EXPECT_FALSE(guest.network.dissconnectPeer("3", false));
    guest.bridge->setMaxPlayers(3);
    guest.bridge->updateNetwork(0.016f);
    EXPECT_EQ(guest.bridge->getLocalNetwork(), nullptr);
}

TEST_F(LocalMatch, NoReliableMessageIsLostOrDoubledWhenATenthOfPacketsAreDropped) {
    ASSERT_NO_FATAL_FAILURE(startAt(drawFreePortRange()));
    ASSERT_NO_FATAL_FAILURE(playTogether({&guest}));
    host.network.getRakNetInstance()->getPeer()->setDropHook(transport::dropShare(0.1, 3));
    guest.network.getRakNetInstance()->getPeer()->setDropHook(transport::dropShare(0.1, 5));
    constexpr int kMessages = 300;
    std::vector<std::string> expected;
    for (int i = 0; i < kMessages; ++i) {
        host.network.sendIM(std::to_string(i));
        expected.push_back("2:" + std::to_string(i));
        if (i % 25 == 0) pump(host);
    }
    ASSERT_TRUE(pumpUntil([&] { return guest.chat.size() >= kMessages; }, 30000));
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(guest.chat, expected);
}

// Two players at the match's send rates (a location every 0.09 s, a ping every
// 3.57 s, a reliable chat line every half second) with a tenth of datagrams
// dropped at both: every reliable line arrives once and in order. Runs 5 s of
// frames; KV2_SOAK_SECONDS asks for a longer run.
TEST_F(LocalMatch, SoakAtTheMatchSendRatesLosesAndDoublesNothingReliable) {
    ASSERT_NO_FATAL_FAILURE(startAt(drawFreePortRange()));
    ASSERT_NO_FATAL_FAILURE(playTogether({&guest}));
    host.network.getRakNetInstance()->getPeer()->setDropHook(transport::dropShare(0.1, 17));
    guest.network.getRakNetInstance()->getPeer()->setDropHook(transport::dropShare(0.1, 19));
    const char* asked = std::getenv("KV2_SOAK_SECONDS");
    const int seconds = asked ? std::max(1, std::atoi(asked)) : 5;
    constexpr float kFrame = 1.0f / 60;
    float locationTimer = 0, pingTimer = 0, chatTimer = 0;
    int sent = 0;
    std::vector<std::string> expected[2];
    for (int frame = 0; frame < seconds * 60; ++frame) {
        locationTimer += kFrame;
        pingTimer += kFrame;
        chatTimer += kFrame;
        Player* players[2] = {&host, &guest};
        for (int i = 0; i < 2; ++i) {
            NetworkManager& n = players[i]->network;
            if (locationTimer >= 0.09f) {
                const uint8_t location[11] = {15, static_cast<uint8_t>(frame), 0, 1, 0, 0, 0, 0, 0, 0, 0};
                n.sendDataMessageToAll(location, sizeof(location), false);
            }
            if (pingTimer >= 3.57f) n.sendPing();
            if (chatTimer >= 0.5f) {
                n.sendIM(std::to_string(sent));
                expected[1 - i].push_back((i == 0 ? "2:" : "3:") + std::to_string(sent));
            }
        }
        if (locationTimer >= 0.09f) locationTimer -= 0.09f;
        if (pingTimer >= 3.57f) pingTimer -= 3.57f;
        if (chatTimer >= 0.5f) {
            chatTimer -= 0.5f;
            ++sent;
        }
        for (Player* p : {&host, &guest}) pump(*p);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ASSERT_TRUE(pumpUntil(
        [&] { return guest.chat.size() >= expected[1].size() && host.chat.size() >= expected[0].size(); },
        30000));
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(guest.chat, expected[1]);
    EXPECT_EQ(host.chat, expected[0]);
    EXPECT_TRUE(host.network.isConnected());
    EXPECT_TRUE(guest.network.isConnected());
}
