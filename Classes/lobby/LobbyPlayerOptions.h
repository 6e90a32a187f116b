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
#include "engine/Ref.h"
#include "lobby/LobbyRow.h"

namespace lobbyui {

// Adds to the row a transparent wide button that calls `onSelect`; it never
// claims the touch, so the list beneath keeps scrolling.
void addRowSelectionButton(LobbyRow* row, std::function<void()> onSelect);
// The cog placed on the row of the player the options are for: shown for
// five seconds; the row it acts on is forgotten when that player leaves.
class PlayerOptionsCog {
  public:
    static constexpr float kShownSeconds = 5;

    // The cog menu (hidden and disabled) calling `onPress`; false when it cannot be made.
    bool init(std::function<void(eng::Ref*)> onPress);
    // Moves the cog onto the row and shows it.
    void placeOn(LobbyRow* row);
    void hide();
    // Hides the cog once it has been shown long enough.
    void step(float dt);
    // The player of that peer id left: the cog acts on nobody.
    void forget(const std::string& peerId);
    LobbyRow* target() const { return target_.get(); }
    eng::Menu* menu() const { return menu_.get(); }

  private:
    eng::RefPtr<eng::Menu> menu_;
    eng::RefPtr<LobbyRow> target_;
    float shownTime_ = 0;
};

// Opens an alert of the lobby: title, message, button captions.
using AlertOpener =
    std::function<void(const std::string&, const std::string&, std::initializer_list<const char*>)>;
// A friend request to the row's player, or the alert saying why there is
// none: no row any more, no peer record, or a player who is not signed in.
void requestFriendOf(const LobbyRow* row, const AlertOpener& alert);

}  // namespace lobbyui
