/*
 * Converts addresses between text, host names and the host-order number that Address holds. Both
 * parse and resolve write out only when they succeed.
 */
#include "network/transport/Address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <charconv>
#include <cstring>

namespace transport {

std::string Address::toString(bool withPort, char separator) const {
    std::string text = std::to_string((host >> 24) & 0xff) + "." + std::to_string((host >> 16) & 0xff) + "." +
                       std::to_string((host >> 8) & 0xff) + "." + std::to_string(host & 0xff);
    if (withPort) text += separator + std::to_string(port);
    return text;
}

bool Address::parse(const std::string& text, Address& out, char separator) {
    const size_t cut = text.find(separator);
    if (cut == std::string::npos) return false;
    in_addr numeric{};
    // inet_pton takes dotted numbers only, so a host name fails here without a lookup.
    if (inet_pton(AF_INET, text.substr(0, cut).c_str(), &numeric) != 1) return false;
    unsigned port = 0;
    const char* begin = text.data() + cut + 1;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(begin, end, port);
    // The port must fill the rest of the text: "80x", an empty port and 65536 are all refused.
    if (error != std::errc() || rest != end || begin == end || port > 0xffff) return false;
    out = Address{ntohl(numeric.s_addr), static_cast<uint16_t>(port)};
    return true;
}

bool Address::resolve(const std::string& name, uint16_t port, Address& out) {
    in_addr numeric{};
    // Numeric addresses are settled here and never wait for a lookup.
    if (inet_pton(AF_INET, name.c_str(), &numeric) == 1) {
        out = Address{ntohl(numeric.s_addr), port};
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    sockaddr_in first{};
    // Only the first result is used, and it is copied out before the list is freed.
    std::memcpy(&first, found->ai_addr, sizeof(first));
    freeaddrinfo(found);
    out = Address{ntohl(first.sin_addr.s_addr), port};
    return true;
}

}  // namespace transport
