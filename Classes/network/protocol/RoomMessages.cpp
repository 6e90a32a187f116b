/*
 * Turns client bytes into typed room requests, and room data into bytes to send, with the field
 * positions left to the layouts. Each reader goes through readAs first, which settles the kind
 * byte and the layout, and then decodes the base64 texts, so a request is built only once all its
 * parts have read. Each writer lists its values in a row and lets encodeMessage fill a vector that
 * starts empty.
 */
#include "network/protocol/RoomMessages.h"

#include "network/protocol/GameMessageId.h"
#include "network/protocol/MessageCodec.h"
#include "network/protocol/MessageLayouts.h"

namespace protocol {

namespace L = layouts;

namespace {

// Six-bit value of one base64 character, or -1 for anything outside the alphabet. '=' gives -1
// too, so padding has to be recognised before this is called.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The emptiness test comes first because bytes[0] may not be read from an empty span.
bool readAs(const MessageLayout& layout, uint8_t kind, std::span<const uint8_t> bytes, DecodedMessage& m) {
    return !bytes.empty() && bytes[0] == kind && decodeMessage(layout, bytes, m) == DecodeStatus::Ok;
}

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        // Padding counts only in the last group of four: "TQ==" gives 2 and "TWE=" gives 1. An '='
        // anywhere else reaches sextet and makes the whole text fail.
        const int pad = last && text[at + 3] == '=' ? (text[at + 2] == '=' ? 2 : 1) : 0;
        uint32_t bits = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int value = k < 4 - static_cast<size_t>(pad) ? sextet(text[at + k]) : 0;
            if (value < 0) return std::nullopt;
            bits = bits << 6 | static_cast<uint32_t>(value);
        }
        // "TWFu" gives 19, 22, 5 and 46, which pack to 0x4D616E, the bytes of "Man". With padding
        // the low bytes are only filler zeros, so 3 - pad bytes are kept.
        const char decoded[3] = {static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                                 static_cast<char>(bits)};
        out.append(decoded, static_cast<size_t>(3 - pad));
    }
    return out;
}

std::optional<RoomCreateRequest> readRoomCreate(std::span<const uint8_t> bytes) {
    DecodedMessage m;
    if (!readAs(L::roomCreate, MID_ROOM_CREATE, bytes, m)) return std::nullopt;
    auto email = decodeBase64(m.text(L::kRoomEmail));
    auto name = decodeBase64(m.text(L::kRoomName));
    auto password = decodeBase64(m.text(L::kRoomPassword));
    if (!email || !name || !password) return std::nullopt;
    return RoomCreateRequest{std::move(*email), std::move(*name), std::move(*password)};
}

std::optional<RoomJoinRequest> readRoomJoin(std::span<const uint8_t> bytes) {
    DecodedMessage m;
    if (!readAs(L::roomJoin, MID_ROOM_JOIN, bytes, m)) return std::nullopt;
    auto password = decodeBase64(m.text(L::kJoinPassword));
    if (!password) return std::nullopt;
    return RoomJoinRequest{std::string(m.text(L::kJoinKey)), std::move(*password)};
}

std::optional<RoomSetupRequest> readRoomSetup(std::span<const uint8_t> bytes) {
    DecodedMessage m;
    if (!readAs(L::customRoomSetupServerForm, MID_CUSTOM_ROOM_SETUP, bytes, m)) return std::nullopt;
    auto password = decodeBase64(m.text(L::kCrsPassword));
    if (!password) return std::nullopt;
    return RoomSetupRequest{m.number(L::kCrsMap), m.number(L::kCrsPlayers), m.number(L::kCrsPrivate) != 0,
                            m.number(L::kCrsTime), std::move(*password)};
}

std::optional<RoomKickRequest> readRoomKick(std::span<const uint8_t> bytes) {
    DecodedMessage m;
    if (!readAs(L::roomKick, MID_ROOM_KICK, bytes, m)) return std::nullopt;
    const int reason = m.number(L::kKickReason);
    // Checked before the cast, so that a KickReason never holds a number without a name.
    if (reason != static_cast<int>(KickReason::Boot) && reason != static_cast<int>(KickReason::Ban))
        return std::nullopt;
    return RoomKickRequest{static_cast<KickReason>(reason), m.number(L::kKickPeer)};
}

std::vector<uint8_t> writeRoomAnnouncement(const RoomAnnouncement& room) {
    // The values carry no field names: their order alone ties them to the layout's fields.
    const FieldValue values[] = {FieldValue::of(room.map),
                                 FieldValue::of(room.players),
                                 FieldValue::of(room.isPrivate ? 1 : 0),
                                 FieldValue::of(room.seconds),
                                 FieldValue::of(room.secondsLeft),
                                 FieldValue::of(room.gameType)};
    std::vector<uint8_t> out;
    encodeMessage(L::customRoomSetup, MID_CUSTOM_ROOM_SETUP, values, out);
    return out;
}

std::vector<uint8_t> writeRoomHost(int hostId, std::string_view roomKey) {
    const FieldValue values[] = {FieldValue::of(hostId), FieldValue::of(0), FieldValue::of(roomKey)};
    std::vector<uint8_t> out;
    encodeMessage(L::customHost, MID_CUSTOM_HOST, values, out);
    return out;
}

std::vector<uint8_t> writeServerDisconnect(std::string_view title, std::string_view text) {
    // Cut before the sizes are taken, so that the length fields below count the bytes really sent.
    // A 300-byte title goes out as 255 bytes with length 255.
    title = title.substr(0, 255);
    text = text.substr(0, 255);
    const FieldValue values[] = {FieldValue::of(static_cast<int32_t>(title.size())),
                                 FieldValue::of(static_cast<int32_t>(text.size())), FieldValue::of(title),
                                 FieldValue::of(text)};
    std::vector<uint8_t> out;
    encodeMessage(L::serverDisconnect, MID_SERVER_DISCONNECT, values, out);
    return out;
}

}  // namespace protocol
