#pragma once
// Asks for an e-mail address (the friends screen's ADD). The title, message
// and captions are the opener's; the box starts empty whatever default is
// given. The callback gets the button's index and the box's text.
#include <string>

#include "account/InputPrompt.h"

class EmailPrompt : public InputPrompt {
  public:
    static constexpr int kMaxLength = 64;

    static EmailPrompt* showInputPrompt(const std::string& title, const std::string& message,
                                        Callback callback, eng::Array* captions,
                                        const std::string& defaultText, eng::Ref* target = nullptr);
    template <class T>
    static EmailPrompt* showInputPrompt(const std::string& title, const std::string& message, T* target,
                                        void (T::*callback)(int, eng::Ref*), eng::Array* captions,
                                        const std::string& defaultText) {
        return showInputPrompt(title, message, bind(target, callback), captions, defaultText, target);
    }

    eng::EditBox* getEditBox() const { return box_; }

  private:
    eng::EditBox* box_ = nullptr;
};
