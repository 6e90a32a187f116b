/*
 * Runs the rooms from two tables: members_ gives each connected client's details and room key, and
 * rooms_ owns the rooms under those keys. A request is checked against both, changes them through
 * enter and leaveRoom, and is answered through the hooks. A room's member list and its members'
 * keys must always agree, which is why those two methods alone change them. The caller's regular
 * step moves the countdowns and match clocks, while lobbyStatus notices players coming back. No
 * lock is taken, so calls must not overlap.
 */
#include "CustomRooms.h"

#include <algorithm>
#include <cstdio>

#include "network/protocol/GameMessageId.h"

// The rule's sender captures this, so a room must never move in memory; rooms_ therefore holds it
// by unique_ptr.
struct CustomRooms::Room {
    Room(CustomRooms& rooms, std::string key)
        : key(std::move(key)), rule([&rooms, this](int clientId, const std::vector<uint8_t>& payload) {
              // The rule names one client by an id of 0 or more; a negative id means the whole
              // room.
              if (clientId >= 0) {
                  rooms.hooks_.send(clientId, payload);
                  return;
              }
              for (int member : members) rooms.hooks_.send(member, payload);
          }) {
        rule.setMapOffers(false);
    }

    std::string key;
    std::string name;
    std::string password;
    bool isPrivate = false;
    int map = 0;
    int players = kDefaultPlayers;
    int seconds = kDefaultSeconds;
    int host = 0;
    // In order of arrival: the first after the host takes the room over.
    std::vector<int> members;
    // Bans live in the room and vanish when it closes.
    std::set<std::string> bannedAddresses;
    std::set<std::string> bannedEmails;
    LobbyRule rule;
    bool inGame = false;
    uint32_t startMs = 0;
    int startsSeen = 0;
    // Members whose lobby has heard the settings since the last start.
    std::set<int> told;

    int secondsLeft(uint32_t nowMs) const {
        if (!inGame) return 0;
        // Unsigned subtraction survives the clock's wrap: a start at 4294967000 and a now of 704
        // differ by 1000 ms, one second.
        const uint32_t elapsed = (nowMs - startMs) / 1000;
        return elapsed >= static_cast<uint32_t>(seconds) ? 0 : seconds - static_cast<int>(elapsed);
    }
};

namespace {

// Compares without stopping at the first difference.
bool samePassword(const std::string& a, const std::string& b) {
    // Length has to count by itself: the shorter text is padded with zeros below, so "ab" would
    // otherwise equal "ab" followed by a zero byte.
    unsigned char differ = a.size() == b.size() ? 0 : 1;
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        differ |= static_cast<unsigned char>((i < a.size() ? a[i] : 0) ^ (i < b.size() ? b[i] : 0));
    return differ == 0;
}

}  // namespace

// The state must not be zero, because newKey's shifts and XORs would keep it zero and repeat one
// key forever; a zero seed gets a fixed constant instead.
CustomRooms::CustomRooms(Hooks hooks, uint32_t keySeed)
    : hooks_(std::move(hooks)), keyState_(keySeed ? keySeed : 0x9e3779b97f4a7c15ull) {}

CustomRooms::~CustomRooms() = default;

std::string CustomRooms::newKey() {
    // Keys are names, not secrets (the room list shows them); the password guards a room.
    while (true) {
        // A xorshift step: a state that is not zero never becomes zero. The low 32 bits become
        // eight hex digits, and a key already in use sends the loop round again.
        keyState_ ^= keyState_ << 13;
        keyState_ ^= keyState_ >> 7;
        keyState_ ^= keyState_ << 17;
        char key[16];
        std::snprintf(key, sizeof key, "%08x", static_cast<unsigned>(keyState_ & 0xffffffffu));
        if (!rooms_.count(key)) return key;
    }
}

// Has to come before any other call for the client, since requests and setters ignore an id
// without a record.
void CustomRooms::clientConnected(int clientId, const std::string& address) {
    members_[clientId] = Member{address, {}, {}, {}};
}

void CustomRooms::clientLeft(int clientId, uint32_t nowMs) {
    // Goes first, as leaveRoom finds the room through the record erased next.
    leaveRoom(clientId, nowMs);
    members_.erase(clientId);
}

