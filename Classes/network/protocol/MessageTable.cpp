/*
 * Keeps one row of rules for each listed message kind and answers questions from it. Lookups by
 * number go through an index built from the rows on first use, so the order of the rows has no
 * effect on the result. judgeClientMessage decides what a server does with a client's message,
 * from the delivery and route columns; acceptsFrom decides whether a client applies a received
 * one, from the accepted column. The two are independent, so a kind can be accepted by clients and
 * still be stopped by servers. The match flag and the layout are only stored here, for callers to
 * read from the row.
 */
#include "network/protocol/MessageTable.h"

#include <array>

#include "network/protocol/GameMessageId.h"
#include "network/protocol/MessageLayouts.h"

namespace protocol {

namespace {

using D = Delivery;
using R = Route;
using A = Accepted;
namespace L = layouts;

// Names for the matchOnly column, so that a row does not end in a bare true or false. No function
// here tests the flag: acceptsFrom can return true for a kMatch kind such as MID_DAMAGE outside a
// match, and the caller has to check matchOnly as well.
constexpr bool kMatch = true;
// Also used on rows where the flag has no effect because the kind is Ignored, such as
// MID_ROOM_JOIN.
constexpr bool kAnyTime = false;

// clang-format off
const KindInfo kRows[] = {
    {MID_SERVER_CLOSE,          "MID_SERVER_CLOSE",          D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::kindOnly},
    {MID_YOUR_PEERID,           "MID_YOUR_PEERID",           D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::peerId},
    {MID_PEER_JOINED,           "MID_PEER_JOINED",           D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::peerJoined},
    {MID_P2P_PEERID,            "MID_P2P_PEERID",            D::Reliable,   R::Direct,   A::Ignored,    kAnyTime, &L::peerId},
    {MID_UPNP_RESULT,           "MID_UPNP_RESULT",           D::Reliable,   R::ToServer, A::Ignored,    kAnyTime, &L::oneByte},
    {MID_PEER_CONNECT_FAILED,   "MID_PEER_CONNECT_FAILED",   D::Reliable,   R::ToServer, A::Ignored,    kAnyTime, &L::peerId},
    {MID_PEER_LEFT,             "MID_PEER_LEFT",             D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::peerId},
    {MID_SERVER_PING,           "MID_SERVER_PING",           D::Reliable,   R::ToServer, A::FromServer, kAnyTime, &L::kindOnly},
    {MID_PLAYER_COUNT,          "MID_PLAYER_COUNT",          D::Reliable,   R::ToServer, A::FromServer, kAnyTime, &L::playerCountReply},
    {MID_SERVER_NOTIFICATION,   "MID_SERVER_NOTIFICATION",   D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::textToEnd},
    {MID_HOSTED_GAME_CLOSED,    "MID_HOSTED_GAME_CLOSED",    D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::kindOnly},
    {MID_UNUSED_11,             "none",                      D::NotSent,    R::None,     A::Ignored,    kAnyTime, nullptr},
    {MID_START_COUNTDOWN,       "MID_START_COUNTDOWN",       D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::kindOnly},
    {MID_CANCEL_COUNTDOWN,      "MID_CANCEL_COUNTDOWN",      D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::kindOnly},
    {MID_START_HOSTED_GAME,     "MID_START_HOSTED_GAME",     D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::kindOnly},
    {MID_LOCATION,              "MID_LOCATION",              D::Unreliable, R::ToPeers,  A::FromAnyone, kMatch,   &L::location},
    {MID_LOCATION_DUCKED,       "MID_LOCATION",              D::Unreliable, R::ToPeers,  A::FromAnyone, kMatch,   &L::location},
    {MID_LOCATION_DUCKED_MOTION,"MID_LOCATION",              D::Unreliable, R::ToPeers,  A::FromAnyone, kMatch,   &L::locationWithMotion},
    {MID_LOCATION_MOTION,       "MID_LOCATION",              D::Unreliable, R::ToPeers,  A::FromAnyone, kMatch,   &L::locationWithMotion},
    {MID_WEAPON_UPDATE,         "MID_WEAPON_UPDATE",         D::Either,     R::ToPeers,  A::FromAnyone, kMatch,   &L::weaponUpdate},
    {MID_MOTION,                "MID_MOTION",                D::NotSent,    R::ToPeers,  A::FromAnyone, kMatch,   &L::motion},
    {MID_MOTION_DEAD,           "MID_MOTION",                D::NotSent,    R::ToPeers,  A::FromAnyone, kMatch,   &L::motion},
    {MID_MOTION_CONTACT,        "MID_MOTION",                D::NotSent,    R::ToPeers,  A::FromAnyone, kMatch,   &L::motion},
    {MID_DAMAGE,                "MID_DAMAGE",                D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::damage},
    {MID_EXPLOSION_CREATE,      "MID_EXPLOSION_CREATE",      D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::explosionCreate},
    {MID_WEAPON_CHANGE,         "MID_WEAPON_CHANGE",         D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::weaponChange},
    {MID_WEAPON_CREATE,         "MID_WEAPON_CREATE",         D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::weaponCreate},
    {MID_WEAPON_REMOVE,         "MID_WEAPON_REMOVE",         D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::textToEnd},
    {MID_WEAPON_LOCK_QUERY,     "MID_WEAPON_LOCK_QUERY",     D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::textToEnd},
    {MID_WEAPON_LOCK_REPLY,     "MID_WEAPON_LOCK_REPLY",     D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::weaponLockReply},
    {MID_PUNCH,                 "MID_PUNCH",                 D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::kindOnly},
    {MID_THROW_DUAL,            "MID_THROW_DUAL",            D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::kindOnly},
    {MID_PLAYER_DIED,           "MID_PLAYER_DIED",           D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::playerDied},
    {MID_PLAYER_SETUP,          "MID_PLAYER_SETUP",          D::Reliable,   R::ToPeers,  A::FromAnyone, kAnyTime, &L::playerSetup},
    {MID_POWERUP,               "MID_POWERUP",               D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::powerUp},
    {MID_ENTERED_GAME,          "MID_ENTERED_GAME",          D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::kindOnly},
    {MID_ENTERED_LOBBY,         "MID_ENTERED_LOBBY",         D::NotSent,    R::None,     A::Ignored,    kAnyTime, nullptr},
    {MID_PEER_PING,             "MID_PEER_PING",             D::Reliable,   R::ToPeers,  A::FromAnyone, kAnyTime, &L::kindOnly},
    {MID_CHAT,                  "MID_CHAT",                  D::Reliable,   R::ToPeers,  A::FromAnyone, kAnyTime, &L::chat},
    {MID_LOBBY_STATUS,          "MID_LOBBY_STATUS",          D::Reliable,   R::ToPeers,  A::FromAnyone, kAnyTime, &L::lobbyStatus},
    {MID_ENEMY_SPAWN,           "MID_ENEMY_SPAWN",           D::Reliable,   R::ToPeers,  A::FromAnyone, kAnyTime, &L::enemySpawn},
    {MID_ENEMY_POSITION,        "MID_ENEMY_POSITION",        D::Unreliable, R::ToPeers,  A::FromAnyone, kAnyTime, &L::enemyPosition},
    {MID_ENEMY_DESTROY,         "MID_ENEMY_DESTROY",         D::Reliable,   R::ToPeers,  A::FromAnyone, kAnyTime, &L::textToEnd},
    {MID_SETUP_REQUEST,         "MID_SETUP_REQUEST",         D::Reliable,   R::ToPeers,  A::FromAnyone, kAnyTime, &L::kindOnly},
    {MID_EXPLOSION_REMOVE,      "MID_EXPLOSION_REMOVE",      D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::explosionRemove},
    {MID_SERVER_MAP,            "MID_SERVER_MAP",            D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::serverMap},
    {MID_MAP_VOTE,              "MID_MAP_VOTE",              D::Reliable,   R::ToServer, A::Ignored,    kAnyTime, &L::oneByte},
    {MID_PLAYER_IDENTIFIED,     "MID_PLAYER_IDENTIFIED",     D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::playerIdentified},
    {MID_ROOM_CREATE,           "MID_ROOM_CREATE",           D::Reliable,   R::ToServer, A::Ignored,    kAnyTime, &L::roomCreate},
    {MID_ROOM_JOIN,             "MID_ROOM_JOIN",             D::Reliable,   R::ToServer, A::Ignored,    kAnyTime, &L::roomJoin},
    // The local-network host sends the room settings to everyone; a hosted server takes a client's.
    {MID_CUSTOM_ROOM_SETUP,     "MID_CUSTOM_ROOM_SETUP",     D::Reliable,   R::ToServer, A::FromAnyone, kAnyTime, &L::customRoomSetup},
    {MID_ROOM_KICK,             "MID_ROOM_KICK",             D::Reliable,   R::ToServer, A::Ignored,    kAnyTime, &L::roomKick},
    {MID_CUSTOM_HOST,           "MID_CUSTOM_HOST",           D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::customHost},
    {MID_CUSTOM_STATUS_REQUEST, "MID_CUSTOM_STATUS_REQUEST", D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::kindOnly},
    {MID_SERVER_DISCONNECT,     "MID_SERVER_DISCONNECT",     D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::serverDisconnect},
    {MID_AUTH_REQUEST,          "MID_AUTH_REQUEST",          D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::kindOnly},
    {MID_AUTH,                  "MID_AUTH",                  D::Reliable,   R::ToServer, A::Ignored,    kAnyTime, &L::authentication},
    {MID_WEAPON_PICKUP,         "MID_WEAPON_PICKUP",         D::NotSent,    R::None,     A::Ignored,    kAnyTime, nullptr},
    {MID_DAMAGE2,               "MID_DAMAGE2",               D::NotSent,    R::ToPeers,  A::FromAnyone, kMatch,   &L::damage2},
    {MID_SPAWN_REQUEST,         "MID_SPAWN_REQUEST",         D::Reliable,   R::ToServer, A::FromServer, kAnyTime, &L::spawnReply},
    {MID_FRIEND_REQUEST,        "MID_FRIEND_REQUEST",        D::Reliable,   R::ToPeers,  A::FromAnyone, kAnyTime, &L::kindOnly},
    {MID_FRIEND_RESPONSE,       "MID_FRIEND_RESPONSE",       D::Reliable,   R::ToPeers,  A::FromAnyone, kAnyTime, &L::oneByte},
    {MID_FLAG_CAPTURE,          "MID_FLAG_CAPTURE",          D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::oneByte},
    {MID_CTF_MODE,              "MID_CTF_MODE",              D::ServerOwn,  R::None,     A::FromServer, kAnyTime, &L::kindOnly},
    {MID_GAS_REMOVE,            "MID_GAS_REMOVE",            D::Reliable,   R::ToPeers,  A::FromAnyone, kMatch,   &L::gasRemove},
};
// clang-format on

const std::array<const KindInfo*, 256>& byKind() {
    // A function-local static is built once, on the first call, and the language makes that safe
    // when several threads call at the same time. Later calls only return the reference.
    static const std::array<const KindInfo*, 256> table = [] {
        // The braces set all 256 entries to null. Kinds without a row keep that null, which is how
        // kindInfo reports an unlisted number; without the braces those entries would be
        // indeterminate pointers.
        std::array<const KindInfo*, 256> rows{};
        // Binds by reference so that the stored address is that of the row in kRows, which lives
        // as long as the program; a copy in the loop would leave dangling pointers. If two rows
        // had the same kind, the later one would silently replace the earlier, so each kind must
        // be listed once.
        for (const KindInfo& row : kRows) rows[row.kind] = &row;
        return rows;
    }();
    return table;
}

}  // namespace

// The result points into the static table, so callers may keep it and must not free it. A row that
// is found can still have a null layout, as MID_UNUSED_11, MID_ENTERED_LOBBY and MID_WEAPON_PICKUP
// do, so check both before decoding. The name is no key: four location kinds share "MID_LOCATION"
// and three motion kinds share "MID_MOTION".
const KindInfo* kindInfo(uint8_t kind) {
    // Needs no range check, since a uint8_t cannot exceed 255 and the index has 256 entries.
    return byKind()[kind];
}

// Works from the kind alone, without looking at the message's bytes or its sender. MID_CHAT is
// reliable and goes to peers, so it gives Relay; MID_MAP_VOTE is routed to the server and gives
// ForServer; MID_PEER_LEFT is ServerOwn and gives Stop.
ClientMessage judgeClientMessage(uint8_t kind) {
    const KindInfo* info = kindInfo(kind);
    // Has to come first, as the lines below read the row through this pointer.
    if (!info) return ClientMessage::Stop;
    // What only a server may say is never passed on as if it had; the second
    // damage report is the one kind clients send that their own table never lists as sent.
    const bool serverOnly = info->delivery == Delivery::ServerOwn || info->delivery == Delivery::NotSent;
    // The route does not save a NotSent kind: MID_MOTION is routed to peers and accepted from
    // anyone, yet it stops here. MID_DAMAGE2 is NotSent as well, but passes this test and is
    // relayed by its route.
    if (serverOnly && kind != MID_DAMAGE2) return ClientMessage::Stop;
    // Rows with Route::None do not get this far, because each of them is ServerOwn or NotSent and
    // was stopped above. A new sendable kind therefore needs its proper route, or it would be
    // relayed.
    return info->route == Route::ToServer ? ClientMessage::ForServer : ClientMessage::Relay;
}

// Relies on the caller to say truthfully whether the message came over the server connection. It
// judges the sender only; whether a match is running and whether the bytes fit the layout are
// separate checks.
bool acceptsFrom(const KindInfo& info, bool fromServer) {
    // There is no default case, so compilers that check switches over enumerations can warn when
    // Accepted gains a value that is not handled here.
    switch (info.accepted) {
        case Accepted::FromServer:
            return fromServer;
        case Accepted::FromAnyone:
            // Includes the server: MID_CUSTOM_ROOM_SETUP is applied whether fromServer is true or
            // false.
            return true;
        case Accepted::Ignored:
            // Holds for the server too, and even when the row has a layout, as MID_AUTH does.
            return false;
    }
    // Reached only if accepted holds a value outside the enumeration; such a message is refused.
    return false;
}

}  // namespace protocol
