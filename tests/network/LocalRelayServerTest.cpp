// The local relay server over real UDP on loopback: clients are plain peers
// started by the test, reading the frames the server writes byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "network/RakNetLocalServer.h"
#include "network/transport/EnetPeer.h"
#include "network/transport/MessageIdentifier.h"

using namespace transport;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr const char* kPassword = "lanternsFoghorns&";

// Holds one peer and what it has received. Only pumpUntil fills received, so the queries below see
// nothing new until the test pumps.
struct Client {
    std::unique_ptr<EnetPeer> peer = std::make_unique<EnetPeer>();
    Guid server;
    std::vector<Packet> received;
    bool accepted = false;

    // Data frames only, in arrival order.
    std::vector<Bytes> frames() const {
        // Copies the matching packets afresh on each call. Bytes below ID_USER_PACKET_ENUM mark
        // the transport's own notices, which are left out here; hasIdentifier finds those.
        std::vector<Bytes> out;
        for (const Packet& p : received)
            if (!p.data.empty() && p.data[0] >= ID_USER_PACKET_ENUM) out.push_back(p.data);
        return out;
    }
    bool has(const Bytes& frame) const {
        for (const Bytes& f : frames())
            if (f == frame) return true;
        return false;
    }
    bool hasIdentifier(uint8_t id) const {
        for (const Packet& p : received)
            if (!p.data.empty() && p.data[0] == id) return true;
        return false;
    }
    void send(const Bytes& bytes) {
        // The first byte picks the delivery, so the frame must not be empty: {137, 15, 1} goes
        // unreliable and sequenced, {134, 38, 1} reliable and ordered. The ordering of the
        // reliable ones is what barrier and answered rest on.
        const bool unreliable = bytes[0] == 137 || bytes[0] == 138;
        ASSERT_TRUE(peer->send(bytes.data(), bytes.size(),
                               unreliable ? Reliability::UnreliableSequenced : Reliability::ReliableOrdered,
                               server));
    }
};

// Server and clients share the test's thread, and frames move only while pumpUntil runs. A check
// that something did not arrive therefore needs a later frame to wait for first, which barrier and
// answered provide.
class LocalRelayServer : public ::testing::Test {
  protected:
    void SetUp() override {
        // The server reads its time from now, so a test moves the clock by adding to it instead of
        // sleeping.
        relay = std::make_unique<RakNetLocalServer>(nullptr, [this] { return now; });
        // Port 0 lets the system pick a free port; clients ask getBoundPort for the real one.
        ASSERT_TRUE(relay->startServer("0", 8, "Den of Foxes"));
    }