void CustomRooms::setEmail(int clientId, const std::string& email) {
    const auto found = members_.find(clientId);
    if (found != members_.end()) found->second.email = email;
}

void CustomRooms::setName(int clientId, const std::string& name) {
    const auto found = members_.find(clientId);
    // An unchanged name must not raise the version, or readers of the list would see a change
    // where there is none.
    if (found == members_.end() || found->second.name == name) return;
    found->second.name = name;
    changed();
}

// Only sends and logs; membership is left to the caller. The log hook may be empty, the send hook
// may not.
void CustomRooms::refuse(int clientId, const char* title, const char* text) {
    hooks_.send(clientId, protocol::writeServerDisconnect(title, text));
    if (hooks_.log) hooks_.log(std::string("client ") + std::to_string(clientId) + ": " + title);
}

void CustomRooms::create(int clientId, const protocol::RoomCreateRequest& request, uint32_t nowMs) {
    const auto member = members_.find(clientId);
    if (member == members_.end()) return;
    if (request.roomName.empty()) return refuse(clientId, "Room Not Created", "The room needs a name.");
    // Leaving comes before the count so that a client alone in his room frees its place: with 64
    // rooms open, his closes, 63 remain and the new one fits.
    leaveRoom(clientId, nowMs);
    if (rooms_.size() >= kMaxRooms)
        return refuse(clientId, "Room Not Created", "This server cannot hold another room.");
    if (!request.email.empty()) member->second.email = request.email;
    const std::string key = newKey();
    auto room = std::make_unique<Room>(*this, key);
    room->name = request.roomName;
    room->password = request.password;
    room->isPrivate = !request.password.empty();
    room->host = clientId;
    // The reference outlives the move below, which hands over the pointer and leaves the room
    // where it is.
    Room& made = *room;
    rooms_[key] = std::move(room);
    if (hooks_.log) hooks_.log("client " + std::to_string(clientId) + " made room " + key);
    enter(clientId, made, nowMs);
}

void CustomRooms::join(int clientId, const protocol::RoomJoinRequest& request, uint32_t nowMs) {
    const auto member = members_.find(clientId);
    if (member == members_.end()) return;
    const auto found = rooms_.find(request.roomKey);
    if (found == rooms_.end())
        return refuse(clientId, "Room Not Found", "The room could not be found. It may have closed.");
    Room& room = *found->second;
    // Asked again from inside: the lobby wants the room's state.
    if (member->second.room == room.key) return announce(room, clientId, nowMs);
    // An empty e-mail is never looked up, so players who gave none are matched by address alone.
    if (room.bannedAddresses.count(member->second.address) ||
        (!member->second.email.empty() && room.bannedEmails.count(member->second.email)))
        return refuse(clientId, "Banned", "You have been banned from this room.");
    if (room.isPrivate && !samePassword(room.password, request.password))
        return refuse(clientId, "Wrong Password", "The room password is not correct.");
    // Also holds after the host lowers the limit: with 5 members and a new limit of 4 nobody is
    // removed, but nobody else gets in.
    if (static_cast<int>(room.members.size()) >= room.players)
        return refuse(clientId, "Room Full", "The room is full.");
    // Every check is behind us, so a refused player keeps his old room. Leaving may close that old
    // room but not this one, as he is no member here, and the reference stays good.
    leaveRoom(clientId, nowMs);
    enter(clientId, room, nowMs);
}

// Expects a client in no room. The introductions run both ways before he is listed, so he never
// meets himself: a third player joining two makes four calls.
void CustomRooms::enter(int clientId, Room& room, uint32_t nowMs) {
    members_[clientId].room = room.key;
    for (int other : room.members) {
        hooks_.met(other, clientId);
        hooks_.met(clientId, other);
    }
    // Listed before the rule hears of him, so whatever it sends to the whole room reaches him too.
    room.members.push_back(clientId);
    room.rule.playerJoined(clientId, nowMs);
    announce(room, clientId, nowMs);
    changed();
}

