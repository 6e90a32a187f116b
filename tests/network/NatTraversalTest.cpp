// Two clients of the hosted server over real UDP on loopback linking
// directly: the server introduces them with GUID and address, punches through
// as facilitator, forwards through a proxy port when the punch is refused,
// and introduces them for the relay when neither works. Also the control
// messages' readers and the reachability switch of the peer layer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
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
#include "network/transport/DropHook.h"
#include "network/transport/EnetPeer.h"
#include "network/transport/MessageIdentifier.h"
#include "network/transport/NatTraversalProtocol.h"

namespace {

using transport::Address;
using transport::Guid;
using transport::NatControl;
using transport::NatControlId;
using transport::NatTraversalProtocol;

// One player inside the test process. Received chat is kept as sender and text joined by a colon,
// such as 1:direct.
struct Client {
    NetworkManager network;
    std::vector<std::string> chat;
    RakNetDelegate* transport() { return network.getRakNetInstance(); }
};

// Runs the server and two clients in one process and steps them in turn from the test. The tests
// count on a being peer 1 and b being peer 2, and write these ids as literals.
class NatTraversal : public ::testing::Test {
  protected:
    void SetUp() override {
        server.setDirectConnections(true);
        // Port 0 lets the system pick a free port, so the server has to be running before getPort
        // can supply the value stored in the settings below.
        ASSERT_TRUE(server.start(0, NetworkSettings::kDefaultServerPassword));
        eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
        settings->setStringForKey(NetworkSettings::kHostedServers, "127.0.0.1,LOCAL");
        settings->setIntegerForKey(NetworkSettings::kHostedServerPort, server.getPort());
        // Both clients read the same shared settings, and a fixed port here would have the two of
        // them ask for the same one.
        settings->setIntegerForKey(NetworkSettings::kClientPort, 0);
        settings->setStringForKey(NetworkSettings::kStoredServerList, "");
        for (Client* c : {&a, &b}) {
            eng::NotificationCenter::sharedNotificationCenter()->addObserver(
                c, "ReceivedInstantMessage", [this, c](eng::Ref* o) {
                    // The notification centre is shared, so a line that arrives at one client is
                    // announced to the observers of both. Only the client being updated at that
                    // moment may record it; otherwise each line would show up in both chats.
                    if (pumping != c) return;
                    auto* line = dynamic_cast<eng::Array*>(o);
                    c->chat.push_back(std::string(line->objectAt<eng::String>(0)->getCString()) + ":" +
                                      line->objectAt<eng::String>(1)->getCString());
                });
            c->network.useRakNetQP();
            c->network.setInGame(true);
        }
    }
    void TearDown() override {
        for (Client* c : {&a, &b}) {
            // The observers capture the fixture and the client, so they have to be gone before
            // either is destroyed.
            eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(c);
            c->transport()->shutdown();
        }
        server.stop();
        eng::AutoreleasePool::sharedPool()->clear();
    }

    // Marks the client for the length of its update, which is how the chat observer knows whose
    // message it sees. Outside an update the pointer is null and nothing is recorded.
    void pump(Client& c) {
        pumping = &c;
        c.network.updateNetworkObjects(1.0f / 60);
        pumping = nullptr;
    }

    // Tests the condition before the first step, so a state already reached returns at once. Each
    // round gives the server and then both clients one step; the time limit is looked at between
    // rounds, and running out of it returns false for the caller's ASSERT to report.
    bool pumpUntil(const std::function<bool()>& done, int ms = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            server.update(1);
            pump(a);
            pump(b);
        }
        return true;
    }

    // Both connect; hooks run once both peers exist and before anything is exchanged.
    void connectBoth(const std::function<void()>& beforeExchange = {}) {
        a.network.connectToServer(true);
        b.network.connectToServer(true);
        // Nothing has been pumped yet, so a drop hook set here is in place before the first packet
        // is handled. It could not be set earlier, because getPeer gives null until a client
        // connects.
        if (beforeExchange) beforeExchange();
    }

    // The two ends may finish in different rounds, so both are asked, and for two things: the
    // transport's direct link and the player entry built on it. A link through the proxy counts as
    // direct here too.
    bool linkedDirectly() {
        return a.transport()->getDirectPeers().count(2) && b.transport()->getDirectPeers().count(1) &&
               a.network.getPeerPlayers()->objectForKey("2") && b.network.getPeerPlayers()->objectForKey("1");
    }

