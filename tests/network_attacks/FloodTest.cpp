// Floods of datagrams at the servers over loopback: garbage at the local
// relay while two players talk through it, and connect requests that are
// never acknowledged at both servers while a real player joins.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>

#include "AttackSupport.h"

namespace attacks {
namespace {

// Sends about `perSecond` datagrams a second to the port until stopped:
// random bytes, about 2 KB on average, one of 64 KB in fifty.
class GarbageFlood {
  public:
    GarbageFlood(uint16_t port, int perSecond) {
        thread_ = std::thread([this, port, perSecond] {
            RawSocket socket;
            std::mt19937 random(7);
            Bytes garbage(65000);
            for (uint8_t& b : garbage) b = static_cast<uint8_t>(random());
            const auto start = Clock::now();
            while (!stop_) {
                const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                const auto due = static_cast<uint64_t>(elapsed * perSecond);
                while (sent_ < due && !stop_) {
                    const size_t size = sent_ % 50 == 49 ? garbage.size() : 200 + random() % 1500;
                    socket.sendTo(port, garbage.data() + random() % 64, std::min(size, garbage.size() - 64));
                    ++sent_;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    ~GarbageFlood() {
        stop_ = true;
        thread_.join();
    }
    uint64_t sent() const { return sent_; }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> sent_{0};
    std::thread thread_;
};

TEST(RelayUnderFlood, KeepsDeliveringBetweenPlayersWhileGarbageFloodsItsSocket) {
    Relay relay(8, true);
    ASSERT_TRUE(relay.started());
    Player a, b;
    ASSERT_TRUE(a.start(relay.port()));
    ASSERT_TRUE(b.start(relay.port()));
    // The relay serves itself: the loop only serves the players.
    const auto joined = [&] { return a.id > 0 && b.id > 0; };
    ASSERT_TRUE(pumpUntil(relay, {&a, &b}, joined));

    // Two senders of 40,000 a second each.
    GarbageFlood flood(relay.port(), 40000);
    GarbageFlood flood2(relay.port(), 40000);
    const auto start = Clock::now();
    uint8_t mark = 0;
    auto lastSend = Clock::now() - std::chrono::seconds(1);
    while (Clock::now() - start < std::chrono::seconds(4)) {
        if (Clock::now() - lastSend >= std::chrono::milliseconds(20)) {
            a.send({134, 38, ++mark});
            lastSend = Clock::now();
        }
        for (Player* player : {&a, &b}) {
            player->peer->waitForTraffic(1);
            player->poll();
        }
    }
    std::vector<Clock::time_point> delivered;
    for (size_t i = 0; i < b.frames.size(); ++i)
        if (b.frames[i].size() == 4 && b.frames[i][0] == 134 && b.frames[i][2] == 38)
            delivered.push_back(b.arrivals[i]);
    const uint64_t sent = flood.sent() + flood2.sent();
    ASSERT_GT(delivered.size(), 100u) << "flood datagrams sent: " << sent;
    auto longest = std::chrono::milliseconds(0);
    for (size_t i = 1; i < delivered.size(); ++i)
        longest = std::max(
            longest, std::chrono::duration_cast<std::chrono::milliseconds>(delivered[i] - delivered[i - 1]));
    EXPECT_LT(longest.count(), 250) << "flood datagrams sent: " << sent;
    // On a loaded machine (or under a sanitizer) the senders may fall short of
    // 80,000 a second; half of it still floods the socket many times over.
    EXPECT_GT(sent, 160000u) << "the flood did not reach half its rate";
}

// An ENet connect request as anyone may send it from any claimed source:
// 52 bytes that make the host answer and wait for an acknowledgement that
// never comes.
Bytes connectRequest(uint32_t connectId) {
    struct {
        ENetProtocolHeader header;
        ENetProtocolConnect connect;
    } __attribute__((packed)) request{};
    request.header.peerID = htons(static_cast<uint16_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                                  static_cast<uint16_t>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
    request.header.sentTime = htons(1);
    request.connect.header.command = static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_CONNECT) |
                                     static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    request.connect.header.channelID = 0xFF;
    request.connect.header.reliableSequenceNumber = htons(1);
    request.connect.outgoingPeerID = htons(0);
    request.connect.incomingSessionID = 0xFF;
    request.connect.outgoingSessionID = 0xFF;
    request.connect.mtu = htonl(1400);
    request.connect.windowSize = htonl(32768);
    request.connect.channelCount = htonl(2);
    request.connect.packetThrottleInterval = htonl(5000);
    request.connect.packetThrottleAcceleration = htonl(2);
    request.connect.packetThrottleDeceleration = htonl(2);
    request.connect.connectID = connectId;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&request);
    return Bytes(bytes, bytes + sizeof request);
}

// 1,000 unanswered connect requests a minute, for long enough to have filled
// every slot of either server had its slots waited out ENet's own time-outs;
// a player who then joins is numbered within 2 s.
void joinsThroughConnectFlood(Server& server) {
    RawSocket attacker;
    ASSERT_EQ(connectRequest(1).size(), 52u);
    uint32_t connectId = 1;
    auto nextRequest = Clock::now();
    const auto flood = [&] {
        while (Clock::now() >= nextRequest) {
            attacker.sendTo(server.port(), connectRequest(++connectId));
            nextRequest += std::chrono::milliseconds(60);
        }
    };
    const auto floodStart = Clock::now();
    while (Clock::now() - floodStart < std::chrono::milliseconds(5500)) {
        flood();
        server.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GT(connectId, 80u);

    Player player;
    const auto joinStart = Clock::now();
    ASSERT_TRUE(player.start(server.port()));
    const bool numbered = pumpUntil(
        server, {&player},
        [&] {
            flood();
            return player.id > 0;
        },
        2000);
    EXPECT_TRUE(numbered) << server.name() << ": no id within 2 s of asking";
    if (numbered) {
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - joinStart).count(),
                  2000);
    }
}

TEST(ConnectRequestFlood, APlayerJoinsTheHostedServerWithin2s) {
    Hosted hosted;
    ASSERT_TRUE(hosted.started());
    joinsThroughConnectFlood(hosted);
}

TEST(ConnectRequestFlood, APlayerJoinsTheLocalRelayWithin2s) {
    Relay relay;
    ASSERT_TRUE(relay.started());
    joinsThroughConnectFlood(relay);
}

}  // namespace
}  // namespace attacks
