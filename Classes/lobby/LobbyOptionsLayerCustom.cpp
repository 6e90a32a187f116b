/*
 * Adds two icon buttons to the lobby options and runs a chain of prompts behind each. A message
 * takes two prompts: the friend picker's callback stores the picked id in chosenGid, and the text
 * prompt's callback reads it back when sending. An invitation goes out straight from the picker's
 * callback. In these prompts button 1 is the confirming caption, and a different index ends the
 * chain with nothing sent.
 */
#include "lobby/LobbyOptionsLayerCustom.h"

#include "account/FriendPicker.h"
#include "account/MessagePrompt.h"
#include "engine/Array.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "network/NetworkManager.h"
#include "network/RakNetDelegate.h"
#include "shell/ScreenKit.h"

namespace {

// The picker's friend for its second button, else "".
std::string pickedGid(int button, eng::Ref* gid) {
    // The cast gives null for a null object as well as for one that is not a string, and both read
    // as an empty id.
    const auto* text = dynamic_cast<eng::String*>(gid);
    return button == 1 && text ? text->getString() : "";
}

}  // namespace

LobbyOptionsLayerCustom* LobbyOptionsLayerCustom::create() {
    return eng::createObject<LobbyOptionsLayerCustom>();
}

bool LobbyOptionsLayerCustom::init() {
    if (!LobbyOptionsLayer::init()) return false;
    chosenGid.clear();
    return true;
}

// The button and its icon are siblings on this layer, at z 1 and 2, so moving the returned menu
// does not move the picture. Returns null when the menu cannot be built; a missing icon still
// leaves a working plain button.
eng::Menu* LobbyOptionsLayerCustom::placeIconButton(const eng::Point& at, const char* icon,
                                                    void (LobbyOptionsLayerCustom::*handler)(eng::Ref*)) {
    // The lambda keeps a plain `this`, so the button must not be pressed once the layer is gone.
    eng::Menu* menu = screenkit::buttonMenu("b03_sq.png", at,
                                            [this, handler](eng::Ref* sender) { (this->*handler)(sender); });
    if (!menu) return nullptr;
    addChild(menu, 1);
    if (eng::Sprite* picture = screenkit::frameSprite(icon)) {
        picture->setPosition(at);
        addChild(picture, 2);
    }
    return menu;
}

void LobbyOptionsLayerCustom::initMenu() {
    // Without this call the override would replace the base class's menu building instead of
    // adding to it.
    LobbyOptionsLayer::initMenu();
    // Both offsets are taken from the base class's anchor; -65 and -110 put the two buttons 45
    // apart in one column.
    messageButton = screenkit::named(
        placeIconButton(anchor + eng::Point(-60, -65), "msgFriend.png", &LobbyOptionsLayerCustom::onMessage),
        "message");
    inviteButton = screenkit::named(
        placeIconButton(anchor + eng::Point(-60, -110), "invite.png", &LobbyOptionsLayerCustom::onInvite),
        "invite");
}

void LobbyOptionsLayerCustom::onMessage(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    FriendPicker::showInputPrompt("SELECT FRIEND", "Enter player name:", this,
                                  &LobbyOptionsLayerCustom::onFriendSelectedMessage,
                                  InputPrompt::captionsOf({"CANCEL", "SELECT"}), "");
}

void LobbyOptionsLayerCustom::onFriendSelectedMessage(int button, eng::Ref* gid) {
    if (button != 1) return;
    // Kept in a member because the next callback receives only its button and the typed text.
    chosenGid = pickedGid(button, gid);
    MessagePrompt::showInputPrompt("ENTER MESSAGE", ">>Enter Message Here...", this,
                                   &LobbyOptionsLayerCustom::onSendMessageConfirm,
                                   InputPrompt::captionsOf({"CANCEL", "SEND"}), "");
}

void LobbyOptionsLayerCustom::onSendMessageConfirm(int button, eng::Ref* text) {
    const auto* typed = dynamic_cast<eng::String*>(text);
    if (button != 1 || !typed) return;
    NetworkManager::sharedNetworkManager()->sendFriendMessage(chosenGid, typed->getString());
}

void LobbyOptionsLayerCustom::onInvite(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    FriendPicker::showInputPrompt("INVITE FRIEND", "Enter player name:", this,
                                  &LobbyOptionsLayerCustom::onFriendSelectedInvite,
                                  InputPrompt::captionsOf({"CANCEL", "INVITE"}), "");
}

void LobbyOptionsLayerCustom::onFriendSelectedInvite(int button, eng::Ref* gid) {
    if (button != 1) return;
    // Shares chosenGid with the message chain, so the latest pick of either kind replaces the one
    // before.
    chosenGid = pickedGid(button, gid);
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    // Without a transport the invitation still goes out, with an empty address and the server name
    // "DEFAULT".
    const RakNetDelegate* transport = network->getRakNetInstance();
    network->sendFriendInvite(chosenGid, transport ? transport->getCurrentServerIP() : "",
                              network->getCustomRoomKey(), network->getCustomRoomPassword(),
                              network->getCustomRoomName(),
                              transport ? transport->getCurrentServerName() : "DEFAULT");
}
