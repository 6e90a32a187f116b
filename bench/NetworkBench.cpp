// Figures for the network: writing and reading a location and a damage
// message, and the hosted server and the local relay server relaying 12 and
// 64 clients' locations, each round beside the same round through a bare ENet
// relay in the same run. A round is every client sending one location and
// ending when each has heard all the others; a lost message fails the run.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "HostedServer.h"
#include "network/RakNetLocalServer.h"
#include "network/protocol/GameMessageId.h"
#include "network/protocol/MessageCodec.h"
#include "network/protocol/MessageLayouts.h"
#include "network/transport/EnetPeer.h"
#include "network/transport/MessageIdentifier.h"
#include "network/transport/RelayFrame.h"

namespace {

using protocol::FieldValue;
constexpr const char* kPassword = "lanternsFoghorns&";

// The bytes are the message BM_EncodeLocation builds, with two-byte numbers low byte first: 0x2c,
// 0x01 is 300, 0xd8, 0xff is -40 and 0x00, 0x80 is 32768. A second message id sits in the middle,
// where the encoder's seventh value goes. These 20 bytes are also the payload of every relay
// round.
const std::vector<uint8_t> kLocation = {
    protocol::MID_LOCATION_MOTION, 0x2c, 0x01, 0xd8, 0xff, 0x00, 0x80, 10, 4, 0,
    protocol::MID_MOTION,          100,  0,    255,  64,   128,  90,   50, 0, 18};
// Matches the values in BM_EncodeDamage: 0xf6 and 0xfb are -10 and -5 as signed bytes, and the
// text "12" closes the message with neither a length nor a terminator.
const std::vector<uint8_t> kDamage = {protocol::MID_DAMAGE, 0xf6, 0xfb, 12, 20, 7, 255, 1, '1', '2'};

}  // namespace

