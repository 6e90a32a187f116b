// The peer layer's contract, held by the socket peer over real UDP on
// loopback and by the in-memory peer alike.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "network/transport/EnetPeer.h"
#include "network/transport/LoopbackNetwork.h"
#include "network/transport/LoopbackPeer.h"
#include "network/transport/MessageIdentifier.h"

using namespace transport;

namespace {

constexpr const char* kPassword = "lanternsFoghorns&";

class PeerContract : public ::testing::TestWithParam<bool> {
  protected:
    bool overSockets() const { return GetParam(); }

    std::unique_ptr<Peer> makePeer() {
        if (overSockets()) return std::make_unique<EnetPeer>();
        return network_.createPeer();
    }

    void SetUp() override {
        server = makePeer();
        client = makePeer();
        ASSERT_TRUE(server->startup(4, 0));
        ASSERT_TRUE(client->startup(4, 0));
        server->setIncomingPassword(kPassword);
        server->setMaximumIncomingConnections(2);
    }

    // Serves both peers until done() holds or the wait runs out; every packet goes to its own list.
    // The wait is long: a loaded machine may leave the socket peers unserved for seconds.
    bool pumpUntil(const std::function<bool()>& done, int ms = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            drain(*server, toServer);
            drain(*client, toClient);
            for (auto& [peer, packets] : extra) drain(*peer, *packets);
            if (overSockets()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static void drain(Peer& peer, std::vector<Packet>& into) {
        while (auto packet = peer.receive()) into.push_back(std::move(*packet));
    }

    static bool has(const std::vector<Packet>& packets, uint8_t identifier) {
        for (const Packet& p : packets)
            if (!p.data.empty() && p.data[0] == identifier) return true;
        return false;
    }

    void connectClient() {
        ASSERT_EQ(client->connect("127.0.0.1", server->getBoundPort(), kPassword, 12, 500),
                  ConnectResult::Started);
        ASSERT_TRUE(pumpUntil([&] {
            return has(toClient, ID_CONNECTION_REQUEST_ACCEPTED) && has(toServer, ID_NEW_INCOMING_CONNECTION);
        }));
    }

    LoopbackNetwork network_;
    std::unique_ptr<Peer> server, client;
    std::vector<Packet> toServer, toClient;
    std::vector<std::pair<Peer*, std::vector<Packet>*>> extra;
};

}  // namespace

TEST_P(PeerContract, ConnectsWithThePasswordAndTellsBothSidesWhoIsWho) {
    connectClient();
    const Packet& accepted = toClient.back();
    EXPECT_EQ(accepted.guid, server->getMyGuid());
    EXPECT_EQ(accepted.address.port, server->getBoundPort());
    EXPECT_EQ(toServer.back().guid, client->getMyGuid());
    EXPECT_TRUE(client->isConnected(server->getMyGuid()));
    EXPECT_EQ(client->connect("127.0.0.1", server->getBoundPort(), kPassword, 12, 500),
              ConnectResult::AlreadyConnected);
}

TEST_P(PeerContract, RefusesAWrongPasswordAndAFullHouse) {
    ASSERT_EQ(client->connect("127.0.0.1", server->getBoundPort(), "wrong", 12, 500), ConnectResult::Started);
    ASSERT_TRUE(pumpUntil([&] { return has(toClient, ID_INVALID_PASSWORD); }));
    EXPECT_FALSE(has(toServer, ID_NEW_INCOMING_CONNECTION));
    EXPECT_EQ(server->getConnectionCount(), 0u);

    server->setMaximumIncomingConnections(0);
    toClient.clear();
    ASSERT_EQ(client->connect("127.0.0.1", server->getBoundPort(), kPassword, 12, 500),
              ConnectResult::Started);
    ASSERT_TRUE(pumpUntil([&] { return has(toClient, ID_NO_FREE_INCOMING_CONNECTIONS); }));
}

TEST_P(PeerContract, AnAttemptNobodyAnswersFails) {
    auto silent = makePeer();
    ASSERT_TRUE(silent->startup(1, 0));
    const uint16_t port = silent->getBoundPort();
    silent->shutdown(0);
    ASSERT_EQ(client->connect("127.0.0.1", port, kPassword, 2, 100), ConnectResult::Started);
    EXPECT_EQ(client->connect("127.0.0.1", port, kPassword, 2, 100), ConnectResult::AlreadyInProgress);
    ASSERT_TRUE(pumpUntil([&] { return has(toClient, ID_CONNECTION_ATTEMPT_FAILED); }));
    EXPECT_EQ(client->connect("no such host.invalid", 1, kPassword, 1, 1), ConnectResult::CannotResolve);
}

TEST_P(PeerContract, ReliableDataArrivesWholeAndInOrder) {
    connectClient();
    for (uint8_t i = 0; i < 50; ++i) {
        const uint8_t message[] = {134, i, static_cast<uint8_t>(i * 3)};
        ASSERT_TRUE(
            client->send(message, sizeof(message), Reliability::ReliableOrdered, server->getMyGuid()));
    }
    const size_t before = toServer.size();
    ASSERT_TRUE(pumpUntil([&] { return toServer.size() >= before + 50; }));
    for (uint8_t i = 0; i < 50; ++i) {
        const Packet& p = toServer[before + i];
        ASSERT_EQ(p.data.size(), 3u);
        EXPECT_EQ(p.data[1], i);
        EXPECT_EQ(p.guid, client->getMyGuid());
    }
    EXPECT_FALSE(client->send(nullptr, 0, Reliability::ReliableOrdered, server->getMyGuid()));
    EXPECT_FALSE(client->send(toServer[0].data.data(), 1, Reliability::ReliableOrdered, Guid{12345}));
}

TEST_P(PeerContract, PacketsOfEverySizeKeepTheirBytesWhileLaterOnesArrive) {
    connectClient();
    // Around the size a packet holds without a heap block, and far past it.
    const size_t sizes[] = {1, 2, 47, 48, 49, 50, 300, 5000};
    for (const size_t size : sizes) {
        std::vector<uint8_t> message(size, static_cast<uint8_t>(size));
        message[0] = 134;
        for (size_t i = 1; i < size; ++i) message[i] = static_cast<uint8_t>(size + i);
        ASSERT_TRUE(client->send(message.data(), size, Reliability::ReliableOrdered, server->getMyGuid()));
    }
    const size_t before = toServer.size();
    ASSERT_TRUE(pumpUntil([&] { return toServer.size() >= before + std::size(sizes); }));
    for (size_t n = 0; n < std::size(sizes); ++n) {
        const Packet& p = toServer[before + n];
        ASSERT_EQ(p.data.size(), sizes[n]);
        EXPECT_EQ(p.data[0], 134);
        for (size_t i = 1; i < sizes[n]; ++i) ASSERT_EQ(p.data[i], static_cast<uint8_t>(sizes[n] + i)) << i;
    }
}

TEST_P(PeerContract, AFlushSendsWhatIsQueuedWithoutServingTheSender) {
    connectClient();
    const uint8_t message[] = {134, 1, 2};
    ASSERT_TRUE(
        client->send(message, sizeof(message), Reliability::UnreliableSequenced, server->getMyGuid()));
    client->flush();
    // Only the server is served from here on.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    std::optional<Packet> got;
    while (!got && std::chrono::steady_clock::now() < end) {
        server->waitForTraffic(5);
        got = server->receive();
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->data, (std::vector<uint8_t>{134, 1, 2}));
}

TEST_P(PeerContract, AClosedLinkIsReportedToTheOtherSideOnly) {
    connectClient();
    client->closeConnection(server->getMyGuid(), true);
    ASSERT_TRUE(pumpUntil([&] { return has(toServer, ID_DISCONNECTION_NOTIFICATION); }));
    EXPECT_FALSE(has(toClient, ID_DISCONNECTION_NOTIFICATION));
    EXPECT_FALSE(client->isConnected(server->getMyGuid()));
}

TEST_P(PeerContract, ShutdownTellsTheLinkedPeers) {
    connectClient();
    server->shutdown(300);
    ASSERT_TRUE(pumpUntil([&] { return has(toClient, ID_DISCONNECTION_NOTIFICATION); }));
    EXPECT_FALSE(server->isActive());
}

TEST_P(PeerContract, OfflinePingIsAnsweredWithTheReplyData) {
    server->setOfflinePingResponse({'R', 'O', 'O', 'M', 0});
    client->pingUnconnected(Address::loopback(server->getBoundPort()));
    ASSERT_TRUE(pumpUntil([&] { return has(toClient, ID_UNCONNECTED_PONG); }));
    const Packet& pong = toClient.back();
    ASSERT_EQ(pong.data.size(), 10u);
    EXPECT_EQ(std::string(pong.data.begin() + 5, pong.data.end() - 1), "ROOM");
    EXPECT_EQ(pong.guid, server->getMyGuid());
    EXPECT_EQ(server->getConnectionCount(), 0u);
}

TEST_P(PeerContract, AnOpenPingIsAnsweredOnlyWhileThereIsRoom) {
    server->setMaximumIncomingConnections(1);
    client->pingUnconnected(Address::loopback(server->getBoundPort()), true);
    ASSERT_TRUE(pumpUntil([&] { return has(toClient, ID_UNCONNECTED_PONG); }));
    connectClient();
    toClient.clear();
    client->pingUnconnected(Address::loopback(server->getBoundPort()), true);
    client->pingUnconnected(Address::loopback(server->getBoundPort()), false);
    ASSERT_TRUE(pumpUntil([&] { return has(toClient, ID_UNCONNECTED_PONG); }));
    pumpUntil([] { return false; }, overSockets() ? 100 : 1);
    size_t pongs = 0;
    for (const Packet& p : toClient) pongs += p.data[0] == ID_UNCONNECTED_PONG;
    EXPECT_EQ(pongs, 1u);
}

INSTANTIATE_TEST_SUITE_P(Peers, PeerContract, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OverUdp" : "InMemory"; });

// A tenth of every datagram dropped on both sides: reliable data still arrives once each, in order.
TEST(PeerLoss, ReliableDataSurvivesATenthOfDatagramsDropped) {
    EnetPeer server, client;
    ASSERT_TRUE(server.startup(2, 0));
    ASSERT_TRUE(client.startup(2, 0));
    server.setIncomingPassword(kPassword);
    server.setMaximumIncomingConnections(1);
    server.setDropHook(dropShare(0.1, 7));
    client.setDropHook(dropShare(0.1, 11));
    ASSERT_EQ(client.connect("127.0.0.1", server.getBoundPort(), kPassword, 40, 500), ConnectResult::Started);
    std::vector<Packet> atServer, atClient;
    const auto pump = [&] {
        while (auto p = server.receive()) atServer.push_back(std::move(*p));
        while (auto p = client.receive()) atClient.push_back(std::move(*p));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!client.isConnected(server.getMyGuid()) && std::chrono::steady_clock::now() < deadline) pump();
    ASSERT_TRUE(client.isConnected(server.getMyGuid()));
    constexpr int kCount = 300;
    std::vector<int> order;
    for (int i = 0; i < kCount; ++i) {
        const uint8_t message[] = {134, static_cast<uint8_t>(i & 0xff), static_cast<uint8_t>(i >> 8)};
        client.send(message, sizeof(message), Reliability::ReliableOrdered, server.getMyGuid());
        if (i % 10 == 0) pump();
    }
    while (std::chrono::steady_clock::now() < deadline) {
        pump();
        order.clear();
        for (const Packet& p : atServer)
            if (p.data.size() == 3 && p.data[0] == 134) order.push_back(p.data[1] | (p.data[2] << 8));
        if (order.size() >= kCount) break;
    }
    ASSERT_EQ(order.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(order[i], i);
}
