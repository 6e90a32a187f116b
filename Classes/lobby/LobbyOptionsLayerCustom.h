#pragma once
// The options overlay of a custom room: the lobby options and two more
// buttons, MESSAGE (a player message to a friend) and INVITE (an invitation
// to this room, with the room's key, password and name as the network
// manager holds them when it goes). Both pick the friend with the friend
// picker; the network manager checks, sends and reports.
#include <string>

#include "lobby/LobbyOptionsLayer.h"

class LobbyOptionsLayerCustom : public LobbyOptionsLayer {
  public:
    static LobbyOptionsLayerCustom* create();
    bool init() override;
    void initMenu() override;

    void onMessage(eng::Ref*);
    void onFriendSelectedMessage(int button, eng::Ref* gid);
    void onSendMessageConfirm(int button, eng::Ref* text);
    void onInvite(eng::Ref*);
    void onFriendSelectedInvite(int button, eng::Ref* gid);

    const std::string& getChosenGid() const { return chosenGid; }
    eng::Menu* getMessageButton() const { return messageButton.get(); }
    eng::Menu* getInviteButton() const { return inviteButton.get(); }

  private:
    eng::Menu* placeIconButton(const eng::Point& at, const char* icon,
                               void (LobbyOptionsLayerCustom::*handler)(eng::Ref*));

    std::string chosenGid;
    eng::RefPtr<eng::Menu> messageButton;
    eng::RefPtr<eng::Menu> inviteButton;
};
