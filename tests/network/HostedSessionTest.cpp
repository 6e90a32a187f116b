// Two clients and the hosted server over real UDP on loopback: joining,
// locations moving the remote soldier, relayed chat, server-only kinds
// stopped, departures, and a lossy link on which no reliable message is lost
// or doubled.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HostedServer.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/NetworkMessageDispatcher.h"
#include "network/NetworkSettings.h"
#include "network/RakNetDelegate.h"
#include "network/protocol/GameMessageId.h"
#include "network/transport/DropHook.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierRemoteController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"

namespace {

// One game on this machine: its network manager and the soldiers it sees.
struct Client {
    Client() : soldiers(eng::Dictionary::create()) {}
    NetworkManager network;
    eng::RefPtr<eng::Dictionary> soldiers;
    // Stays null until a test creates a soldier; pump then hands that null to hostSoldier for the
    // frame.
    eng::RefPtr<SoldierHostController> self;
    std::vector<std::string> chat;
    std::vector<std::string> notices;
};

// The server and both clients share one process and take turns in pumpUntil. The engine's
// notification center and the soldier globals exist once for both clients, so pump points the
// globals at the client whose turn it is and marks it in pumping.
class HostedSession : public ::testing::Test {
  protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so the real number is known only after start.
        // It then reaches the clients through the stored port setting below.
        ASSERT_TRUE(server.start(0, NetworkSettings::kDefaultServerPassword));
        eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
        settings->setStringForKey(NetworkSettings::kHostedServers, "127.0.0.1,LOCAL");
        settings->setIntegerForKey(NetworkSettings::kHostedServerPort, server.getPort());
        settings->setIntegerForKey(NetworkSettings::kClientPort, 0);
        settings->setStringForKey(NetworkSettings::kStoredServerList, "");
        for (Client* c : {&a, &b}) {
            observe(*c);
            c->network.useRakNetQP();
            c->network.setInGame(true);
        }
    }
    void TearDown() override {
        // The callbacks hold references to this fixture and its clients, while the shared center
        // outlives them, so they must be gone before the fixture is destroyed.
        for (Client* c : {&a, &b}) eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(c);
        // Both globals still point at what the last pumped client holds; they are cleared before
        // that client is destroyed.
        peerSoldiers = nullptr;
        hostSoldier = nullptr;
        for (Client* c : {&a, &b}) c->network.getRakNetInstance()->shutdown();
        server.stop();
        eng::AutoreleasePool::sharedPool()->clear();
    }

    // Notifications are posted by whichever client is pumping.
    void observe(Client& c) {
        auto* center = eng::NotificationCenter::sharedNotificationCenter();
        center->addObserver(&c, "ReceivedInstantMessage", [this, &c](eng::Ref* o) {
            // Both clients observe the same names on one center, so each post calls both
            // callbacks. Without this check a line received by b would also land in a.chat. A post
            // made outside pump is recorded for neither.
            if (pumping != &c) return;
            auto* line = dynamic_cast<eng::Array*>(o);
            // The entry is the sender's id, a colon and the text: "hello" from client 1 becomes
            // "1:hello".
            c.chat.push_back(std::string(line->objectAt<eng::String>(0)->getCString()) + ":" +
                             line->objectAt<eng::String>(1)->getCString());
        });
        for (const char* name : {"AfterPeerDisconnected", "StartCountDown", "PeerConnected"})
            center->addObserver(&c, name, [this, &c, name](eng::Ref* o) {
                if (pumping != &c) return;
                auto* id = dynamic_cast<eng::String*>(o);
                // A payload that is a string is appended, as in "AfterPeerDisconnected:1"; with no
                // such payload the bare name is stored, which is what the countdown test counts.
                c.notices.push_back(std::string(name) + (id ? std::string(":") + id->getCString() : ""));
            });
    }

    // Runs one frame of one client. The globals keep this client's values afterwards, so code that
    // sends outside pump has to set them itself.
    void pump(Client& c) {
        pumping = &c;
        peerSoldiers = c.soldiers.get();
        hostSoldier = c.self.get();
        c.network.updateNetworkObjects(1.0f / 60);
        pumping = nullptr;
    }

