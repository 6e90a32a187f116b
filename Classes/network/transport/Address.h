#pragma once
// An IPv4 address with its port, as the peer layer reports and takes it.
#include <cstdint>
#include <string>

namespace transport {

struct Address {
    // Host byte order.
    uint32_t host = 0;
    uint16_t port = 0;

    // "a.b.c.d" followed, when withPort, by the separator and the port.
    std::string toString(bool withPort = true, char separator = '|') const;
    // Numeric "a.b.c.d" with "separator port"; false on anything else.
    static bool parse(const std::string& text, Address& out, char separator = '|');
    // Host names are looked up; false when the name does not resolve.
    static bool resolve(const std::string& host, uint16_t port, Address& out);
    static Address loopback(uint16_t port) { return Address{0x7f000001u, port}; }

    bool isAssigned() const { return host != 0 || port != 0; }
    bool operator==(const Address& other) const = default;
    bool operator<(const Address& other) const {
        return host != other.host ? host < other.host : port < other.port;
    }
};

}  // namespace transport