    // Tests the condition before pumping, so one that already holds returns at once with nothing
    // served. Returns false when the time runs out.
    bool pumpUntil(const std::function<bool()>& done, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            relay->updateServer(0.016f);
            for (auto& client : clients)
                while (auto packet = client->peer->receive()) {
                    // The server's guid is taken before the packet is moved into received; send
                    // needs it as its destination.
                    if (packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED) {
                        client->accepted = true;
                        client->server = packet->guid;
                    }
                    client->received.push_back(std::move(*packet));
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Connects a new client and waits until the server has numbered it.
    Client& join(const char* password = kPassword) {
        // The client must be in the list before the wait below, because pumpUntil reads only the
        // peers it finds there.
        clients.push_back(std::make_unique<Client>());
        Client& client = *clients.back();
        // These are EXPECTs because an ASSERT cannot be used in a function that returns a value;
        // after a failure the test carries on with this client.
        EXPECT_TRUE(client.peer->startup(2, 0));
        EXPECT_EQ(client.peer->connect("127.0.0.1", relay->getBoundPort(), password, 12, 500),
                  ConnectResult::Started);
        const size_t before = relay->getClients().size();
        // Waits for both sides: the client holds its {136, 1, id} frame and the server's table has
        // grown by exactly one. Another client leaving during the wait would keep the count from
        // matching.
        EXPECT_TRUE(pumpUntil([&] {
            for (const Bytes& f : client.frames())
                if (f.size() == 3 && f[0] == 136 && f[1] == 1)
                    return relay->getClients().size() == before + 1;
            return false;
        }));
        return client;
    }

    static uint8_t idOf(const Client& client) {
        // The id is the third byte: {136, 1, 3} gives 3. A client not yet numbered gives 0.
        for (const Bytes& f : client.frames())
            if (f.size() == 3 && f[0] == 136 && f[1] == 1) return f[2];
        return 0;
    }

    // A reliable frame from sender that every other client sees after whatever
    // the server sent them before it.
    void barrier(Client& sender, uint8_t mark) {
        // The server puts the sender's id after the first byte, so mark 1 from client 2 arrives as
        // {134, 2, 38, 1}. Use a new mark for each call by the same sender in a test, or the
        // earlier frame ends the wait at once.
        sender.send({134, 38, mark});
        const Bytes relayed = {134, idOf(sender), 38, mark};
        ASSERT_TRUE(pumpUntil([&] {
            // Each listed client except the sender has to receive the mark, so one that has left
            // or never joined makes the wait time out.
            for (auto& c : clients)
                if (c.get() != &sender && !c->has(relayed)) return false;
            return true;
        }));
    }
    // The answer to a server ping reaches the sender after everything sent to it before.
    void answered(Client& sender) {
        // Earlier answers stay in received, so the wait looks for a higher count; looking for the
        // frame alone would accept an old answer.
        const size_t pings = count(sender, {136, 7});
        sender.send({134, 7});
        ASSERT_TRUE(pumpUntil([&] { return count(sender, {136, 7}) > pings; }));
    }
    static size_t count(const Client& c, const Bytes& frame) {
        size_t n = 0;
        for (const Bytes& f : c.frames()) n += f == frame;
        return n;
    }

    // Declared before relay and so destroyed after it, since the server's clock reads this member.
    std::time_t now = 1000;
    std::unique_ptr<RakNetLocalServer> relay;
    // Held by pointer so that the references join returns stay valid when the vector grows.
    std::vector<std::unique_ptr<Client>> clients;
};

}  // namespace

TEST_F(LocalRelayServer, NumbersClientsFromTwoAndTellsTheOthersWhoCameAndWent) {
    Client& host = join();
    Client& guest = join();
    EXPECT_EQ(idOf(host), 2);
    EXPECT_EQ(idOf(guest), 3);
    EXPECT_TRUE(host.has({136, 2, 3, 0}));
    Client& third = join();
    EXPECT_EQ(idOf(third), 4);
    ASSERT_TRUE(pumpUntil([&] { return host.has({136, 2, 4, 0}) && guest.has({136, 2, 4, 0}); }));
    // A newcomer is not told who is already there.
    EXPECT_FALSE(third.has({136, 2, 2, 0}));
    EXPECT_FALSE(third.has({136, 2, 3, 0}));

    // The largest id leaving frees it for the next client; a middle one does not.
    third.peer->closeConnection(host.server, true);
    third.peer->closeConnection(third.server, true);
    ASSERT_TRUE(pumpUntil([&] { return host.has({136, 6, 4}) && guest.has({136, 6, 4}); }));
    EXPECT_EQ(relay->getClients().size(), 2u);
    // Ids 2 and 3 remain, so the next is one past the largest: 4 again.
    EXPECT_EQ(idOf(join()), 4);
    guest.peer->closeConnection(guest.server, true);
    ASSERT_TRUE(pumpUntil([&] { return host.has({136, 6, 3}); }));
    // Now 2 and 4 remain, and the newcomer gets 5 although 3 is unused.
    EXPECT_EQ(idOf(join()), 5);
}

TEST_F(LocalRelayServer, RelaysToEveryoneElseAndToOneWithTheSenderId) {
    Client& a = join();
    Client& b = join();
    Client& c = join();
    const uint8_t ida = idOf(a), idc = idOf(c);

    a.send({134, 38, 'h', 'i'});
    ASSERT_TRUE(pumpUntil([&] {
        return b.has({134, ida, 38, 'h', 'i'}) && c.has({134, ida, 38, 'h', 'i'});
    }));
    a.send({137, 15, 1, 2, 3});
    ASSERT_TRUE(pumpUntil([&] { return b.has({137, ida, 15, 1, 2, 3}) && c.has({137, ida, 15, 1, 2, 3}); }));
    // An echo of the reliable frame would have reached the sender before this answer, so its
    // absence can be checked next.
    answered(a);
    EXPECT_FALSE(a.has({134, ida, 38, 'h', 'i'}));

    // For a single receiver the target id is replaced by the sender's and 135 becomes 134: {135,
    // 4, 30} from client 2 arrives as {134, 2, 30}. In the same way 138 becomes 137 below.
    a.send({135, idc, 30});
    ASSERT_TRUE(pumpUntil([&] { return c.has({134, ida, 30}); }));
    a.send({138, idc, 15, 9});
    ASSERT_TRUE(pumpUntil([&] { return c.has({137, ida, 15, 9}); }));
    // Nobody has id 99: nothing is delivered.
    a.send({135, 99, 30});
    barrier(a, 1);
    EXPECT_FALSE(b.has({134, ida, 30}));
    // Still one copy, so the frame addressed to 99 did not fall through to another client.
    EXPECT_EQ(count(c, {134, ida, 30}), 1u);
}

TEST_F(LocalRelayServer, AnswersPingsPlayerCountsAndSpawnRequestsItself) {
    Client& a = join();
    Client& b = join();
    // Brings the number of clients to three, the count expected in the answer to {134, 8}.
    join();
    const uint8_t ida = idOf(a);

    answered(a);
    a.send({134, 8});
    ASSERT_TRUE(pumpUntil([&] { return a.has({136, 8, 3, 0, 3, 0, 0, 0}); }));
    // A connect failure is printed and still relayed.
    a.send({134, 5, 7});
    ASSERT_TRUE(pumpUntil([&] { return b.has({134, ida, 5, 7}); }));
    // Once b has the mark, a relayed ping or count request would have arrived too.
    barrier(a, 1);
    EXPECT_FALSE(b.has({134, ida, 7}));
    EXPECT_FALSE(b.has({134, ida, 8}));

    // Spawn points: x = 100, y = -2 as signed 16-bit little-endian.
    const Bytes request = {134, 61, 100, 0, 0xfe, 0xff};
    a.send(request);
    answered(a);
    // {136, 61, 0} is the refusal. The first request for a free point gets none and is recorded.
    EXPECT_EQ(count(a, {136, 61, 0}), 0u);
    ASSERT_EQ(relay->getSpawnRequests().size(), 1u);
    EXPECT_EQ(relay->getSpawnRequests().front().x, 100);
    EXPECT_EQ(relay->getSpawnRequests().front().y, -2);
    // At 1003 another client asks for the point a took at 1000, and is refused.
    now += 3;
    b.send(request);
    ASSERT_TRUE(pumpUntil([&] { return b.has({136, 61, 0}); }));
    now += 3;
    a.send(request);
    answered(a);
    EXPECT_EQ(count(a, {136, 61, 0}), 0u);
    // At 1006 the holder asks again: the entry is renewed with the new time, not added a second
    // time, and b's refused request left none.
    EXPECT_EQ(relay->getSpawnRequests().size(), 1u);
    EXPECT_EQ(relay->getSpawnRequests().front().time, now);
    barrier(a, 2);
    EXPECT_FALSE(b.has({134, ida, 61, 100, 0, 0xfe, 0xff}));
}

TEST_F(LocalRelayServer, DropsMalformedFramesAndKindsOnlyAServerSends) {
    Client& a = join();
    Client& b = join();
    const uint8_t ida = idOf(a), idb = idOf(b);
    const std::vector<Bytes> dropped = {
        {134},                 // no kind
        {135, idb},            // a target but no kind
        {138, idb},            //
        {136, 1, 9},           // clients do not write server frames
        {139, 6, 2},           //
        {140, 38, 1},          // nor direct-peer frames
        {134, 1, 9},           // a peer id handed out by a client
        {134, 2, 9, 0},        // a join announced by a client
        {134, 6, idb},         // a departure announced by a client
        {135, idb, 54, 0, 0},  // a disconnect ordered by a client
        {134, 61, 5},          // a spawn request without its point
    };
    // Sent ahead of the mark, so any reliable one the server passed on would reach b before the
    // barrier ends.
    for (const Bytes& frame : dropped) a.send(frame);
    barrier(a, 1);
    for (const Bytes& f : b.frames()) {
        if (f.size() >= 2 && f[0] == 134 && f[1] == ida) {
            // The barrier's own frame is the only one from a that b may hold.
            EXPECT_EQ(f, (Bytes{134, ida, 38, 1})) << "relayed a frame that should have been dropped";
        }
    }
    EXPECT_TRUE(relay->getSpawnRequests().empty());
    // The announced departure and the ordered disconnect left b in the table.
    EXPECT_EQ(relay->getClients().size(), 2u);
}

TEST_F(LocalRelayServer, DisconnectPeerClosesThatClientWhichLeavesTheTable) {
    Client& a = join();
    Client& b = join();
    // An unknown id, text that is not a number and empty text must each leave both clients
    // connected.
    relay->disconnectPeer("77");
    relay->disconnectPeer("x3");
    relay->disconnectPeer("");
    EXPECT_EQ(relay->getClients().size(), 2u);
    relay->disconnectPeer(std::to_string(idOf(b)));
    ASSERT_TRUE(pumpUntil([&] {
        // The closed client learns of it through a transport notice, which frames() filters out,
        // hence hasIdentifier.
        return a.has({136, 6, idOf(b)}) && b.hasIdentifier(ID_DISCONNECTION_NOTIFICATION);
    }));
    EXPECT_EQ(relay->getClients().size(), 1u);
}

TEST_F(LocalRelayServer, RefusesAWrongPasswordAndClientsBeyondTheLimit) {
    relay->setMaxConnections(1);
    join();
    // Built by hand because join would wait for a number that a refused client never gets.
    clients.push_back(std::make_unique<Client>());
    Client& late = *clients.back();
    ASSERT_TRUE(late.peer->startup(2, 0));
    ASSERT_EQ(late.peer->connect("127.0.0.1", relay->getBoundPort(), kPassword, 12, 500),
              ConnectResult::Started);
    ASSERT_TRUE(pumpUntil([&] { return late.hasIdentifier(ID_NO_FREE_INCOMING_CONNECTIONS); }));

    // Makes room again, so the next refusal can only come from the password.
    relay->setMaxConnections(4);
    clients.push_back(std::make_unique<Client>());
    Client& wrong = *clients.back();
    ASSERT_TRUE(wrong.peer->startup(2, 0));
    ASSERT_EQ(wrong.peer->connect("127.0.0.1", relay->getBoundPort(), "guess", 12, 500),
              ConnectResult::Started);
    ASSERT_TRUE(pumpUntil([&] { return wrong.hasIdentifier(ID_INVALID_PASSWORD); }));
    EXPECT_EQ(relay->getClients().size(), 1u);
}

TEST_F(LocalRelayServer, AnswersDiscoveryPingsWithTheSessionNameOnlyWhileItHasRoom) {
    // Never connects; it is listed only so that pumpUntil collects its replies.
    Client& searcher = *clients.emplace_back(std::make_unique<Client>());
    ASSERT_TRUE(searcher.peer->startup(1, 0));
    searcher.peer->pingUnconnected(Address::loopback(relay->getBoundPort()), true);
    ASSERT_TRUE(pumpUntil([&] { return searcher.hasIdentifier(ID_UNCONNECTED_PONG); }));
    const Bytes& pong = searcher.received.back().data;
    const std::string name = "Den of Foxes";
    // Five bytes come before the name and a zero after it: 5 + 12 + 1 = 18.
    ASSERT_EQ(pong.size(), 5 + name.size() + 1);
    EXPECT_EQ(std::string(pong.begin() + 5, pong.end() - 1), name);
    EXPECT_EQ(pong.back(), 0);

    relay->setMaxConnections(1);
    join();
    // The first pong would satisfy the next wait at once. This also ends the use of pong, which
    // refers into received.
    searcher.received.clear();
    searcher.peer->pingUnconnected(Address::loopback(relay->getBoundPort()), true);
    // Silence is the expected result and costs the whole wait, hence the short limit.
    EXPECT_FALSE(pumpUntil([&] { return searcher.hasIdentifier(ID_UNCONNECTED_PONG); }, 300));
    // With false the server answers even when full, which shows that the silence above came from
    // the limit.
    searcher.peer->pingUnconnected(Address::loopback(relay->getBoundPort()), false);
    EXPECT_TRUE(pumpUntil([&] { return searcher.hasIdentifier(ID_UNCONNECTED_PONG); }));
}

TEST(LocalRelayServerStart, AFailedStartLeavesAServerThatDoesNothing) {
    RakNetLocalServer taken;
    ASSERT_TRUE(taken.startServer("0", 4, "first"));
    // Three ways to fail: a port already in use, text that is not a number, and a number above
    // 65535.
    for (const std::string& port :
         {std::to_string(taken.getBoundPort()), std::string("port"), std::string("70000")}) {
        RakNetLocalServer relay;
        EXPECT_FALSE(relay.startServer(port, 4, "second")) << port;
        EXPECT_FALSE(relay.isRunning());
        // After the failed start these calls must return without effect, and the client table
        // stays empty.
        relay.updateServer(0.016f);
        relay.disconnectPeer("2");
        relay.setMaxConnections(3);
        EXPECT_TRUE(relay.getClients().empty());
    }
}