    // Tests the condition before the clock, so a condition that already holds returns true without
    // running a frame. On timeout it returns false and leaves the failure to the caller's
    // assertion.
    bool pumpUntil(const std::function<bool()>& done, int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            server.update(1);
            pump(a);
            pump(b);
        }
        return true;
    }

    // The peer list leaves out the client itself, so a count of 1 on each side means that both
    // have learned of the other. The tests rely on a being numbered 1 and b 2.
    void join() {
        a.network.connectToServer(true);
        b.network.connectToServer(true);
        ASSERT_TRUE(pumpUntil([this] {
            return a.network.getPeerPlayers()->count() == 1 && b.network.getPeerPlayers()->count() == 1;
        }));
    }

    HostedServer server;
    // Declared after the server, so the clients are destroyed before it.
    Client a, b;
    Client* pumping = nullptr;
};

}  // namespace

TEST_F(HostedSession, TwoClientsJoinAndAgreeOnTheLeader) {
    join();
    EXPECT_EQ(a.network.getLocalPeerID(), "1");
    EXPECT_EQ(b.network.getLocalPeerID(), "2");
    EXPECT_NE(a.network.getPeerPlayers()->objectForKey("2"), nullptr);
    EXPECT_NE(b.network.getPeerPlayers()->objectForKey("1"), nullptr);
    EXPECT_EQ(a.network.getLeaderPeerID(), "1");
    EXPECT_EQ(b.network.getLeaderPeerID(), "1");
    EXPECT_TRUE(a.network.isLocalLeader());
    EXPECT_FALSE(b.network.isLocalLeader());
    EXPECT_EQ(server.getClientCount(), 2u);
}

TEST_F(HostedSession, ALocationMessageMovesTheRemoteSoldier) {
    join();
    a.self = SoldierHostController::create();
    SoldierRemoteController* copy = SoldierRemoteController::create();
    // Keyed by the sender's peer id: a is client 1, so its locations move the entry "1" in b's
    // dictionary.
    b.soldiers->setObject(copy, "1");
    cpBodySetPosition(a.self->getBody(), cpv(640, 300));
    // The send below happens outside pump, and join ended with b's turn, which left this global at
    // b's null soldier.
    hostSoldier = a.self.get();
    // Passes a whole 0.09 s interval between locations, so this single call is enough to send one.
    a.network.sendPositionData(0.09f, true);
    ASSERT_TRUE(pumpUntil([copy] { return copy->getRemotePosition().x == 640; }));
    EXPECT_EQ(copy->getRemotePosition().y, 300);
    EXPECT_EQ(cpBodyGetPosition(copy->getBody()).x, 640);
}

TEST_F(HostedSession, ChatIsRelayedWithTheSendersIdAndServerNoticesArrive) {
    join();
    a.network.sendIM("hello");
    ASSERT_TRUE(pumpUntil([this] { return !b.chat.empty(); }));
    EXPECT_EQ(b.chat, (std::vector<std::string>{"1:hello"}));
    // The relay does not echo a chat line to its sender, whereas the countdown below reaches both
    // clients.
    EXPECT_TRUE(a.chat.empty());
    server.startCountdown();
    ASSERT_TRUE(pumpUntil([this] {
        return std::count(a.notices.begin(), a.notices.end(), "StartCountDown") &&
               std::count(b.notices.begin(), b.notices.end(), "StartCountDown");
    }));
}

TEST_F(HostedSession, AServerOnlyKindSentByAPeerChangesNothing) {
    join();
    // Each claim is two bytes, a kind and a peer id; the third byte of a row is not sent. If
    // relayed, the first would renumber b to 9 and the second would remove peer 1 from its list.
    const uint8_t claims[][3] = {{protocol::MID_YOUR_PEERID, 9, 0}, {protocol::MID_PEER_LEFT, 1, 0}};
    for (const auto& claim : claims) a.network.sendDataMessageToAll(claim, 2, true);
    // Sent reliably after the claims, so once it arrives any relayed claim would have arrived
    // before it, and the checks below need no extra waiting time.
    a.network.sendIM("after");
    ASSERT_TRUE(pumpUntil([this] { return !b.chat.empty(); }));
    EXPECT_EQ(b.network.getLocalPeerID(), "2");
    EXPECT_NE(b.network.getPeerPlayers()->objectForKey("1"), nullptr);
    EXPECT_EQ(server.getCounts().stopped, 2u);
}

