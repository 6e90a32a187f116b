#pragma once
// The custom-room requests a game server reads from its clients (create,
// join, settings, kick) and the room messages it writes back (the room's
// settings, its host, the server's parting words). Readers are pure
// functions of the bytes: nothing when a message does not read by its
// layout or a base64 text in it is not base64. Passwords are decoded here
// only to be compared; nothing here prints them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

struct RoomCreateRequest {
    std::string email;
    std::string roomName;
    std::string password;
};

struct RoomJoinRequest {
    std::string roomKey;
    std::string password;
};

struct RoomSetupRequest {
    int map = 0;
    int players = 0;
    bool isPrivate = false;
    int seconds = 0;
    std::string password;
};

enum class KickReason : uint8_t { Boot = 1, Ban = 2 };

struct RoomKickRequest {
    KickReason reason = KickReason::Boot;
    int peerId = 0;
};

// The settings as a server announces them to a room.
struct RoomAnnouncement {
    int map = 0;
    int players = 0;
    bool isPrivate = false;
    int seconds = 0;
    // Seconds left of a match running in the room.
    int secondsLeft = 0;
    int gameType = 0;
};

// Standard base64; nothing for text that is not.
std::optional<std::string> decodeBase64(std::string_view text);

std::optional<RoomCreateRequest> readRoomCreate(std::span<const uint8_t> bytes);
std::optional<RoomJoinRequest> readRoomJoin(std::span<const uint8_t> bytes);
std::optional<RoomSetupRequest> readRoomSetup(std::span<const uint8_t> bytes);
// Reasons other than boot and ban read as nothing.
std::optional<RoomKickRequest> readRoomKick(std::span<const uint8_t> bytes);

std::vector<uint8_t> writeRoomAnnouncement(const RoomAnnouncement& room);
// Empty when the key does not fit its length byte.
std::vector<uint8_t> writeRoomHost(int hostId, std::string_view roomKey);
// Title and text are cut to the 255 bytes their length bytes count.
std::vector<uint8_t> writeServerDisconnect(std::string_view title, std::string_view text);

}  // namespace protocol
