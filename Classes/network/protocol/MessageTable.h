#pragma once
// The one table of game message kinds: number, name, how a client sends it,
// whom a client accepts it from, whether it only counts during a match, and
// the layout a client reads it with. Senders' rules, the dispatcher's
// ignored kinds and the server's relaying all read this table.
#include <cstdint>

#include "network/protocol/MessageLayout.h"

namespace protocol {

// How a client sends the kind.
enum class Delivery : uint8_t {
    Reliable,
    Unreliable,
    // Unreliable while the item moves, reliable once it rests.
    Either,
    // Only servers send it.
    ServerOwn,
    NotSent,
};

// Where a client's message of the kind goes.
enum class Route : uint8_t {
    // Relayed to every other participant (or to one).
    ToPeers,
    // Consumed by the server, never relayed.
    ToServer,
    // Over a direct peer connection, consumed by the transport.
    Direct,
    // Clients do not send it.
    None,
};

// Whom a client applies a received message of the kind from.
enum class Accepted : uint8_t {
    // Only the server connection (sender "S").
    FromServer,
    FromAnyone,
    // Dropped on receipt.
    Ignored,
};

struct KindInfo {
    uint8_t kind;
    const char* name;
    Delivery delivery;
    Route route;
    Accepted accepted;
    // Applied only while a match runs.
    bool matchOnly;
    // What a client reads; null for ignored kinds.
    const MessageLayout* layout;
};

// What a server does with a game message a client sent it in a relay frame:
// passes it on, treats it as meant for the server (each server answers or
// keeps the kinds it serves), or stops it. Kinds the table does not list and
// kinds only a server sends are stopped; both servers judge by this.
enum class ClientMessage : uint8_t { Relay, ForServer, Stop };
ClientMessage judgeClientMessage(uint8_t kind);

// The row of a kind; null for a number the table does not list.
const KindInfo* kindInfo(uint8_t kind);
// Whether a client applies a message of this kind from this sender ("S" for
// the server connection).
bool acceptsFrom(const KindInfo& info, bool fromServer);

}  // namespace protocol