// Does nothing for a client outside every room, so callers need not check. The order matters: he
// is off the list before the rule is told, and room-wide messages no longer go to him.
void CustomRooms::leaveRoom(int clientId, uint32_t nowMs) {
    const auto member = members_.find(clientId);
    if (member == members_.end() || member->second.room.empty()) return;
    const auto found = rooms_.find(member->second.room);
    member->second.room.clear();
    if (found == rooms_.end()) return;
    Room& room = *found->second;
    std::erase(room.members, clientId);
    room.told.erase(clientId);
    room.rule.playerLeft(clientId, nowMs);
    for (int other : room.members) {
        hooks_.parted(other, clientId);
        hooks_.parted(clientId, other);
    }
    changed();
    if (room.members.empty()) {
        if (hooks_.log) hooks_.log("room " + room.key + " closed");
        // The room and its reference are gone after this, hence the return; below it the list has
        // at least one member.
        rooms_.erase(found);
        return;
    }
    // The one who left may have been the last still playing, so his going can end the match for
    // the rest.
    if (endMatchWhenAllBack(room)) announceToAll(room, nowMs);
    if (room.host != clientId) return;
    // The list keeps arrival order: when host 4 leaves 4, 7 and 9, client 7 takes over.
    room.host = room.members.front();
    if (hooks_.log) hooks_.log("room " + room.key + " handed to client " + std::to_string(room.host));
    const std::vector<uint8_t> host = protocol::writeRoomHost(room.host, room.key);
    for (int other : room.members) hooks_.send(other, host);
}

// Besides sending, it marks the client as told, so his next lobby status does not bring the same
// news again.
void CustomRooms::announce(Room& room, int clientId, uint32_t nowMs) const {
    hooks_.send(clientId, protocol::writeRoomHost(room.host, room.key));
    hooks_.send(clientId, protocol::writeRoomAnnouncement({room.map, room.players, room.isPrivate,
                                                           room.seconds, room.secondsLeft(nowMs), 0}));
    room.told.insert(clientId);
}

// Leaves the told marks alone, so members still in a match are not taken for returned. The default
// exception of -1 skips nobody.
void CustomRooms::announceToAll(Room& room, uint32_t nowMs, int except) const {
    const std::vector<uint8_t> settings = protocol::writeRoomAnnouncement(
        {room.map, room.players, room.isPrivate, room.seconds, room.secondsLeft(nowMs), 0});
    for (int member : room.members)
        if (member != except) hooks_.send(member, settings);
}

CustomRooms::Room* CustomRooms::hostedBy(int clientId) {
    const auto member = members_.find(clientId);
    if (member == members_.end() || member->second.room.empty()) return nullptr;
    const auto found = rooms_.find(member->second.room);
    if (found == rooms_.end() || found->second->host != clientId) return nullptr;
    return found->second.get();
}

void CustomRooms::setup(int clientId, const protocol::RoomSetupRequest& request, uint32_t nowMs) {
    Room* room = hostedBy(clientId);
    if (!room) {
        if (hooks_.log) hooks_.log("client " + std::to_string(clientId) + " is no host: settings dropped");
        return;
    }
    // Settings are taken whole or not at all. The player and second limits are inclusive, while
    // the map must stay below kMapCount.
    if (request.map < 0 || request.map >= kMapCount || request.players < kMinPlayers ||
        request.players > kMaxPlayers || request.seconds < kMinSeconds || request.seconds > kMaxSeconds) {
        if (hooks_.log)
            hooks_.log("client " + std::to_string(clientId) + " sent settings out of range: dropped");
        return;
    }
    room->map = request.map;
    room->players = request.players;
    // Applies to a running match as well: 200 seconds in, a change from 300 to 180 leaves 0, and
    // the next step ends it.
    room->seconds = request.seconds;
    room->isPrivate = request.isPrivate;
    room->password = request.password;
    announceToAll(*room, nowMs);
    changed();
}

