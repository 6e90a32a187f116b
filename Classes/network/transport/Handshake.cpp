#include "network/transport/Handshake.h"

#include <array>
#include <cstring>

#include "network/transport/MessageIdentifier.h"

namespace transport {

namespace {

constexpr uint8_t kHelloMark = 'H';
constexpr uint8_t kWelcomeMark = 'W';
constexpr std::array<uint8_t, 8> kOfflineMark = {0xff, 0xff, 'k', 'v', '2', 'o', 'f', 'f'};

void putLE(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t getLE(const uint8_t* data, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(data[i]) << (8 * i);
    return value;
}

}  // namespace

std::vector<uint8_t> Handshake::writeHello(const Hello& hello) {
    if (hello.password.size() > kMaxPassword) return {};
    std::vector<uint8_t> out{kHelloMark, hello.version};
    putLE(out, hello.guid.value, 8);
    out.push_back(static_cast<uint8_t>(hello.password.size()));
    out.insert(out.end(), hello.password.begin(), hello.password.end());
    return out;
}

std::optional<Handshake::Hello> Handshake::readHello(const uint8_t* data, size_t length) {
    if (!data || length < 11 || data[0] != kHelloMark) return std::nullopt;
    const size_t passwordLength = data[10];
    if (length != 11 + passwordLength) return std::nullopt;
    Hello hello;
    hello.version = data[1];
    hello.guid = Guid{getLE(data + 2, 8)};
    hello.password.assign(reinterpret_cast<const char*>(data + 11), passwordLength);
    return hello;
}

std::vector<uint8_t> Handshake::writeWelcome(const Welcome& welcome) {
    std::vector<uint8_t> out{kWelcomeMark};
    putLE(out, welcome.guid.value, 8);
    putLE(out, welcome.seen.host, 4);
    putLE(out, welcome.seen.port, 2);
    return out;
}

std::optional<Handshake::Welcome> Handshake::readWelcome(const uint8_t* data, size_t length) {
    if (!data || length != 15 || data[0] != kWelcomeMark) return std::nullopt;
    Welcome welcome;
    welcome.guid = Guid{getLE(data + 1, 8)};
    welcome.seen.host = static_cast<uint32_t>(getLE(data + 9, 4));
    welcome.seen.port = static_cast<uint16_t>(getLE(data + 13, 2));
    return welcome;
}

bool Handshake::isOffline(const uint8_t* data, size_t length) {
    return data && length >= kOfflineMark.size() &&
           std::memcmp(data, kOfflineMark.data(), kOfflineMark.size()) == 0;
}

std::vector<uint8_t> Handshake::writeOfflinePing(uint32_t time, bool onlyWhenOpen) {
    std::vector<uint8_t> out(kOfflineMark.begin(), kOfflineMark.end());
    out.push_back(static_cast<uint8_t>(onlyWhenOpen ? OfflineKind::OpenPing : OfflineKind::Ping));
    putLE(out, time, 4);
    out.resize(kOfflinePingSize, 0);
    return out;
}

std::vector<uint8_t> Handshake::writeOfflinePong(uint32_t time, Guid guid,
                                                 const std::vector<uint8_t>& response) {
    std::vector<uint8_t> out(kOfflineMark.begin(), kOfflineMark.end());
    out.push_back(static_cast<uint8_t>(OfflineKind::Pong));
    putLE(out, time, 4);
    putLE(out, guid.value, 8);
    out.insert(out.end(), response.begin(), response.end());
    return out;
}

std::optional<Handshake::Offline> Handshake::readOffline(const uint8_t* data, size_t length) {
    if (!isOffline(data, length)) return std::nullopt;
    const uint8_t* body = data + kOfflineMark.size();
    const size_t rest = length - kOfflineMark.size();
    if (rest < 5) return std::nullopt;
    Offline message;
    message.time = static_cast<uint32_t>(getLE(body + 1, 4));
    if (body[0] == static_cast<uint8_t>(OfflineKind::Ping) ||
        body[0] == static_cast<uint8_t>(OfflineKind::OpenPing)) {
        if (length != kOfflinePingSize) return std::nullopt;
        for (size_t i = 5; i < rest; ++i)
            if (body[i] != 0) return std::nullopt;
        message.kind = static_cast<OfflineKind>(body[0]);
        return message;
    }
    if (body[0] != static_cast<uint8_t>(OfflineKind::Pong) || rest < 13) return std::nullopt;
    message.kind = OfflineKind::Pong;
    message.guid = Guid{getLE(body + 5, 8)};
    message.response.assign(body + 13, body + rest);
    return message;
}

std::vector<uint8_t> Handshake::pongPacketData(const Offline& pong) {
    std::vector<uint8_t> out{ID_UNCONNECTED_PONG};
    putLE(out, pong.time, 4);
    out.insert(out.end(), pong.response.begin(), pong.response.end());
    return out;
}

}  // namespace transport
