/*
 * Drives a game server from a test through one struct. start() begins the connection and poll()
 * drains the packets that have come in, learning the server's guid and this player's own id and
 * appending each message to a shared list. The request methods build a payload and pass it to
 * send(), which frames it for that guid, so poll() must have seen the acceptance first. The
 * queries at the end only search the list, so they know nothing newer than the last poll().
 */
#pragma once
// A player of a custom game server reduced to its wire: an EnetPeer that
// connects to the server over loopback, sends the room requests and lobby
// messages as a client writes them, and keeps what reaches it (the server's
// own messages and those relayed from other players) for the test to read.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/protocol/GameMessageId.h"
#include "network/protocol/MessageCodec.h"
#include "network/protocol/MessageLayouts.h"
#include "network/transport/EnetPeer.h"
#include "network/transport/MessageIdentifier.h"
#include "network/transport/RelayFrame.h"

namespace roomtest {

using Bytes = std::vector<uint8_t>;

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes. Missing bytes count as
// zero and their places become '=': "A" gives the bits 0x410000 and so "QQ==". Empty input gives
// an empty string.
inline std::string base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - at);
        uint32_t bits = 0;
        for (size_t k = 0; k < 3; ++k)
            bits = bits << 8 | (k < n ? static_cast<unsigned char>(bytes[at + k]) : 0u);
        // n input bytes fill n + 1 characters, hence k <= n; the rest is padding.
        for (size_t k = 0; k < 4; ++k) out += k <= n ? alphabet[(bits >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// The span only views the caller's braced list, which dies with the calling expression, so the
// values are encoded here and the bytes returned are owned.
inline Bytes encode(const protocol::MessageLayout& layout, uint8_t kind,
                    std::initializer_list<protocol::FieldValue> values) {
    Bytes out;
    protocol::encodeMessage(layout, kind, std::span(values.begin(), values.size()), out);
    return out;
}

// One message without its transport bytes: payload[0] is the message kind, and poll() stores no
// empty payload.
struct Heard {
    // -1 for the server itself.
    int from;
    Bytes payload;
};

struct RoomClient {
    std::unique_ptr<transport::EnetPeer> peer = std::make_unique<transport::EnetPeer>();
    // Filled in by poll() on acceptance; send() addresses every frame to it.
    transport::Guid server;
    bool accepted = false;
    // -1 until the server has told this player its id.
    int id = -1;
    // Grows in order of arrival and is never trimmed, so the last match is the latest.
    std::vector<Heard> heard;

    // True means only that the attempt has begun; accepted turns true in a later poll().
    bool start(uint16_t port, const std::string& password) {
        return peer->startup(2, 0) &&
               peer->connect("127.0.0.1", port, password, 12, 500) == transport::ConnectResult::Started;
    }
    void stop() { peer->shutdown(100); }
    void poll() {
        peer->waitForTraffic(0);
        while (auto packet = peer->receive()) {
            const Bytes& d = packet->data;
            if (d.empty()) continue;
            if (d[0] == transport::ID_CONNECTION_REQUEST_ACCEPTED) {
                accepted = true;
                server = packet->guid;
            }
            // {ID_SERVER_MESSAGE, MID_YOUR_PEERID, 5} is kept as a two-byte payload from -1 and
            // also sets id to 5.
            if (d[0] == transport::ID_SERVER_MESSAGE && d.size() > 1) {
                heard.push_back({-1, Bytes(d.begin() + 1, d.end())});
                if (d.size() == 3 && d[1] == protocol::MID_YOUR_PEERID) id = d[2];
            } else if (d[0] == transport::ID_RELAY_ALL && d.size() > 2) {
                // An incoming relay frame carries the sender's id in byte 1, before the payload;
                // the frame send() builds has no such byte.
                heard.push_back({d[1], Bytes(d.begin() + 2, d.end())});
            }
        }
    }
    void send(const Bytes& payload) {
        Bytes frame{transport::ID_RELAY_ALL};
        frame.insert(frame.end(), payload.begin(), payload.end());
        peer->send(frame.data(), frame.size(), transport::Reliability::ReliableOrdered, server);
    }

    void create(const std::string& name, const std::string& password, const std::string& email = "") {
        namespace L = protocol::layouts;
        // The wire order is e-mail, name, password, unlike the parameters.
        const std::string a = base64(email), b = base64(name), d = base64(password);
        send(encode(L::roomCreate, protocol::MID_ROOM_CREATE,
                    {protocol::FieldValue::of(a), protocol::FieldValue::of(b), protocol::FieldValue::of(d)}));
    }
    void join(const std::string& key, const std::string& password) {
        // Only the password is base64; the key goes out as given.
        const std::string d = base64(password);
        send(encode(protocol::layouts::roomJoin, protocol::MID_ROOM_JOIN,
                    {protocol::FieldValue::of(key), protocol::FieldValue::of(d)}));
    }
    void setup(int map, int players, int seconds, bool isPrivate, const std::string& password) {
        const std::string d = base64(password);
        // The private flag goes before the seconds here, the other way round from the parameters.
        send(encode(protocol::layouts::customRoomSetupServerForm, protocol::MID_CUSTOM_ROOM_SETUP,
                    {protocol::FieldValue::of(map), protocol::FieldValue::of(players),
                     protocol::FieldValue::of(isPrivate ? 1 : 0), protocol::FieldValue::of(seconds),
                     protocol::FieldValue::of(d)}));
    }
    void kick(int peerId, int reason) {
        // The reason precedes the peer id, and each is cut to one byte.
        send({protocol::MID_ROOM_KICK, static_cast<uint8_t>(reason), static_cast<uint8_t>(peerId)});
    }
    void status(char letter) { send({protocol::MID_LOBBY_STATUS, 0, static_cast<uint8_t>(letter), 0, 0}); }
    void chat(const std::string& text) {
        // The text follows the zero byte raw, with neither length nor terminator.
        Bytes payload{protocol::MID_CHAT, 0};
        payload.insert(payload.end(), text.begin(), text.end());
        send(payload);
    }
    // A player set-up carrying only a name.
    void setupName(const std::string& name) {
        // The length has a single byte, so a name may have at most 255 bytes. "Bob" puts 3 there,
        // then its letters, then the five fixed bytes.
        Bytes payload{protocol::MID_PLAYER_SETUP, 1, 0, 0, 0, static_cast<uint8_t>(name.size())};
        payload.insert(payload.end(), name.begin(), name.end());
        payload.insert(payload.end(), {0, 0, 0, 1, 0});
        send(payload);
    }

    // What reached this player, of one kind (and from one sender, -2 for any).
    std::vector<Bytes> ofKind(uint8_t kind, int from = -2) const {
        // Copies whole payloads, kind byte included. "Any sender" is -2 because -1 already means
        // the server.
        std::vector<Bytes> out;
        for (const Heard& h : heard)
            if (!h.payload.empty() && h.payload[0] == kind && (from == -2 || h.from == from))
                out.push_back(h.payload);
        return out;
    }
    // The titles of the server's parting messages.
    std::vector<std::string> partings() const {
        std::vector<std::string> out;
        // Messages that do not decode are left out, so the result can be shorter than the number
        // received.
        for (const Bytes& b : ofKind(protocol::MID_SERVER_DISCONNECT, -1)) {
            protocol::DecodedMessage m;
            if (protocol::decodeMessage(protocol::layouts::serverDisconnect, b, m) ==
                protocol::DecodeStatus::Ok)
                out.emplace_back(m.text(protocol::layouts::kDisTitle));
        }
        return out;
    }
    // The room key of the latest host announcement, and its host.
    std::string roomKey() const {
        // Empty until a host announcement has been polled.
        const auto hosts = ofKind(protocol::MID_CUSTOM_HOST, -1);
        if (hosts.empty()) return "";
        protocol::DecodedMessage m;
        protocol::decodeMessage(protocol::layouts::customHost, hosts.back(), m);
        return std::string(m.text(protocol::layouts::kHostKey));
    }
    int roomHost() const {
        const auto hosts = ofKind(protocol::MID_CUSTOM_HOST, -1);
        // The host's id is the byte right after the kind, read without decoding.
        return hosts.empty() ? -1 : hosts.back()[1];
    }
    // Peer ids this player was told of, less those that left, in order.
    std::vector<int> peers() const {
        // Replays joins and leaves in order: 3 joins, 5 joins, 3 leaves gives {5}. A leave removes
        // every entry of that id.
        std::vector<int> out;
        for (const Heard& h : heard) {
            if (h.from != -1 || h.payload.size() < 2) continue;
            if (h.payload[0] == protocol::MID_PEER_JOINED) out.push_back(h.payload[1]);
            if (h.payload[0] == protocol::MID_PEER_LEFT) std::erase(out, h.payload[1]);
        }
        return out;
    }
};

}  // namespace roomtest
