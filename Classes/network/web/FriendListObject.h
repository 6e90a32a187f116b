#pragma once
// A friend, a friend request or a recently met player. Two records are the
// same player when their player ids are equal.
#include <cstdint>
#include <string>

struct FriendListObject {
    // Status values of the web service.
    enum Status : int32_t { kRecentlyMet = 0, kFriend = 1, kRequestReceived = 2, kRequestSent = 3 };

    std::string playerId;
    std::string name;
    // The comma list of the avatar value.
    std::string avatarProperties;
    int32_t appearanceIndex = 0;
    int32_t status = kRecentlyMet;
    // Seconds since 1970: since when a friend is a friend, or when a player was met.
    int64_t time = 0;
    int32_t reserved = 0;

    bool isSamePlayer(const FriendListObject& other) const { return playerId == other.playerId; }
    bool operator==(const FriendListObject&) const = default;
};
