#pragma once
// Asks for a room password (the room settings' private switch, JOIN of a
// private room). The entry is masked, since a room password is a secret;
// the box starts with the opener's default text. The callback gets the
// button's index and the box's text.
#include <string>

#include "account/InputPrompt.h"

class PasswordPrompt : public InputPrompt {
  public:
    static constexpr int kMaxLength = 16;

    static PasswordPrompt* showInputPrompt(const std::string& title, const std::string& message,
                                           Callback callback, eng::Array* captions,
                                           const std::string& defaultText, eng::Ref* target = nullptr);
    template <class T>
    static PasswordPrompt* showInputPrompt(const std::string& title, const std::string& message, T* target,
                                           void (T::*callback)(int, eng::Ref*), eng::Array* captions,
                                           const std::string& defaultText) {
        return showInputPrompt(title, message, bind(target, callback), captions, defaultText, target);
    }

    eng::EditBox* getEditBox() const { return box_; }

  private:
    eng::EditBox* box_ = nullptr;
};