    // A line to one player; it travels directly once the two are linked.
    void say(Client& from, const std::string& to, const std::string& text) {
        const auto bytes = from.network.getDispatcher()->getIMData(text);
        from.network.sendDataMessageToPeer(bytes.data(), static_cast<int>(bytes.size()), to, true);
    }

    // Usable only after connectToServer, when the peer exists. The setting holds 0, so the real
    // port has to come from the peer.
    uint16_t portOf(Client& c) { return c.transport()->getPeer()->getBoundPort(); }

    // Declared before the clients and therefore destroyed after them.
    HostedServer server;
    Client a, b;
    Client* pumping = nullptr;
};

TEST_F(NatTraversal, APunchThroughLinksTheTwoAndMessagesToOneGoDirectly) {
    connectBoth();
    ASSERT_TRUE(pumpUntil([this] { return linkedDirectly(); }));
    // One punch serves the pair; the two sides do not start one each.
    EXPECT_EQ(server.getCounts().punches, 1u);
    EXPECT_EQ(server.getForwarderCount(), 0u);
    EXPECT_TRUE(a.transport()->getPendingPunches().empty());
    EXPECT_TRUE(b.transport()->getPendingPunches().empty());

    // Taken after linking, so that traffic from the setup does not blur the comparison. An
    // unchanged count later proves that neither line passed through the server's relay.
    const uint64_t relayedBefore = server.getCounts().relayed;
    say(a, "2", "direct");
    say(b, "1", "back");
    ASSERT_TRUE(pumpUntil([this] { return !a.chat.empty() && !b.chat.empty(); }));
    EXPECT_EQ(b.chat, std::vector<std::string>{"1:direct"});
    EXPECT_EQ(a.chat, std::vector<std::string>{"2:back"});
    EXPECT_EQ(server.getCounts().relayed, relayedBefore);

    // No longer a direct peer: the next line to it goes through the server.
    a.transport()->removePeer(2);
    say(a, "2", "relayed");
    ASSERT_TRUE(pumpUntil([this] { return b.chat.size() == 2; }));
    EXPECT_EQ(b.chat.back(), "1:relayed");
    // Only a dropped the link, and just its one line is added to the count.
    EXPECT_EQ(server.getCounts().relayed, relayedBefore + 1);
}

TEST_F(NatTraversal, ARefusedPunchFallsBackToTheProxy) {
    // Everything b receives straight from a is thrown away, so only a route through the server's host works.
    connectBoth(
        [this] { b.transport()->getPeer()->setDropHook(transport::dropFrom(Address::loopback(portOf(a)))); });
    // The same condition as for a punched link, so the forwarder and forwarding counts below are
    // what tell the two routes apart.
    ASSERT_TRUE(pumpUntil([this] { return linkedDirectly(); }));
    EXPECT_EQ(server.getForwarderCount(), 1u);
    EXPECT_EQ(server.getCounts().forwardings, 1u);
    const bool aAsked = !a.transport()->getProxyTargets().empty();
    const bool bAsked = !b.transport()->getProxyTargets().empty();
    // Comparing the two flags for inequality fails both when neither side asked and when both did.
    EXPECT_NE(aAsked, bAsked) << "exactly the side that started the punch asks for forwarding";

    const uint64_t relayedBefore = server.getCounts().relayed;
    say(a, "2", "through the proxy");
    say(b, "1", "and back");
    ASSERT_TRUE(pumpUntil([this] { return !a.chat.empty() && !b.chat.empty(); }));
    EXPECT_EQ(b.chat, std::vector<std::string>{"1:through the proxy"});
    EXPECT_EQ(a.chat, std::vector<std::string>{"2:and back"});
    // Lines through the proxy port are forwarded as part of the direct link and do not count as
    // relayed messages.
    EXPECT_EQ(server.getCounts().relayed, relayedBefore);
}