static void BM_EncodeLocation(benchmark::State& state) {
    // Declared outside the loop, so one buffer serves all iterations and the figure is not mostly
    // allocation.
    std::vector<uint8_t> out;
    const FieldValue values[] = {
        FieldValue::of(300), FieldValue::of(-40), FieldValue::of(32768), FieldValue::of(10),
        FieldValue::of(4),   FieldValue::of(0),   FieldValue::of(20),    FieldValue::of(100),
        FieldValue::of(0),   FieldValue::of(255), FieldValue::of(64),    FieldValue::of(128),
        FieldValue::of(90),  FieldValue::of(50),  FieldValue::of(0),     FieldValue::of(18)};
    for (auto _ : state) {
        protocol::encodeMessage(protocol::layouts::locationWithMotion, protocol::MID_LOCATION_MOTION, values,
                                out);
        // Without a use of the result the compiler could drop the encoding it is meant to time.
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EncodeLocation);

static void BM_DecodeLocation(benchmark::State& state) {
    // One message object is decoded into again and again, as a receiver holding on to its storage
    // would do.
    protocol::DecodedMessage message;
    for (auto _ : state) {
        protocol::decodeMessage(kLocation, message);
        benchmark::DoNotOptimize(message.fields[0].number);
    }
}
BENCHMARK(BM_DecodeLocation);

static void BM_EncodeDamage(benchmark::State& state) {
    std::vector<uint8_t> out;
    // The seven numbers take one byte each in kDamage, and the text field comes last.
    const FieldValue values[] = {FieldValue::of(-10), FieldValue::of(-5),  FieldValue::of(12),
                                 FieldValue::of(20),  FieldValue::of(7),   FieldValue::of(255),
                                 FieldValue::of(1),   FieldValue::of("12")};
    for (auto _ : state) {
        protocol::encodeMessage(protocol::layouts::damage, protocol::MID_DAMAGE, values, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EncodeDamage);

static void BM_DecodeDamage(benchmark::State& state) {
    protocol::DecodedMessage message;
    for (auto _ : state) {
        protocol::decodeMessage(kDamage, message);
        benchmark::DoNotOptimize(message.fields[0].number);
    }
}
BENCHMARK(BM_DecodeDamage);

namespace {

using Clock = std::chrono::steady_clock;
// A round not complete by then counts what is missing as lost.
constexpr auto kRoundLimit = std::chrono::milliseconds(200);

// Takes a copy because nth_element reorders its input. With an even count it returns the upper of
// the two middle values, so 4 rounds give the third smallest; an empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// ENet's throttle drops unreliable packets after one slow round trip; a relay
// that must lose nothing turns it off, as the game's transport does.
void keepEveryPacket(ENetPeer* peer) {
    // The last argument is the throttle's deceleration. At 0 a slow round trip can no longer lower
    // the share of unreliable packets that ENet lets through.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                 ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
}

// A relay with its clients: one round is every client's location sent, the
// relay served and the clients drained until all have heard all the others.
class Rig {
  public:
    virtual ~Rig() = default;
    // Must be asked before the first round: a rig whose set-up failed may have no links or frame
    // to send with.
    virtual bool ready() const = 0;
    virtual void send(int client) = 0;
    // Relay and clients share one thread, so nothing is relayed unless this is called. It must not
    // block, or its waiting would be counted in the round.
    virtual void serve() = 0;
    // Returns how many relayed locations the client has received since the last call.
    virtual int drain(int client) = 0;

    // The round's microseconds; adds what did not arrive to lost.
    double round(int clients, long& lost) {
        const Clock::time_point start = Clock::now();
        for (int c = 0; c < clients; ++c) send(c);
        // Nobody hears his own location, so 12 clients expect 12 * 11 = 132 messages and 64 expect
        // 4032.
        const int expected = clients * (clients - 1);
        int got = 0;
        const Clock::time_point end = start + kRoundLimit;
        // The deadline is looked at once per pass, so a pass that has begun is finished even when
        // it runs over the limit.
        while (got < expected && Clock::now() < end) {
            serve();
            for (int c = 0; c < clients; ++c) got += drain(c);
        }
        // Clamped at 0, so a surplus in one round cannot cancel a loss counted in another.
        lost += std::max(0, expected - got);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
};

// Clients on the game's transport, as the game's hosts are.
class TransportClients {
  public:
    // Connects the clients one after another, calling serve while each waits, because the server
    // runs on this same thread and could not answer otherwise. Gives up, returning false, when one
    // client takes longer than ten seconds.
    template <class Serve>
    bool connect(int count, uint16_t port, Serve serve) {
        for (int c = 0; c < count; ++c) {
            peers_.push_back(std::make_unique<transport::EnetPeer>());
            peers_[c]->startup(2, 0);
            peers_[c]->connect("127.0.0.1", port, kPassword, 12, 500);
            // A fresh Guid counts as not assigned; the loop below ends once the acceptance packet
            // has supplied the server's.
            links_.emplace_back();
            const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
            while (!links_[c].isAssigned()) {
                if (Clock::now() > end) return false;
                serve();
                peers_[c]->waitForTraffic(1);
                // Empties the queue fully; whatever arrives besides the acceptance is dropped.
                while (auto packet = peers_[c]->receive())
                    if (packet->data[0] == transport::ID_CONNECTION_REQUEST_ACCEPTED)
                        links_[c] = packet->guid;
            }
        }
        // The joins and introductions are done with before the rounds.
        for (int i = 0; i < 50; ++i) {
            // Fifty passes of serving and discarding, so that messages about joining clients
            // neither cost time in the first round nor wait in a queue.
            serve();
            for (auto& peer : peers_)
                while (peer->receive()) {
                }
        }
        // The frame is built once and sent unchanged by every client in every round, which keeps
        // its construction out of the timing.
        transport::RelayFrame::write(transport::ID_RELAY_ALL_UNRELIABLE, -1, kLocation.data(),
                                     kLocation.size(), frame_);
        return true;
    }
    void send(int c) {
        peers_[c]->send(frame_.data(), frame_.size(), transport::Reliability::UnreliableSequenced, links_[c]);
        // Sent at once, as the bare relay's clients flush.
        peers_[c]->flush();
    }
    // Counts relay frames alone; other traffic is taken off the queue and ignored, so it cannot
    // make a round look complete.
    int drain(int c) {
        int got = 0;
        while (auto packet = peers_[c]->receive())
            if (packet->data[0] == transport::ID_RELAY_ALL_UNRELIABLE) ++got;
        return got;
    }

  private:
    std::vector<std::unique_ptr<transport::EnetPeer>> peers_;
    std::vector<transport::Guid> links_;
    std::vector<uint8_t> frame_;
};

class HostedRig : public Rig {
  public:
    explicit HostedRig(int clients) {
        // The && matters: the port is read only after the server has started, and a failed start
        // skips the clients. The lambda lets the connecting clients pump this server.
        started_ = server_.start(0, kPassword, static_cast<unsigned>(clients)) &&
                   clients_.connect(clients, server_.getPort(), [this] { server_.update(0); });
    }
    bool ready() const override { return started_; }
    void send(int c) override { clients_.send(c); }
    void serve() override { server_.update(0); }
    int drain(int c) override { return clients_.drain(c); }

  private:
    // Declared before the clients, so it is destroyed after them.
    HostedServer server_;
    TransportClients clients_;
    bool started_ = false;
};

class LocalRelayRig : public Rig {
  public:
    explicit LocalRelayRig(int clients) {
        // The same pattern as HostedRig: start first, then ask for the port that was bound, then
        // connect the clients while pumping the relay.
        started_ = relay_.startServer("0", clients, "Bench") &&
                   clients_.connect(clients, relay_.getBoundPort(), [this] { relay_.updateServer(0); });
    }
    bool ready() const override { return started_; }
    void send(int c) override { clients_.send(c); }
    void serve() override { relay_.updateServer(0); }
    int drain(int c) override { return clients_.drain(c); }

  private:
    RakNetLocalServer relay_;
    TransportClients clients_;
    bool started_ = false;
};

// The floor: a relay written straight on ENet, with the same frames.
class RawEnetRig : public Rig {
  public:
    // Any early return leaves started_ false, which is how a failed set-up reaches ready(). The
    // destructor still frees the hosts made so far.
    explicit RawEnetRig(int clients) {
        enet_initialize();
        // Port 0 lets the system choose a free port, so the rig can run beside the relay under
        // test; the chosen port is read back from the socket below.
        ENetAddress any{ENET_HOST_ANY, 0};
        server_ = enet_host_create(&any, static_cast<size_t>(clients), 2, 0, 0);
        if (!server_) return;
        ENetAddress bound;
        enet_socket_get_address(server_->socket, &bound);
        ENetEvent event;
        for (int c = 0; c < clients; ++c) {
            // A client host has no address to listen on and room for one peer, its link to the
            // server.
            clients_.push_back(enet_host_create(nullptr, 1, 2, 0, 0));
            ENetAddress target{0, bound.port};
            enet_address_set_host(&target, "127.0.0.1");
            links_.push_back(enet_host_connect(clients_[c], &target, 2, 0));
            bool connected = false;
            const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
            while (!connected) {
                if (Clock::now() > end) return;
                // The server waits up to a millisecond for traffic, which keeps this loop from
                // spinning; the client is then polled without waiting. Both ends turn the throttle
                // off as their own connect event arrives.
                while (enet_host_service(server_, &event, 1) > 0)
                    if (event.type == ENET_EVENT_TYPE_CONNECT) keepEveryPacket(event.peer);
                while (enet_host_service(clients_[c], &event, 0) > 0)
                    if (event.type == ENET_EVENT_TYPE_CONNECT) {
                        keepEveryPacket(event.peer);
                        connected = true;
                    }
            }
        }
        // One id byte and the 20 bytes of the location, 21 in all.
        frame_ = {transport::ID_RELAY_ALL_UNRELIABLE};
        frame_.insert(frame_.end(), kLocation.begin(), kLocation.end());
        started_ = true;
    }
    ~RawEnetRig() override {
        for (ENetHost* client : clients_) enet_host_destroy(client);
        if (server_) enet_host_destroy(server_);
    }
    bool ready() const override { return started_; }
    void send(int c) override {
        // Flags of 0 make the packet unreliable but sequenced, matching the mode the transport's
        // clients send with. The flush puts it on the wire now instead of at the next service
        // call.
        enet_peer_send(links_[c], 0, enet_packet_create(frame_.data(), frame_.size(), 0));
        enet_host_flush(clients_[c]);
    }
    void serve() override {
        // The same relay step: the sender's id in front, to every other client.
        ENetEvent event;
        while (enet_host_service(server_, &event, 0) > 0) {
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            // The id byte stays first and a fixed byte 1 stands for the sender's id, so a 21-byte
            // frame leaves as 22 bytes.
            relayed_.assign({event.packet->data[0], 1});
            relayed_.insert(relayed_.end(), event.packet->data + 1,
                            event.packet->data + event.packet->dataLength);
            // The peers array holds a slot for every possible client, used or not, hence the test
            // of the state as well as of the sender.
            for (size_t p = 0; p < server_->peerCount; ++p) {
                ENetPeer* peer = &server_->peers[p];
                if (peer == event.peer || peer->state != ENET_PEER_STATE_CONNECTED) continue;
                enet_peer_send(peer, 0, enet_packet_create(relayed_.data(), relayed_.size(), 0));
            }
            // A received packet belongs to the receiver, so it is freed here once its bytes are
            // copied out.
            enet_packet_destroy(event.packet);
        }
        // Queued packets would otherwise wait for the next service call, and the clients drained
        // right after this would find nothing.
        enet_host_flush(server_);
    }
    int drain(int c) override {
        int got = 0;
        ENetEvent event;
        while (enet_host_service(clients_[c], &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                ++got;
                enet_packet_destroy(event.packet);
            }
        return got;
    }

  private:
    ENetHost* server_ = nullptr;
    std::vector<ENetHost*> clients_;
    std::vector<ENetPeer*> links_;
    std::vector<uint8_t> frame_;
    std::vector<uint8_t> relayed_;
    bool started_ = false;
};

// Each iteration is one round through the relay under test and one through
// the bare relay; the counters are the median rounds and their ratio.
template <class Relay>
void relayBesideRawEnet(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    // Both rigs are built and connected before the loop, so connecting costs no measured time.
    Relay relay(clients);
    RawEnetRig floor(clients);
    if (!relay.ready() || !floor.ready()) {
        state.SkipWithError("the clients could not connect");
        return;
    }
    std::vector<double> rounds, floorRounds;
    long lost = 0, floorLost = 0;
    // The two relays take turns within one iteration, so a change in the machine's load falls on
    // both alike.
    for (auto _ : state) {
        rounds.push_back(relay.round(clients, lost));
        floorRounds.push_back(floor.round(clients, floorLost));
    }
    const double m = median(rounds), f = median(floorRounds);
    state.counters["median_round_us"] = m;
    state.counters["raw_enet_median_round_us"] = f;
    state.counters["ratio"] = f > 0 ? m / f : 0;
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["raw_enet_lost"] = static_cast<double>(floorLost);
    // An error after the loop still marks the run as failed, so a round that was cut short by the
    // limit cannot pass for a result.
    if (lost > 0 || floorLost > 0) {
        state.SkipWithError("messages were lost");
    }
}

}  // namespace

// The time the benchmark library reports covers both relays' rounds together; the counters hold
// the figures to compare.
static void BM_HostedServerRoundBesideRawEnet(benchmark::State& state) {
    relayBesideRawEnet<HostedRig>(state);
}
BENCHMARK(BM_HostedServerRoundBesideRawEnet)
    ->ArgName("clients")
    ->Arg(12)
    ->Arg(64)
    ->Unit(benchmark::kMicrosecond);

static void BM_LocalRelayServerRoundBesideRawEnet(benchmark::State& state) {
    relayBesideRawEnet<LocalRelayRig>(state);
}
BENCHMARK(BM_LocalRelayServerRoundBesideRawEnet)
    ->ArgName("clients")
    ->Arg(12)
    ->Arg(64)
    ->Unit(benchmark::kMicrosecond);