void CustomRooms::kick(int clientId, const protocol::RoomKickRequest& request, uint32_t nowMs) {
    Room* room = hostedBy(clientId);
    const int target = request.peerId;
    // The missing room is tested first because the search needs it. A host cannot remove himself,
    // so a kick never hands the room over.
    if (!room || target == clientId ||
        std::find(room->members.begin(), room->members.end(), target) == room->members.end()) {
        if (hooks_.log) hooks_.log("client " + std::to_string(clientId) + " may not remove that player");
        return;
    }
    const Member& removed = members_[target];
    if (request.reason == protocol::KickReason::Ban) {
        room->bannedAddresses.insert(removed.address);
        if (!removed.email.empty()) room->bannedEmails.insert(removed.email);
    }
    // He leaves first, so the others hear of the parting before he gets his notice.
    leaveRoom(target, nowMs);
    if (request.reason == protocol::KickReason::Ban)
        refuse(target, "Banned", "The host has banned you from this room.");
    else
        refuse(target, "Booted", "The host has removed you from this room.");
}

void CustomRooms::lobbyStatus(int clientId, uint8_t letter, uint32_t nowMs) {
    const auto member = members_.find(clientId);
    if (member == members_.end() || member->second.room.empty()) return;
    Room& room = *rooms_.at(member->second.room);
    // The first status of a lobby opened after a match: it hears the room again.
    if (!room.told.count(clientId) && nowMs - room.startMs >= LobbyRule::kStartGraceMs) {
        // Marked before the check so that he counts as back himself; the match is ended before he
        // is told, so his announcement shows no time left.
        room.told.insert(clientId);
        const bool ended = endMatchWhenAllBack(room);
        announce(room, clientId, nowMs);
        // Those back before him were told of a match still running.
        if (ended) announceToAll(room, nowMs, clientId);
    }
    room.rule.lobbyStatus(clientId, letter, nowMs);
}

bool CustomRooms::endMatchWhenAllBack(Room& room) {
    // A match ends early when a player quits it or his opponents leave; the
    // room's match is over once nobody is left in it, whatever its clock says.
    if (!room.inGame) return false;
    for (int member : room.members)
        if (!room.told.count(member)) return false;
    room.inGame = false;
    if (hooks_.log) hooks_.log("room " + room.key + ": everybody is back from the match");
    changed();
    return true;
}

void CustomRooms::step(uint32_t nowMs) {
    for (auto& [key, room] : rooms_) {
        room->rule.step(nowMs);
        // The rule only counts its starts, so a start shows as a difference from the number last
        // seen. Clearing told then counts every member as away in the match.
        if (room->rule.getStartCount() != room->startsSeen) {
            room->startsSeen = room->rule.getStartCount();
            room->inGame = true;
            room->startMs = nowMs;
            room->told.clear();
            changed();
        } else if (room->inGame && room->secondsLeft(nowMs) == 0) {
            // The told marks stay as they are, so a player who returns after the clock ran out
            // still hears the room again.
            room->inGame = false;
            changed();
        }
    }
}

// Two clients outside every room both have an empty key, which must not count as a shared room.
bool CustomRooms::together(int from, int to) const {
    const auto a = members_.find(from), b = members_.find(to);
    return a != members_.end() && b != members_.end() && !a->second.room.empty() &&
           a->second.room == b->second.room;
}

std::string CustomRooms::roomOf(int clientId) const {
    const auto found = members_.find(clientId);
    return found == members_.end() ? std::string() : found->second.room;
}

// Gives the host's client id as decimal text, not his name, and an empty text for an unknown key.
std::string CustomRooms::hostOf(const std::string& key) const {
    const auto found = rooms_.find(key);
    return found == rooms_.end() ? std::string() : std::to_string(found->second->host);
}

std::vector<CustomRooms::Listing> CustomRooms::list(uint32_t nowMs) const {
    std::vector<Listing> out;
    for (const auto& [key, room] : rooms_) {
        const auto host = members_.find(room->host);
        // Whether a match runs is read from the clock rather than from inGame, so a match that has
        // run out shows as over even before the next step.
        out.push_back({key, room->name, room->isPrivate, static_cast<int>(room->members.size()),
                       room->players, room->secondsLeft(nowMs) > 0, room->seconds, room->secondsLeft(nowMs),
                       room->map, 0, host == members_.end() ? std::string() : host->second.name});
    }
    return out;
}