TEST_F(HostedSession, ADepartureReachesTheOtherClient) {
    join();
    a.network.endMatch();
    ASSERT_TRUE(pumpUntil([this] { return b.network.getPeerPlayers()->count() == 0; }));
    EXPECT_EQ(b.notices.back(), "AfterPeerDisconnected:1");
    // With client 1 gone, the leadership passes to the one that remains.
    EXPECT_EQ(b.network.getLeaderPeerID(), "2");
}

TEST_F(HostedSession, ReliableMessagesSurviveATenthOfPacketsLost) {
    join();
    // The hooks go in after join, so joining itself runs without loss. Both clients and the server
    // have one, so both legs of the relay are lossy.
    a.network.getRakNetInstance()->getPeer()->setDropHook(transport::dropShare(0.1, 7));
    b.network.getRakNetInstance()->getPeer()->setDropHook(transport::dropShare(0.1, 11));
    server.getPeer()->setDropHook(transport::dropShare(0.1, 13));
    constexpr int kMessages = 300;
    std::vector<std::string> expected;
    for (int i = 0; i < kMessages; ++i) {
        a.network.sendIM(std::to_string(i));
        // Comparing with this whole list at the end checks the order as well as loss and doubling.
        expected.push_back("1:" + std::to_string(i));
        // Locations ride along unreliably and may be lost.
        if (i % 10 == 0) {
            const uint8_t location[11] = {protocol::MID_LOCATION, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
            a.network.sendDataMessageToAll(location, sizeof(location), false);
        }
        // Gives a a frame at i = 0, 25, up to 275, twelve in all, so the messages are not all
        // queued before the first one is sent.
        if (i % 25 == 0) pump(a);
    }
    // Uses at least rather than equal, so that a doubled message cannot make the wait run past the
    // count; the comparison at the end decides.
    ASSERT_TRUE(pumpUntil([this] { return b.chat.size() >= kMessages; }, 30000));
    // A little longer: a doubled message would show up now.
    for (int i = 0; i < 200; ++i) {
        server.update(1);
        pump(a);
        pump(b);
    }
    EXPECT_EQ(b.chat, expected);
}

TEST_F(HostedSession, AWeaponCreatedOnOneClientAppearsOnTheOther) {
    join();
    eng::RefPtr<Weapon> weapon(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(7));
    ASSERT_TRUE(weapon);
    weapon->setUUID("1:1");
    weapon->setAmmo(40);
    weapon->setClip(20);
    weapon->setPosition(eng::Point(120, 340));
    eng::RefPtr<Weapon> arrived;
    // Registered under b's address, so TearDown removes it with b's other observers. The callback
    // writes to a local of this test, and the pumping check confines that to b's frames.
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(&b, "PeerWeaponCreated", [&](eng::Ref* o) {
        if (pumping == &b) arrived = dynamic_cast<Weapon*>(o);
    });
    // As the network manager sends what the weapon manager announces with "WeaponCreated".
    const std::vector<uint8_t> bytes = a.network.getDispatcher()->getWeaponCreateData(weapon.get());
    a.network.sendDataMessageToAll(bytes.data(), static_cast<int>(bytes.size()), true);
    // The reference pointer keeps the weapon alive after the frame that posted it, so its fields
    // can be read below.
    ASSERT_TRUE(pumpUntil([&] { return arrived.get() != nullptr; }));
    EXPECT_EQ(arrived->getUUID(), "1:1");
    EXPECT_EQ(arrived->getHostID(), "1");
    EXPECT_EQ(static_cast<int>(arrived->getAmmoType()), 7);
    EXPECT_EQ(arrived->getAmmo(), 40);
    EXPECT_EQ(arrived->getClip(), 20);
    EXPECT_EQ(arrived->getPosition().x, 120);
}
