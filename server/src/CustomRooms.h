#pragma once
// The player-made rooms of a custom game server. A client creates a room by
// name and password and becomes its host, or joins one by its key and
// password; the members of a room see only each other. The host's settings
// go to the room; the room's countdown and start follow the lobby rule over
// its members. A room's match is over when its clock runs out or, sooner,
// when every member is back in his lobby. The host may boot a member or ban him (by address and by
// account e-mail) from coming back. When the host leaves, the member who
// came first after him takes the room over; an empty room closes.
//
// Refusals (no such room, wrong password, full, banned) and removals reach
// the player as the server's parting message with a title and a text; the
// player stays connected outside every room. Passwords are compared here
// and never shown: no line printed by the rooms names one.
//
// Time comes in from the caller (milliseconds of any steady clock).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LobbyRule.h"
#include "network/protocol/RoomMessages.h"

class CustomRooms {
  public:
    struct Hooks {
        // A server message to one client.
        std::function<void(int clientId, const std::vector<uint8_t>& payload)> send;
        // `to` is told of `about` joining or leaving his room.
        std::function<void(int to, int about)> met;
        std::function<void(int to, int about)> parted;
        // A line for the server's log (never with a password in it).
        std::function<void(const std::string& line)> log;
    };

    static constexpr int kMinPlayers = 2;
    static constexpr int kMaxPlayers = 8;
    static constexpr int kMinSeconds = 180;
    static constexpr int kMaxSeconds = 900;
    static constexpr int kDefaultPlayers = 8;
    static constexpr int kDefaultSeconds = 300;
    static constexpr int kMapCount = LobbyRule::kMapCount;
    static constexpr size_t kMaxRooms = 64;

    // What the room list shows of a room: never its password.
    struct Listing {
        std::string key;
        std::string name;
        bool isPrivate = false;
        int players = 0;
        int maxPlayers = 0;
        bool inGame = false;
        int gameSeconds = 0;
        // Of the match running in the room; 0 without one.
        int secondsLeft = 0;
        int map = 0;
        int gameType = 0;
        std::string host;
    };

    explicit CustomRooms(Hooks hooks, uint32_t keySeed = 0);
    ~CustomRooms();
    CustomRooms(const CustomRooms&) = delete;
    CustomRooms& operator=(const CustomRooms&) = delete;

    void clientConnected(int clientId, const std::string& address);
    void clientLeft(int clientId, uint32_t nowMs);
    void setEmail(int clientId, const std::string& email);
    void setName(int clientId, const std::string& name);

    void create(int clientId, const protocol::RoomCreateRequest& request, uint32_t nowMs);
    void join(int clientId, const protocol::RoomJoinRequest& request, uint32_t nowMs);
    void setup(int clientId, const protocol::RoomSetupRequest& request, uint32_t nowMs);
    void kick(int clientId, const protocol::RoomKickRequest& request, uint32_t nowMs);
    void lobbyStatus(int clientId, uint8_t letter, uint32_t nowMs);
    void step(uint32_t nowMs);

    // Whether a message of `from` reaches `to`: both in one room.
    bool together(int from, int to) const;
    // The key of a client's room; empty outside every room.
    std::string roomOf(int clientId) const;
    std::string hostOf(const std::string& key) const;
    std::vector<Listing> list(uint32_t nowMs) const;
    size_t getRoomCount() const { return rooms_.size(); }
    // Goes up whenever something the list shows changes.
    uint64_t getVersion() const { return version_; }

  private:
    struct Room;
    struct Member {
        std::string address;
        std::string email;
        std::string name;
        std::string room;
    };

    void enter(int clientId, Room& room, uint32_t nowMs);
    void leaveRoom(int clientId, uint32_t nowMs);
    void refuse(int clientId, const char* title, const char* text);
    void announce(Room& room, int clientId, uint32_t nowMs) const;
    void announceToAll(Room& room, uint32_t nowMs, int except = -1) const;
    // True when it ended the room's match: every member is back in his lobby.
    bool endMatchWhenAllBack(Room& room);
    Room* hostedBy(int clientId);
    std::string newKey();
    void changed() { ++version_; }

    Hooks hooks_;
    std::map<int, Member> members_;
    std::map<std::string, std::unique_ptr<Room>> rooms_;
    uint64_t version_ = 0;
    uint64_t keyState_;
};
