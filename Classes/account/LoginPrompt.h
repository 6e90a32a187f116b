#pragma once
// The sign-in dialog: the e-mail step ("SIGN UP") sends a sign-up request for
// the typed e-mail; the code step takes the pass code the service mailed
// ("PASS CODE") or, for an account with a password, the password
// ("PASSWORD"), and signs in. The step is the account's "e-mail submitted"
// mark, the mode its "account exists" mark; the dialog follows the account
// client's outcome notifications and closes on an accepted sign-in or a
// sign-in link. The secret typed is stored when SUBMIT confirms it, not
// while it is being typed, so an abandoned half-typed code replaces nothing.
#include <string>

#include "account/InputPrompt.h"

namespace eng {
class Menu;
class Sprite;
}  // namespace eng

class LoginPrompt : public InputPrompt {
  public:
    enum Button { kBack = 0, kResend = 1, kSubmit = 2 };
    static constexpr int kEmailMaxLength = 64;
    static constexpr int kCodeMaxLength = 32;

    static LoginPrompt* showInputPrompt(Callback callback, eng::Ref* target = nullptr);
    template <class T>
    static LoginPrompt* showInputPrompt(T* target, void (T::*callback)(int, eng::Ref*)) {
        return showInputPrompt(bind(target, callback), target);
    }
    ~LoginPrompt() override;

    void menuButtonCallback(int button);
    void updateLabels();

    // Account outcomes.
    void onCodeAccept(eng::Ref*);
    void onCodeFailed(eng::Ref*);
    void onEmailAccept(eng::Ref* accountExists);
    void onEmailFailed(eng::Ref*);
    void onResend(eng::Ref*);

    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::EditBox* box) override;

    bool isPassCodeMode() const { return passCodeMode_; }
    bool isWaiting() const { return waiting_; }
    eng::EditBox* getEmailBox() const { return emailBox_.get(); }
    eng::EditBox* getCodeBox() const { return codeBox_.get(); }
    eng::Menu* getButton(Button button) const;
    eng::Sprite* getSpinner() const { return spinner_; }
    eng::LabelTTF* getEmailLabel() const { return emailLabel_; }

  private:
    void build();
    void setMode(bool accountExists);
    void rebuildResendButton(const std::string& caption);
    void showWaiting();
    void showStep(bool shown);
    void closeWindow();
    void alertThenRedraw(const std::string& title, const std::string& message);

    eng::RefPtr<eng::EditBox> emailBox_;
    eng::RefPtr<eng::EditBox> codeBox_;
    eng::LabelTTF* emailLabel_ = nullptr;
    eng::Menu* backMenu_ = nullptr;
    eng::Menu* resendMenu_ = nullptr;
    eng::Menu* submitMenu_ = nullptr;
    eng::Sprite* spinner_ = nullptr;
    std::string codeStepTitle_;
    std::string codeStepMessage_;
    bool passCodeMode_ = true;
    bool waiting_ = false;
};