TEST_F(NatTraversal, WithoutTheProxyAFailedPunchIsReportedAndTheRelayCarriesThePlayers) {
    server.setProxyEnabled(false);
    // The fallback is switched off at both clients as well as at the server, and before
    // connecting, so that no side tries the proxy once the punch fails.
    for (Client* c : {&a, &b}) c->network.getRakNetInstance()->setUseProxyFallback(false);
    connectBoth(
        [this] { b.transport()->getPeer()->setDropHook(transport::dropFrom(Address::loopback(portOf(a)))); });
    // Waits for the player entries alone, because linkedDirectly would also demand direct peers,
    // and those must stay empty here.
    ASSERT_TRUE(pumpUntil([this] {
        return a.network.getPeerPlayers()->objectForKey("2") && b.network.getPeerPlayers()->objectForKey("1");
    }));
    EXPECT_TRUE(a.transport()->getDirectPeers().empty());
    EXPECT_TRUE(b.transport()->getDirectPeers().empty());
    say(a, "2", "relayed");
    ASSERT_TRUE(pumpUntil([this] { return !b.chat.empty(); }));
    EXPECT_EQ(b.chat, std::vector<std::string>{"1:relayed"});
}

TEST_F(NatTraversal, ASecondRequestForAPendingGuidStartsNothingAndDetectionStaysOff) {
    a.network.rak_detectNATType();
    // The call must not create a peer, which can only be seen before connecting creates one.
    EXPECT_EQ(a.transport()->getPeer(), nullptr);
    connectBoth();
    ASSERT_TRUE(pumpUntil([this] { return a.network.isConnected(); }));
    // The same number as the text passed to connectToPeer, which is how the pending entry is
    // found.
    const Guid unknown{12345};
    a.network.connectToPeer("12345", "127.0.0.1|9", 7, false);
    // Compared with a later size and not with 1, since the punch between a and b may be pending at
    // the same time.
    const size_t pending = a.transport()->getPendingPunches().size();
    a.network.connectToPeer("12345", "127.0.0.1|9", 7, false);
    EXPECT_EQ(a.transport()->getPendingPunches().size(), pending);
    // Pending punches map a GUID to the player id it was requested for. Nothing is pumped between
    // the request and this check, so the entry cannot have ended yet.
    EXPECT_EQ(a.transport()->getPendingPunches().at(unknown), 7);
    // The facilitator knows no such client: the punch ends at once, the players stay as they were.
    ASSERT_TRUE(pumpUntil([this, unknown] { return !a.transport()->getPendingPunches().count(unknown); }));
    EXPECT_EQ(a.network.getPeerPlayers()->objectForKey("7"), nullptr);
    const size_t before = a.transport()->getPendingPunches().size();
    a.network.connectToPeer("not a guid", "127.0.0.1|9", 8, false);
    // A text that is not a number yields no GUID, so no punch is entered.
    EXPECT_EQ(a.transport()->getPendingPunches().size(), before);
}

TEST_F(NatTraversal, ADirectPeerCannotNameItselfAsAnotherPlayer) {
    connectBoth();
    ASSERT_TRUE(pumpUntil([this] { return linkedDirectly(); }));
    // b's direct link now claims id 9, which the server never gave it.
    transport::Peer* peer = b.transport()->getPeer();
    const uint8_t claim[] = {transport::ID_DIRECT_PEER, 3, 9};
    peer->send(claim, sizeof(claim), transport::Reliability::ReliableOrdered,
               a.transport()->getPeer()->getMyGuid());
    // An ordinary line sent after the claim serves as a marker: the checks below wait until it has
    // arrived.
    say(b, "1", "after");
    ASSERT_TRUE(pumpUntil([this] { return !a.chat.empty(); }));
    EXPECT_EQ(a.network.getPeerPlayers()->objectForKey("9"), nullptr);
    EXPECT_EQ(a.transport()->getDirectPeers().size(), 1u);
}

