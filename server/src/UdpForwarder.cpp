/*
 * Relays UDP datagrams between two fixed addresses through one IPv4 socket. open() has to succeed
 * before pump() moves anything; pump() then drains the queue and stamps lastData_, against which
 * isExpired() measures the idle time.
 */
#include "UdpForwarder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "network/transport/Peer.h"

namespace {

sockaddr_in toSocket(const transport::Address& address) {
    sockaddr_in out{};
    out.sin_family = AF_INET;
    // transport::Address keeps host byte order, so both helpers convert at the socket boundary.
    out.sin_addr.s_addr = htonl(address.host);
    out.sin_port = htons(address.port);
    return out;
}

transport::Address fromSocket(const sockaddr_in& address) {
    return transport::Address{ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

}  // namespace

UdpForwarder::UdpForwarder(const transport::Address& source, const transport::Address& target,
                           uint32_t idleLimitMs)
    : source_(source), target_(target), idleLimitMs_(idleLimitMs) {}

UdpForwarder::~UdpForwarder() {
    if (socket_ >= 0) close(socket_);
}

bool UdpForwarder::open() {
    socket_ = socket(AF_INET, SOCK_DGRAM, 0);
    if (socket_ < 0) return false;
    // pump() loops until recvfrom fails; on a blocking socket it would stall the caller once the
    // queue is empty.
    fcntl(socket_, F_SETFL, fcntl(socket_, F_GETFL, 0) | O_NONBLOCK);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t length = sizeof(any);
    // The port left at zero asks the system for a free one, which getsockname reads back.
    if (bind(socket_, reinterpret_cast<sockaddr*>(&any), sizeof(any)) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&any), &length) != 0) {
        close(socket_);
        socket_ = -1;
        return false;
    }
    port_ = ntohs(any.sin_port);
    lastData_ = transport::timeMs();
    return true;
}

void UdpForwarder::pump(uint32_t nowMs) {
    if (socket_ < 0) return;
    uint8_t buffer[2048];
    while (true) {
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        const ssize_t got =
            recvfrom(socket_, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0) return;
        const transport::Address sender = fromSocket(from);
        const transport::Address* to = nullptr;
        if (sender == source_)
            to = &target_;
        else if (sender == target_)
            to = &source_;
        // Datagrams from strangers do not renew the idle time either.
        if (!to) continue;
        const sockaddr_in destination = toSocket(*to);
        sendto(socket_, buffer, static_cast<size_t>(got), 0, reinterpret_cast<const sockaddr*>(&destination),
               sizeof(destination));
        lastData_ = nowMs;
        ++forwarded_;
    }
}

bool UdpForwarder::isExpired(uint32_t nowMs) const {
    // The signed difference tolerates a nowMs slightly behind: 990 against 1000 gives -10, not a
    // huge age.
    return socket_ < 0 || static_cast<int32_t>(nowMs - lastData_) >= static_cast<int32_t>(idleLimitMs_);
}
