#pragma once
// One room open on the chosen custom server.
#include <cstdint>
#include <string>

struct CustomRoomListObject {
    std::string roomName;  // decoded
    std::string roomKey;
    int32_t playerCount = 0;
    int32_t maxPlayers = 0;
    // The room asks for a password.
    bool isPrivate = false;
    // Seconds left in the room's running match; 0 or less while it waits in its lobby.
    int32_t timeLeft = 0;

    bool operator==(const CustomRoomListObject&) const = default;
};
