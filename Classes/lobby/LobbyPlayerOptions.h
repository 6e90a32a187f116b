#pragma once
// The player-options pieces of the lobbies that let a player act on another
// player's row: the invisible selection button laid over a row, the cog
// button placed on the selected row, and the friend request sent from it
// with the alerts that explain why a player cannot take one.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"

class LobbyRow;

namespace lobbyui {

// Adds to the row a transparent wide button that calls `onSelect`; it never
// claims the touch, so the list beneath keeps scrolling.
void addRowSelectionButton(LobbyRow* row, std::function<void()> onSelect);
// The cog menu moved onto a selected row (hidden and disabled at first); the
// item is handed back through `item`.
eng::Menu* playerOptionsMenu(std::function<void(eng::Ref*)> onPress, eng::MenuItemSprite** item);

// Opens an alert of the lobby: title, message, button captions.
using AlertOpener =
    std::function<void(const std::string&, const std::string&, std::initializer_list<const char*>)>;
// A friend request to the row's player, or the alert saying why there is
// none: no row any more, no peer record, or a player who is not signed in.
void requestFriendOf(const LobbyRow* row, const AlertOpener& alert);

}  // namespace lobbyui
