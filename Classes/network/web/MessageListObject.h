#pragma once
// A player message ("PLAYER_MSG") or a lobby invitation ("INVITE_CST"). The
// sender's name, avatar and appearance come from the friend list entry with
// the sender's id; the message list leaves them empty.
#include <cstdint>
#include <string>

struct MessageListObject {
    static constexpr const char* kPlayerMessage = "PLAYER_MSG";
    static constexpr const char* kLobbyInvitation = "INVITE_CST";

    std::string type;
    std::string senderId;
    std::string senderName;
    std::string senderAvatarProperties;
    int32_t senderAppearanceIndex = 0;
    // Seconds since 1970, whole: 32 bits would overflow in 2038 and sort wrong.
    int64_t time = 0;
    std::string secondText;
    std::string text;
    std::string serverAddress;
    std::string roomKey;
    std::string roomPassword;
    std::string roomName;
    std::string serverName;

    bool operator==(const MessageListObject&) const = default;
};