// Control messages: every kind round-trips; every other length and a bad flag are refused.
TEST(NatTraversalProtocolTest, ReadsWhatItWritesAndRefusesEverythingElse) {
    NatControl go;
    go.id = NatControlId::PunchGo;
    // Eight different bytes, so one that is lost or moved changes the value.
    go.guid = Guid{0x0102030405060708ull};
    go.address = Address{0x7f000001, 4321};
    go.initiator = true;
    NatControl refused;
    refused.id = NatControlId::PunchRefused;
    refused.guid = Guid{9};
    refused.refusal = transport::ID_NAT_ALREADY_IN_PROGRESS;
    NatControl request;
    request.id = NatControlId::ForwardRequest;
    request.address = Address{0x0a000002, 9000};
    request.timeoutMs = 7000;
    NatControl reply;
    reply.id = NatControlId::ForwardReply;
    reply.outcome = transport::ForwardOutcome::AllServersBusy;
    reply.proxyPort = 40000;
    // Source and address differ on purpose: a reader that mixed them up would produce other bytes
    // when the message is written again.
    reply.source = Address{1, 2};
    reply.address = Address{3, 4};
    reply.guid = Guid{5};
    NatControl notice;
    notice.id = NatControlId::ForwardNotice;
    notice.proxyPort = 40001;
    notice.source = Address{6, 7};
    notice.guid = Guid{8};
    NatControl punch;
    punch.id = NatControlId::PunchRequest;
    punch.guid = Guid{77};
    for (const NatControl& m : {punch, go, refused, request, reply, notice}) {
        const std::vector<uint8_t> bytes = NatTraversalProtocol::write(m);
        ASSERT_FALSE(bytes.empty());
        const auto back = NatTraversalProtocol::read(bytes.data(), bytes.size());
        ASSERT_TRUE(back) << int(bytes[0]);
        // Compares written bytes instead of structs, so members that a kind does not send play no
        // part.
        EXPECT_EQ(NatTraversalProtocol::write(*back), bytes);
        // Begins at 0, which covers empty input too. Together with the added byte below, this pins
        // each kind to one exact length.
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(NatTraversalProtocol::read(bytes.data(), cut)) << int(bytes[0]) << " cut at " << cut;
        std::vector<uint8_t> longer = bytes;
        longer.push_back(0);
        EXPECT_FALSE(NatTraversalProtocol::read(longer.data(), longer.size()));
    }
    std::vector<uint8_t> badFlag = NatTraversalProtocol::write(go);
    // The initiator flag is the last byte of this kind, and 2 is neither of the two values a flag
    // can have.
    badFlag.back() = 2;
    EXPECT_FALSE(NatTraversalProtocol::read(badFlag.data(), badFlag.size()));
    std::vector<uint8_t> badRefusal = NatTraversalProtocol::write(refused);
    // Here the last byte is the reason for the refusal, and a value outside the known reasons must
    // fail the whole read.
    badRefusal.back() = 66;
    EXPECT_FALSE(NatTraversalProtocol::read(badRefusal.data(), badRefusal.size()));
    std::vector<uint8_t> badOutcome = NatTraversalProtocol::write(reply);
    // The outcome follows directly after the id byte, hence index 1.
    badOutcome[1] = 5;
    EXPECT_FALSE(NatTraversalProtocol::read(badOutcome.data(), badOutcome.size()));
    // An ordinary message whose first byte is no control id must not be taken for one.
    const uint8_t game[] = {134, 7};
    EXPECT_FALSE(NatTraversalProtocol::read(game, sizeof(game)));
}

TEST(InetReachableTest, APeerStartedUnreachableListsNoOwnAddresses) {
    // The switch is static and takes effect at startup, so it is set before the first peer starts
    // and turned back on before the second.
    transport::Peer::setInetReachable(false);
    transport::EnetPeer hidden;
    ASSERT_TRUE(hidden.startup(2, 0));
    transport::Peer::setInetReachable(true);
    transport::EnetPeer listed;
    ASSERT_TRUE(listed.startup(2, 0));
    EXPECT_TRUE(hidden.getLocalAddresses().empty());
    ASSERT_FALSE(listed.getLocalAddresses().empty());
    // The peer was started with port 0, so the listed address has to carry the port actually
    // bound.
    EXPECT_EQ(listed.getLocalAddresses().front().port, listed.getBoundPort());
    // A started peer keeps what it listed.
    transport::Peer::setInetReachable(false);
    EXPECT_FALSE(listed.getLocalAddresses().empty());
    // Restored because the switch applies to the whole process and would otherwise reach tests
    // that run later.
    transport::Peer::setInetReachable(true);
}

}  // namespace
