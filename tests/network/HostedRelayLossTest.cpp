// The hosted server relays everything it is given: 12 and 64 clients over
// real UDP on loopback, each sending a location (unreliable) every round and
// a chat line (reliable) every other round; on this quiet link every location
// reaches every other client, and every chat line arrives once and in order.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "HostedServer.h"
#include "network/protocol/GameMessageId.h"
#include "network/transport/EnetPeer.h"
#include "network/transport/MessageIdentifier.h"
#include "network/transport/RelayFrame.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kPassword = "lanternsFoghorns&";

struct Case {
    int clients;
    int rounds;
};

// The test list names the case rather than dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.clients << " clients, " << c.rounds << " rounds";
}

// A location whose x field carries the round.
std::vector<uint8_t> location(int round) {
    std::vector<uint8_t> payload = {protocol::MID_LOCATION_MOTION, 0,   0, 0xd8, 0xff, 0x00, 0x80, 10, 4, 0,
                                    protocol::MID_MOTION,          100, 0, 255,  64,   128,  90,   50, 0, 18};
    // The round is stored low byte first over the two zeros in the template. Round 300 becomes
    // 0x2c and 0x01, and drain rebuilds it as 0x2c | 1 << 8. One byte would not do for 400 rounds.
    payload[1] = static_cast<uint8_t>(round & 0xff);
    payload[2] = static_cast<uint8_t>(round >> 8);
    std::vector<uint8_t> frame;
    transport::RelayFrame::write(transport::ID_RELAY_ALL_UNRELIABLE, -1, payload.data(), payload.size(),
                                 frame);
    return frame;
}

// A chat line numbered by its sender.
std::vector<uint8_t> chat(int line) {
    // drain relies on this exact prefix: it skips the five characters of "line " and reads the
    // rest as the number.
    const std::string text = "line " + std::to_string(line);
    std::vector<uint8_t> payload = {protocol::MID_CHAT, 0};
    payload.insert(payload.end(), text.begin(), text.end());
    std::vector<uint8_t> frame;
    transport::RelayFrame::write(transport::ID_RELAY_ALL, -1, payload.data(), payload.size(), frame);
    return frame;
}

// What one client heard, by the sender's peer id.
struct Heard {
    // A flag per round hides repeats, so a location that arrives twice still counts once. The chat
    // lists below keep repeats and order, because those are checked.
    std::vector<std::vector<bool>> locations;  // [sender][round]
    std::vector<std::vector<int>> lines;       // [sender] in arrival order
};

// Holds no state of its own and only carries the Case parameter into the test.
class HostedRelayLoss : public ::testing::TestWithParam<Case> {};

}  // namespace

