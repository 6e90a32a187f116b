#pragma once
// What the attack tests share: a player's peer that records what reaches
// it, the two servers behind one pumping interface, and a raw UDP socket to
// send forged datagrams from.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "HostedServer.h"
#include "network/RakNetLocalServer.h"
#include "network/transport/EnetPeer.h"
#include "network/transport/MessageIdentifier.h"

namespace attacks {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
constexpr const char* kPassword = "lanternsFoghorns&";

struct Player {
    std::unique_ptr<transport::EnetPeer> peer = std::make_unique<transport::EnetPeer>();
    transport::Guid server;
    bool accepted = false;
    int id = -1;
    std::vector<Bytes> frames;
    // When each frame arrived, in the same order.
    std::vector<Clock::time_point> arrivals;

    bool start(uint16_t port) {
        return peer->startup(2, 0) &&
               peer->connect("127.0.0.1", port, kPassword, 12, 500) == transport::ConnectResult::Started;
    }
    void poll() {
        while (auto packet = peer->receive()) {
            if (packet->data.empty()) continue;
            if (packet->data[0] == transport::ID_CONNECTION_REQUEST_ACCEPTED) {
                accepted = true;
                server = packet->guid;
            }
            if (packet->data[0] < transport::ID_USER_PACKET_ENUM) continue;
            // [136][1][id] numbers this player.
            if (packet->data.size() == 3 && packet->data[0] == 136 && packet->data[1] == 1)
                id = packet->data[2];
            frames.push_back(std::move(packet->data));
            arrivals.push_back(Clock::now());
        }
    }
    bool send(const Bytes& bytes, bool reliable = true) {
        return peer->send(
            bytes.data(), bytes.size(),
            reliable ? transport::Reliability::ReliableOrdered : transport::Reliability::UnreliableSequenced,
            server);
    }
    size_t count(const Bytes& frame) const {
        size_t n = 0;
        for (const Bytes& f : frames) n += f == frame;
        return n;
    }
};

// A server under attack: the hosted server or the local relay, each pumped
// by the test's own loop unless the relay serves on its own thread.
class Server {
  public:
    virtual ~Server() = default;
    virtual uint16_t port() const = 0;
    virtual void pump() = 0;
    virtual const char* name() const = 0;
};

class Hosted : public Server {
  public:
    explicit Hosted(unsigned seats = 24) { started_ = server_.start(0, kPassword, seats); }
    bool started() const { return started_; }
    uint16_t port() const override { return server_.getPort(); }
    void pump() override { server_.update(1); }
    const char* name() const override { return "hosted server"; }
    HostedServer& get() { return server_; }

  private:
    HostedServer server_;
    bool started_ = false;
};

class Relay : public Server {
  public:
    explicit Relay(int seats = 8, bool ownThread = false, const std::string& session = "Den of Foxes") {
        started_ = relay_.startServer("0", seats, session);
        if (started_ && ownThread) relay_.serveOnOwnThread();
    }
    bool started() const { return started_; }
    uint16_t port() const override { return relay_.getBoundPort(); }
    void pump() override { relay_.updateServer(0.016f); }
    const char* name() const override { return "local relay"; }
    RakNetLocalServer& get() { return relay_; }

  private:
    RakNetLocalServer relay_;
    bool started_ = false;
};

// Pumps the server and the players until done or ms have passed.
inline bool pumpUntil(Server& server, const std::vector<Player*>& players, const std::function<bool()>& done,
                      int ms = 5000) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (Clock::now() > end) return false;
        server.pump();
        for (Player* player : players) {
            player->peer->waitForTraffic(0);
            player->poll();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A UDP socket on loopback that sends whatever it is given.
class RawSocket {
  public:
    RawSocket() : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        timeval wait{0, 200000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawSocket() { ::close(fd_); }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool sendTo(uint16_t port, const uint8_t* data, size_t size) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(port);
        return ::sendto(fd_, data, size, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
               static_cast<ssize_t>(size);
    }
    bool sendTo(uint16_t port, const Bytes& bytes) const { return sendTo(port, bytes.data(), bytes.size()); }
    // One datagram, or empty when none came within the wait.
    Bytes receive() const {
        Bytes buffer(70000);
        const ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), 0);
        buffer.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return buffer;
    }

  private:
    int fd_;
};

}  // namespace attacks
