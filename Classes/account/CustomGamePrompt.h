#pragma once
// Asks for the name of a new custom room and, behind the lock button, its
// password (HOST in the custom room browser). CANCEL (0) always closes;
// CREATE (1) without a name is refused with an alert. The callback gets the
// index and [room name, password], the password empty while the room is public.
#include "account/InputPrompt.h"

namespace eng {
class Sprite;
}

class CustomGamePrompt : public InputPrompt {
  public:
    static constexpr int kCancel = 0;
    static constexpr int kCreate = 1;
    static constexpr int kNameMaxLength = 30;
    static constexpr int kPasswordMaxLength = 16;

    static CustomGamePrompt* showInputPrompt(Callback callback, eng::Ref* target = nullptr);
    template <class T>
    static CustomGamePrompt* showInputPrompt(T* target, void (T::*callback)(int, eng::Ref*)) {
        return showInputPrompt(bind(target, callback), target);
    }

    // The lock button: the room turns private (the password box shows) or public.
    void onPassword(eng::Ref* sender);
    void onButtonClicked(int index);

    bool isPrivate() const { return private_; }
    eng::EditBox* getNameBox() const { return nameBox_.get(); }
    eng::EditBox* getPasswordBox() const { return passwordBox_.get(); }
    eng::MenuItemSprite* getLockButton() const { return lockButton_; }

  private:
    void build();

    // Held while off the panel, so that a hidden password keeps its text.
    eng::RefPtr<eng::EditBox> nameBox_;
    eng::RefPtr<eng::EditBox> passwordBox_;
    eng::Sprite* lockIcon_ = nullptr;
    eng::MenuItemSprite* lockButton_ = nullptr;
    bool private_ = false;
};
