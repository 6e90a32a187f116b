// Figures for the network: writing and reading a location and a damage
// message, and the hosted server and the local relay server relaying twelve
// clients' locations beside a bare ENet relay carrying the same load in the
// same program.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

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
constexpr int kClients = 12;
constexpr const char* kPassword = "lanternsFoghorns&";

const std::vector<uint8_t> kLocation = {protocol::MID_LOCATION_MOTION, 0x2c, 0x01, 0xd8, 0xff, 0x00, 0x80, 10, 4, 0,
                                        protocol::MID_MOTION, 100, 0, 255, 64, 128, 90, 50, 0, 18};
const std::vector<uint8_t> kDamage = {protocol::MID_DAMAGE, 0xf6, 0xfb, 12, 20, 7, 255, 1, '1', '2'};

}  // namespace

static void BM_EncodeLocation(benchmark::State& state) {
    std::vector<uint8_t> out;
    const FieldValue values[] = {FieldValue::of(300), FieldValue::of(-40), FieldValue::of(32768), FieldValue::of(10),
                                 FieldValue::of(4),   FieldValue::of(0),   FieldValue::of(20),    FieldValue::of(100),
                                 FieldValue::of(0),   FieldValue::of(255), FieldValue::of(64),    FieldValue::of(128),
                                 FieldValue::of(90),  FieldValue::of(50),  FieldValue::of(0),     FieldValue::of(18)};
    for (auto _ : state) {
        protocol::encodeMessage(protocol::layouts::locationWithMotion, protocol::MID_LOCATION_MOTION, values, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EncodeLocation);

static void BM_DecodeLocation(benchmark::State& state) {
    protocol::DecodedMessage message;
    for (auto _ : state) {
        protocol::decodeMessage(kLocation, message);
        benchmark::DoNotOptimize(message.fields[0].number);
    }
}
BENCHMARK(BM_DecodeLocation);

static void BM_EncodeDamage(benchmark::State& state) {
    std::vector<uint8_t> out;
    const FieldValue values[] = {FieldValue::of(-10), FieldValue::of(-5), FieldValue::of(12), FieldValue::of(20),
                                 FieldValue::of(7),   FieldValue::of(255), FieldValue::of(1), FieldValue::of("12")};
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

// One round: every client sends one location; done when each has heard the eleven others.
template <class Send, class Serve, class Drain>
void relayRounds(benchmark::State& state, Send send, Serve serve, Drain drain) {
    long delivered = 0, lost = 0;
    for (auto _ : state) {
        for (int c = 0; c < kClients; ++c) send(c);
        int got = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (got < kClients * (kClients - 1) && std::chrono::steady_clock::now() < end) {
            serve();
            for (int c = 0; c < kClients; ++c) got += drain(c);
        }
        delivered += got;
        lost += kClients * (kClients - 1) - got;
    }
    state.counters["delivered"] = benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
    state.counters["lost"] = static_cast<double>(lost);
}

}  // namespace

static void BM_HostedServerRelaysTwelveClients(benchmark::State& state) {
    HostedServer server;
    if (!server.start(0, kPassword)) {
        state.SkipWithError("no socket");
        return;
    }
    std::vector<std::unique_ptr<transport::EnetPeer>> clients;
    std::vector<transport::Guid> links(kClients);
    for (int c = 0; c < kClients; ++c) {
        clients.push_back(std::make_unique<transport::EnetPeer>());
        clients[c]->startup(2, 0);
        clients[c]->connect("127.0.0.1", server.getPort(), kPassword, 12, 500);
        while (!links[c].isAssigned()) {
            server.update(1);
            while (auto packet = clients[c]->receive())
                if (packet->data[0] == transport::ID_CONNECTION_REQUEST_ACCEPTED) links[c] = packet->guid;
        }
    }
    for (int i = 0; i < 50; ++i) {
        server.update(1);
        for (auto& client : clients)
            while (client->receive()) {
            }
    }
    std::vector<uint8_t> frame;
    transport::RelayFrame::write(transport::ID_RELAY_ALL_UNRELIABLE, -1, kLocation.data(), kLocation.size(), frame);
    relayRounds(
        state,
        [&](int c) {
            clients[c]->send(frame.data(), frame.size(), transport::Reliability::UnreliableSequenced, links[c]);
            // Sent at once, as the bare relay's clients flush.
            clients[c]->waitForTraffic(0);
        },
        [&] { server.update(0); },
        [&](int c) {
            int got = 0;
            while (auto packet = clients[c]->receive())
                if (packet->data[0] == transport::ID_RELAY_ALL_UNRELIABLE) ++got;
            return got;
        });
}
BENCHMARK(BM_HostedServerRelaysTwelveClients)->Unit(benchmark::kMicrosecond);

static void BM_LocalRelayServerRelaysTwelveClients(benchmark::State& state) {
    RakNetLocalServer relay;
    if (!relay.startServer("0", kClients, "Bench")) {
        state.SkipWithError("no socket");
        return;
    }
    std::vector<std::unique_ptr<transport::EnetPeer>> clients;
    std::vector<transport::Guid> links(kClients);
    for (int c = 0; c < kClients; ++c) {
        clients.push_back(std::make_unique<transport::EnetPeer>());
        clients[c]->startup(2, 0);
        clients[c]->connect("127.0.0.1", relay.getBoundPort(), kPassword, 12, 500);
        while (!links[c].isAssigned()) {
            relay.updateServer(0);
            clients[c]->waitForTraffic(1);
            while (auto packet = clients[c]->receive())
                if (packet->data[0] == transport::ID_CONNECTION_REQUEST_ACCEPTED) links[c] = packet->guid;
        }
    }
    for (int i = 0; i < 50; ++i) {
        relay.updateServer(0);
        for (auto& client : clients)
            while (client->receive()) {
            }
    }
    std::vector<uint8_t> frame;
    transport::RelayFrame::write(transport::ID_RELAY_ALL_UNRELIABLE, -1, kLocation.data(), kLocation.size(), frame);
    relayRounds(
        state,
        [&](int c) {
            clients[c]->send(frame.data(), frame.size(), transport::Reliability::UnreliableSequenced, links[c]);
        },
        [&] { relay.updateServer(0); },
        [&](int c) {
            int got = 0;
            while (auto packet = clients[c]->receive())
                if (packet->data[0] == transport::ID_RELAY_ALL_UNRELIABLE) ++got;
            return got;
        });
}
BENCHMARK(BM_LocalRelayServerRelaysTwelveClients)->Unit(benchmark::kMicrosecond);

static void BM_RawEnetRelaysTwelveClients(benchmark::State& state) {
    enet_initialize();
    ENetAddress any{ENET_HOST_ANY, 0};
    ENetHost* server = enet_host_create(&any, kClients, 2, 0, 0);
    ENetAddress bound;
    enet_socket_get_address(server->socket, &bound);
    std::vector<ENetHost*> clients;
    std::vector<ENetPeer*> links;
    ENetEvent event;
    for (int c = 0; c < kClients; ++c) {
        clients.push_back(enet_host_create(nullptr, 1, 2, 0, 0));
        ENetAddress target{0, bound.port};
        enet_address_set_host(&target, "127.0.0.1");
        links.push_back(enet_host_connect(clients[c], &target, 2, 0));
        bool connected = false;
        while (!connected) {
            while (enet_host_service(server, &event, 1) > 0) {
            }
            while (enet_host_service(clients[c], &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
        }
    }
    std::vector<uint8_t> frame{transport::ID_RELAY_ALL_UNRELIABLE};
    frame.insert(frame.end(), kLocation.begin(), kLocation.end());
    std::vector<uint8_t> relayed;
    relayRounds(
        state,
        [&](int c) {
            enet_peer_send(links[c], 0, enet_packet_create(frame.data(), frame.size(), 0));
            enet_host_flush(clients[c]);
        },
        [&] {
            // The same relay step: the sender's id in front, to every other client.
            while (enet_host_service(server, &event, 0) > 0) {
                if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                relayed.assign({event.packet->data[0], 1});
                relayed.insert(relayed.end(), event.packet->data + 1, event.packet->data + event.packet->dataLength);
                for (size_t p = 0; p < server->peerCount; ++p) {
                    ENetPeer* peer = &server->peers[p];
                    if (peer == event.peer || peer->state != ENET_PEER_STATE_CONNECTED) continue;
                    enet_peer_send(peer, 0, enet_packet_create(relayed.data(), relayed.size(), 0));
                }
                enet_packet_destroy(event.packet);
            }
            enet_host_flush(server);
        },
        [&](int c) {
            int got = 0;
            while (enet_host_service(clients[c], &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    ++got;
                    enet_packet_destroy(event.packet);
                }
            return got;
        });
    for (ENetHost* client : clients) enet_host_destroy(client);
    enet_host_destroy(server);
}
BENCHMARK(BM_RawEnetRelaysTwelveClients)->Unit(benchmark::kMicrosecond);