// The test drives both ends itself: nothing is recorded in heard unless server.update and drain
// keep being called in turn, which is why each wait below is a loop over the two with a deadline.
TEST_P(HostedRelayLoss, EveryMessageArrivesAndReliableOnesOnceInOrder) {
    const Case c = GetParam();
    HostedServer server;
    ASSERT_TRUE(server.start(0, kPassword, static_cast<unsigned>(c.clients)));
    std::vector<std::unique_ptr<transport::EnetPeer>> clients;
    std::vector<transport::Guid> links(static_cast<size_t>(c.clients));
    // -1 marks a client that has not been told its peer id yet, and the connect loop waits on it.
    std::vector<int> ids(static_cast<size_t>(c.clients), -1);
    std::vector<Heard> heard(static_cast<size_t>(c.clients));
    // Peer ids are expected to run from 1 to the number of clients and index the tables directly.
    // With 12 clients there are 13 rows, and row 0 stays unused.
    const int idLimit = c.clients + 1;
    for (Heard& h : heard) {
        h.locations.assign(static_cast<size_t>(idLimit),
                           std::vector<bool>(static_cast<size_t>(c.rounds), false));
        h.lines.resize(static_cast<size_t>(idLimit));
    }
    // Counts relayed frames with a sender outside the expected ids or with content no client sent.
    long strays = 0;
    auto drain = [&](size_t k) {
        while (auto packet = clients[k]->receive()) {
            const std::vector<uint8_t>& d = packet->data;
            // The guid that comes with the acceptance is the destination for everything this
            // client sends later.
            if (d[0] == transport::ID_CONNECTION_REQUEST_ACCEPTED) links[k] = packet->guid;
            if (d.size() == 3 && d[0] == transport::ID_SERVER_MESSAGE && d[1] == protocol::MID_YOUR_PEERID)
                ids[k] = d[2];
            // Other traffic is skipped without counting as a stray. The size check also makes d[1]
            // and d[2] safe to read below.
            if (d.size() < 3 ||
                (d[0] != transport::ID_RELAY_ALL && d[0] != transport::ID_RELAY_ALL_UNRELIABLE))
                continue;
            // A client sends identifier and payload, but receives identifier, sender and payload,
            // so payload byte n is found at d[n + 2].
            const int from = d[1];
            if (from <= 0 || from >= idLimit) {
                ++strays;
            } else if (d[0] == transport::ID_RELAY_ALL_UNRELIABLE && d.size() > 4 &&
                       d[2] == protocol::MID_LOCATION_MOTION) {
                // These are payload bytes 1 and 2 of the location. The check that follows keeps a
                // wrong round from indexing past the table.
                const int round = d[3] | d[4] << 8;
                if (round < c.rounds)
                    heard[k].locations[static_cast<size_t>(from)][static_cast<size_t>(round)] = true;
            } else if (d[0] == transport::ID_RELAY_ALL && d[2] == protocol::MID_CHAT) {
                // Skips four bytes (identifier, sender, MID_CHAT and the zero after it) and then
                // the five characters of "line ".
                heard[k].lines[static_cast<size_t>(from)].push_back(
                    std::stoi(std::string(d.begin() + 4 + 5, d.end())));
            } else {
                ++strays;
            }
        }
    };
    // Clients join one at a time, each waiting for its peer id before the next is created. The
    // deadline turns a failed join into a test failure instead of a hang.
    for (size_t k = 0; k < static_cast<size_t>(c.clients); ++k) {
        clients.push_back(std::make_unique<transport::EnetPeer>());
        ASSERT_TRUE(clients[k]->startup(2, 0));
        clients[k]->connect("127.0.0.1", server.getPort(), kPassword, 12, 500);
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (ids[k] < 0 && Clock::now() < end) {
            server.update(1);
            drain(k);
        }
        ASSERT_GT(ids[k], 0) << "client " << k << " got no peer id";
    }
    // Everyone has heard of everyone before the rounds start.
    for (int i = 0; i < 100; ++i) {
        server.update(1);
        for (size_t k = 0; k < clients.size(); ++k) drain(k);
    }

    // One round: each client's location (and every other round its chat line), then wait
    // until every other client has the round's locations.
    const size_t others = clients.size() - 1;
    // Both the number of the next chat line and the count sent so far by each client. Lines go out
    // in even rounds, so 400 rounds give 200 lines, numbered 0 to 199.
    int lines = 0;
    for (int round = 0; round < c.rounds; ++round) {
        const std::vector<uint8_t> where = location(round);
        const std::vector<uint8_t> said = chat(lines);
        for (size_t k = 0; k < clients.size(); ++k) {
            clients[k]->send(where.data(), where.size(), transport::Reliability::UnreliableSequenced,
                             links[k]);
            if (round % 2 == 0)
                clients[k]->send(said.data(), said.size(), transport::Reliability::ReliableOrdered, links[k]);
            clients[k]->waitForTraffic(0);
        }
        // Raised only after all clients have sent, so they share the same number within a round.
        if (round % 2 == 0) ++lines;
        auto complete = [&] {
            for (size_t k = 0; k < clients.size(); ++k) {
                size_t got = 0;
                // Counts senders rather than packets. A client does not get its own location back,
                // so the target is one less than the number of clients.
                for (size_t from = 1; from < heard[k].locations.size(); ++from)
                    if (heard[k].locations[from][static_cast<size_t>(round)]) ++got;
                if (got < others) return false;
            }
            return true;
        };
        // A round that stays incomplete is given up after two seconds. The missing locations are
        // still counted at the end, so giving up does not hide a loss.
        const auto end = Clock::now() + std::chrono::seconds(2);
        while (!complete() && Clock::now() < end) {
            server.update(0);
            for (size_t k = 0; k < clients.size(); ++k) drain(k);
        }
    }
    // The last reliable lines settle.
    const auto end = Clock::now() + std::chrono::seconds(5);
    auto linesIn = [&] {
        for (size_t k = 0; k < clients.size(); ++k)
            for (size_t k2 = 0; k2 < clients.size(); ++k2)
                if (k != k2 &&
                    heard[k].lines[static_cast<size_t>(ids[k2])].size() < static_cast<size_t>(lines))
                    return false;
        return true;
    };
    while (!linesIn() && Clock::now() < end) {
        server.update(1);
        for (size_t k = 0; k < clients.size(); ++k) drain(k);
    }

    long lostLocations = 0, badLines = 0;
    std::vector<int> expected(static_cast<size_t>(lines));
    for (int i = 0; i < lines; ++i) expected[static_cast<size_t>(i)] = i;
    for (size_t k = 0; k < clients.size(); ++k) {
        for (size_t k2 = 0; k2 < clients.size(); ++k2) {
            if (k == k2) continue;
            const size_t from = static_cast<size_t>(ids[k2]);
            for (bool arrived : heard[k].locations[from]) lostLocations += arrived ? 0 : 1;
            // Comparing whole lists catches a lost, repeated or misplaced line at once. The count
            // is of receiver and sender pairs, not of lines.
            if (heard[k].lines[from] != expected) ++badLines;
        }
        EXPECT_TRUE(heard[k].lines[static_cast<size_t>(ids[k])].empty()) << "a client heard itself";
    }
    // With 12 clients and 400 rounds the total is 400 * 12 * 11 = 52800 locations.
    EXPECT_EQ(lostLocations, 0) << "of " << c.rounds * clients.size() * others << " locations";
    EXPECT_EQ(badLines, 0) << "senders whose chat lines came lost, doubled or out of order";
    EXPECT_EQ(strays, 0);
    EXPECT_EQ(server.getCounts().malformed, 0u);
    for (auto& client : clients) client->shutdown(0);
}

// The suffix is built from the client count alone, and gtest needs unique names, so two cases with
// equal client counts would clash.
INSTANTIATE_TEST_SUITE_P(Clients, HostedRelayLoss, ::testing::Values(Case{12, 400}, Case{64, 60}),
                         [](const auto& info) { return std::to_string(info.param.clients) + "Clients"; });
