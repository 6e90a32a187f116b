#pragma once
// The modal prompt in which a player types a message: a grey hint in a text
// area that the first touch clears, a hidden box that carries the keyboard
// (at most 100 characters), and a row of buttons that each hand back their
// index and the typed text ("" when nothing was typed, never the hint).
#include <string>

#include "account/InputPrompt.h"

namespace eng {
class Scale9Sprite;
}

class MessagePrompt : public InputPrompt {
  public:
    static constexpr int kMaxLength = 100;

    static MessagePrompt* showInputPrompt(const std::string& title, const std::string& hint,
                                          Callback callback, eng::Array* captions,
                                          const std::string& defaultText, eng::Ref* target = nullptr);
    template <class T>
    static MessagePrompt* showInputPrompt(const std::string& title, const std::string& hint, T* target,
                                          void (T::*callback)(int, eng::Ref*), eng::Array* captions,
                                          const std::string& defaultText) {
        return showInputPrompt(title, hint, bind(target, callback), captions, defaultText, target);
    }

    bool ccTouchBegan(eng::Touch* touch) override;
    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;

    eng::LabelTTF* getTextLabel() const { return textLabel_; }
    eng::EditBox* getEditBox() const { return box_; }
    // Whether the label still shows the hint.
    bool showsHint() const;

  private:
    void build(const std::string& hint, eng::Array* captions);

    eng::Node* inputArea_ = nullptr;
    eng::LabelTTF* textLabel_ = nullptr;
    eng::EditBox* box_ = nullptr;
};
