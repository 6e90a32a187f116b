#include "network/transport/Guid.h"

#include <charconv>

namespace transport {

bool Guid::fromString(const std::string& text, Guid& out) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end || text.empty()) return false;
    out = Guid{value};
    return true;
}

}  // namespace transport
