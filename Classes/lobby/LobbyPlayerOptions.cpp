/*
 * Builds the two controls that act on another player's row and turns a press into a friend
 * request. The controls only forward presses to the callbacks they are given. The request goes
 * from row to peer id, to the network manager's peer record, to the player id, and stops with an
 * alert at the first link that is absent.
 */
#include "lobby/LobbyPlayerOptions.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "lobby/LobbyRow.h"
#include "network/NetworkManager.h"
#include "shell/AMenu.h"
#include "shell/ScreenKit.h"

namespace lobbyui {

namespace {

// A null record, an index past its end and an entry that is not a string all read as an empty
// text.
std::string textAt(const eng::Array* record, size_t i) {
    auto* text =
        record && i < record->count() ? dynamic_cast<eng::String*>(record->objectAtIndex(i)) : nullptr;
    return text ? text->getString() : std::string();
}

}  // namespace

void addRowSelectionButton(LobbyRow* row, std::function<void()> onSelect) {
    if (!row) return;
    eng::Sprite* face = screenkit::frameSprite("b03_mid.png");
    face->setOpacity(0);
    eng::MenuItemSprite* item =
        eng::MenuItemSprite::create(face, screenkit::frameSprite("b03_mid.png"),
                                    [onSelect = std::move(onSelect)](eng::Ref*) { onSelect(); });
    AMenu* menu = AMenu::create();
    if (!item || !menu) return;
    item->setScaleX(1.5f);
    item->setOpacity(0);
    menu->addChild(item);
    menu->setPosition(eng::Point(0, -5));
    menu->setAnchorPoint(eng::Point(0, 0.5f));
    row->addChild(menu, 0);
}

// The menu comes back without a parent, so the caller has to add it to a row. `item` is written
// only on success; on a null return it keeps its earlier value.
eng::Menu* playerOptionsMenu(std::function<void(eng::Ref*)> onPress, eng::MenuItemSprite** item) {
    AMenu* menu = AMenu::create();
    eng::MenuItemSprite* cogButton = eng::MenuItemSprite::create(
        screenkit::frameSprite("b03_sq.png"), screenkit::frameSprite("b03_sq.png"), std::move(onPress));
    if (!menu || !cogButton) return nullptr;
    cogButton->setScaleX(0.75f);
    eng::Sprite* cog = screenkit::frameSprite("cog.png");
    // The cog inherits the button's 0.75 squeeze, so 1.25 brings it back to about 0.94 of its own
    // width.
    cog->setScaleX(1.25f);
    cog->setPosition(eng::Point(26, 19));
    cogButton->addChild(cog, 1);
    menu->addChild(cogButton);
    menu->setPosition(eng::Point(-110, -3));
    menu->setVisible(false);
    menu->setEnabled(false);
    if (item) *item = cogButton;
    return menu;
}

void requestFriendOf(const LobbyRow* row, const AlertOpener& alert) {
    const char* failed = "Friend Request Failed";
    if (!row) {
        alert(failed, "The selected player cannot accept friend requests at this time.", {"OK"});
        return;
    }
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    const std::string peerId = row->getPeerId();
    auto* record = dynamic_cast<eng::Array*>(network->getPeerPlayers()->objectForKey(peerId));
    if (!record) {
        alert(failed, "The selected player must be logged in to accept friend requests.", {"OK"});
        return;
    }
    // The player id is entry 10, so a record needs at least 11 entries; a shorter one is treated
    // like one with an empty id.
    const std::string playerId = record->count() >= 11 ? textAt(record, 10) : std::string();
    if (playerId.empty()) {
        alert(failed, textAt(record, 1) + " must be logged in to accept friend requests.", {"OK"});
        return;
    }
    network->requestFriendAdd(peerId, playerId, "");
}

}  // namespace lobbyui
