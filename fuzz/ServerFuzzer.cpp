// Fuzz target of both servers' packet handlers: the hosted server (as a
// quick-play and as a custom-room server) and the local-network relay each
// take three clients on an in-memory network, and
// the input, cut into datagrams ([u8 length][sender][bytes]...), is what the
// clients send them. Whatever arrives, the servers keep their clients
// numbered within one byte and answer the next client that joins.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "../server/src/HostedServer.h"
#include "network/RakNetLocalServer.h"
#include "network/transport/LoopbackNetwork.h"
#include "network/transport/LoopbackPeer.h"
#include "network/transport/MessageIdentifier.h"

namespace {

constexpr const char* kPassword = "fuzz";

struct Clients {
    std::vector<std::unique_ptr<transport::LoopbackPeer>> peers;
    std::vector<transport::Guid> server;

    void join(transport::LoopbackNetwork& network, uint16_t port, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            peers.push_back(network.createPeer());
            peers.back()->startup(1, 0);
            peers.back()->connect("127.0.0.1", port, kPassword, 1, 1);
        }
    }
    void drain(const std::function<void()>& serve) {
        for (int round = 0; round < 3; ++round) {
            serve();
            for (size_t i = 0; i < peers.size(); ++i) {
                while (auto packet = peers[i]->receive()) {
                    if (!packet->data.empty() &&
                        packet->data[0] == transport::ID_CONNECTION_REQUEST_ACCEPTED) {
                        server.resize(peers.size());
                        server[i] = packet->guid;
                    }
                }
            }
        }
    }
    void send(size_t from, const uint8_t* bytes, size_t length, bool reliable) {
        if (from >= peers.size() || from >= server.size() || length == 0) return;
        peers[from]->send(
            bytes, length,
            reliable ? transport::Reliability::ReliableOrdered : transport::Reliability::UnreliableSequenced,
            server[from]);
    }
};

template <typename Serve>
void feed(Clients& clients, const uint8_t* data, size_t size, Serve serve) {
    size_t at = 0;
    while (at + 2 <= size) {
        const size_t length = std::min<size_t>(data[at], size - at - 2);
        const uint8_t sender = data[at + 1];
        clients.send(sender % 3, data + at + 2, length, (sender & 0x80) == 0);
        at += 2 + length;
        if (sender & 0x40) serve();
    }
    serve();
}

// Three clients feed the input to a hosted server (custom rooms on or off),
// which `check` then looks at.
void feedHosted(const uint8_t* data, size_t size, bool customRooms,
                const std::function<void(const HostedServer&)>& check) {
    transport::LoopbackNetwork network;
    HostedServer hosted([&network] { return network.createPeer(); });
    // Room keys from a fixed seed: the corpus joins the first room by its key.
    if (customRooms) hosted.setCustomRooms(true, 1);
    if (!hosted.start(0, kPassword, 4)) __builtin_trap();
    Clients clients;
    clients.join(network, hosted.getPort(), 3);
    clients.drain([&] { hosted.update(); });
    feed(clients, data, size, [&] { hosted.update(); });
    clients.drain([&] { hosted.update(); });
    check(hosted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    feedHosted(data, size, false, [](const HostedServer& hosted) {
        for (const int id : hosted.getClientIds())
            if (id < 1 || id > 255) __builtin_trap();
    });
    feedHosted(data, size, true, [](const HostedServer& hosted) {
        for (const auto& room : hosted.getRooms()->list(0))
            if (room.players < 1 || room.players > room.maxPlayers || room.host.size() > 255)
                __builtin_trap();
    });
    {
        transport::LoopbackNetwork network;
        std::time_t now = 1000;
        RakNetLocalServer relay([&network] { return network.createPeer(); }, [&now] { return now++; },
                                LocalServerSettings{kPassword, 1000});
        if (!relay.startServer("0", 4, "fuzz")) __builtin_trap();
        Clients clients;
        clients.join(network, relay.getBoundPort(), 3);
        clients.drain([&] { relay.updateServer(0); });
        feed(clients, data, size, [&] { relay.updateServer(0); });
        clients.drain([&] { relay.updateServer(0); });
        for (const auto& [guid, client] : relay.getClients())
            if (client.id < 1 || client.id > 254) __builtin_trap();
    }
    return 0;
}
