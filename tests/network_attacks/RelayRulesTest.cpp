// What a hostile player sends through the servers over loopback: both
// servers pass on, answer and stop the same messages, the relay's drop lines
// come at a bounded rate, its peer ids outlast a client that rejoins again
// and again, and discovery answers go only to well-formed pings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AttackSupport.h"
#include "OutputCapture.h"
#include "engine/Log.h"
#include "network/protocol/GameMessageId.h"
#include "network/transport/Handshake.h"

namespace attacks {
namespace {

struct RoutingCase {
    const char* what;
    Bytes sent;
    bool passedOn;
};

Bytes oversized() {
    Bytes frame = {134, 38};
    frame.resize(1500, 7);
    return frame;
}

const RoutingCase kRoutingCases[] = {
    {"a chat line", {134, 38, 1, 2}, true},
    {"a damage report", {134, protocol::MID_DAMAGE2, 1, 2, 3, 4, 5}, true},
    {"a kind the table does not list", {134, 250, 1, 2}, false},
    {"a server's peer-left notice", {134, protocol::MID_PEER_LEFT, 2}, false},
    {"a server's countdown", {134, protocol::MID_START_COUNTDOWN}, false},
    {"a frame beyond the frame buffer", oversized(), false},
    {"a frame without a kind", {134}, false},
};

// Every case goes from one player through the server; a reliable mark after
// it shows that what was to come has come.
template <typename Made>
void routes(Made make) {
    auto server = make();
    ASSERT_TRUE(server->started());
    Player sender, other;
    ASSERT_TRUE(sender.start(server->port()));
    ASSERT_TRUE(other.start(server->port()));
    ASSERT_TRUE(pumpUntil(*server, {&sender, &other}, [&] { return sender.id > 0 && other.id > 0; }));
    uint8_t mark = 0;
    for (const RoutingCase& c : kRoutingCases) {
        ASSERT_TRUE(sender.send(c.sent)) << c.what;
        ASSERT_TRUE(sender.send({134, 38, 0xEE, ++mark}));
        const Bytes seenMark = {134, static_cast<uint8_t>(sender.id), 38, 0xEE, mark};
        ASSERT_TRUE(pumpUntil(*server, {&sender, &other}, [&] { return other.count(seenMark) == 1; }))
            << server->name() << ": " << c.what;
        Bytes relayed = {134, static_cast<uint8_t>(sender.id)};
        if (c.sent.size() > 1) relayed.insert(relayed.end(), c.sent.begin() + 1, c.sent.end());
        EXPECT_EQ(other.count(relayed), c.passedOn ? 1u : 0u) << server->name() << ": " << c.what;
    }
}

TEST(ServerRouting, TheHostedServerPassesOnWhatTheTableAllowsAndNoMore) {
    routes([] { return std::make_unique<Hosted>(); });
}

TEST(ServerRouting, TheLocalRelayPassesOnWhatTheHostedServerPassesOn) {
    routes([] { return std::make_unique<Relay>(); });
}

TEST(ServerRouting, DataThatLooksLikeAConnectionEventIsNoEvent) {
    Relay relay;
    ASSERT_TRUE(relay.started());
    Player forger, other;
    ASSERT_TRUE(forger.start(relay.port()));
    ASSERT_TRUE(other.start(relay.port()));
    ASSERT_TRUE(pumpUntil(relay, {&forger, &other}, [&] { return forger.id > 0 && other.id > 0; }));
    for (const uint8_t event : {transport::ID_DISCONNECTION_NOTIFICATION, transport::ID_CONNECTION_LOST,
                                transport::ID_NEW_INCOMING_CONNECTION})
        ASSERT_TRUE(forger.send({event}));
    ASSERT_TRUE(forger.send({134, 38, 1}));
    ASSERT_TRUE(pumpUntil(relay, {&forger, &other}, [&] {
        return other.count({134, static_cast<uint8_t>(forger.id), 38, 1}) == 1;
    }));
    EXPECT_EQ(relay.get().getClients().size(), 2u);
    EXPECT_EQ(other.count({136, 6, static_cast<uint8_t>(forger.id)}), 0u)
        << "others were told the forger left";
}

TEST(ServerRouting, TheRelayLogsDroppedMessagesAtABoundedRate) {
    Relay relay;
    ASSERT_TRUE(relay.started());
    Player sender, other;
    ASSERT_TRUE(sender.start(relay.port()));
    ASSERT_TRUE(other.start(relay.port()));
    ASSERT_TRUE(pumpUntil(relay, {&sender, &other}, [&] { return sender.id > 0 && other.id > 0; }));
    // The relay's drop lines go to the game's log, at debug level.
    const eng::LogLevel level = eng::getLogLevel();
    eng::setLogLevel(eng::LogLevel::Debug);
    testsupport::OutputCapture capture;
    const auto start = Clock::now();
    for (int i = 0; i < 2000; ++i) sender.send({134, 250, static_cast<uint8_t>(i)});
    sender.send({134, 38, 9});
    const bool through = pumpUntil(
        relay, {&sender, &other},
        [&] {
            return other.count({134, static_cast<uint8_t>(sender.id), 38, 9}) == 1;
        },
        20000);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::string log = capture.stop();
    eng::setLogLevel(level);
    ASSERT_TRUE(through);
    const auto lines = std::count(log.begin(), log.end(), '\n');
    // Five lines a second, and one naming how many were held back.
    EXPECT_LE(lines, static_cast<long>(6 * (seconds + 1))) << log;
    EXPECT_GE(lines, 1);
}

TEST(RelayPeerIds, AClientThatRejoinsAgainAndAgainNeverExhaustsThem) {
    Relay relay(4);
    ASSERT_TRUE(relay.started());
    // The rejoining client keeps only its newest link, so the highest id is
    // always in use while it climbs to 254.
    auto current = std::make_unique<Player>();
    ASSERT_TRUE(current->start(relay.port()));
    ASSERT_TRUE(pumpUntil(relay, {current.get()}, [&] { return current->id > 0; }));
    int highest = current->id;
    for (int rejoin = 0; rejoin < 260; ++rejoin) {
        auto next = std::make_unique<Player>();
        ASSERT_TRUE(next->start(relay.port()));
        ASSERT_TRUE(pumpUntil(relay, {current.get(), next.get()}, [&] { return next->id > 0; }))
            << "rejoin " << rejoin << " got no id";
        highest = std::max(highest, next->id);
        current->peer->closeConnection(current->server, true);
        current->peer->waitForTraffic(0);
        ASSERT_TRUE(pumpUntil(relay, {next.get()}, [&] { return relay.get().getClients().size() == 1; }));
        current = std::move(next);
    }
    EXPECT_EQ(highest, 254);
    std::vector<std::unique_ptr<Player>> later(3);
    std::vector<Player*> all = {current.get()};
    for (auto& player : later) {
        player = std::make_unique<Player>();
        ASSERT_TRUE(player->start(relay.port()));
        all.push_back(player.get());
    }
    ASSERT_TRUE(pumpUntil(relay, all, [&] {
        return std::all_of(later.begin(), later.end(), [](const auto& p) { return p->id > 0; });
    })) << "a later player was refused";
    std::vector<int> ids;
    for (Player* player : all) ids.push_back(player->id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an id was given twice";
}

TEST(DiscoveryAnswers, GoOnlyToWellFormedPingsAndAreNoLargerThanThem) {
    const std::string longName(300, 'n');
    Relay relay(8, false, longName);
    ASSERT_TRUE(relay.started());
    RawSocket searcher;
    const auto ask = [&](const Bytes& ping) {
        searcher.sendTo(relay.port(), ping);
        for (int i = 0; i < 20; ++i) relay.pump();
        return searcher.receive();
    };
    const Bytes ping = transport::Handshake::writeOfflinePing(5);
    ASSERT_EQ(ping.size(), transport::Handshake::kOfflinePingSize);
    const Bytes answer = ask(ping);
    ASSERT_FALSE(answer.empty());
    EXPECT_LE(answer.size(), ping.size());
    const auto pong = transport::Handshake::readOffline(answer.data(), answer.size());
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->response.back(), 0) << "the cut name keeps its terminating zero";

    // The short ping of old, a ping with something in its padding and one
    // with bytes after it all go unanswered.
    Bytes shortPing(ping.begin(), ping.begin() + 13);
    Bytes dirty = ping;
    dirty[60] = 1;
    Bytes longer = ping;
    longer.resize(1400, 0);
    for (const Bytes& malformed : {shortPing, dirty, longer})
        EXPECT_TRUE(ask(malformed).empty()) << malformed.size();
}

}  // namespace
}  // namespace attacks
