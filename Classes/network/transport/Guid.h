#pragma once
// The identity a peer draws at start-up and presents in its handshake; links
// and servers are told apart by it rather than by address.
#include <cstdint>
#include <string>

namespace transport {

struct Guid {
    uint64_t value = 0;

    bool isAssigned() const { return value != 0; }
    // Decimal text, the form game messages carry.
    std::string toString() const { return std::to_string(value); }
    static bool fromString(const std::string& text, Guid& out);
    bool operator==(const Guid& other) const = default;
    bool operator<(const Guid& other) const { return value < other.value; }
};

}  // namespace transport
