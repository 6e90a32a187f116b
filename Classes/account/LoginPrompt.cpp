/*
 * Runs a two-step dialog in which the account client's submitted mark, not a member of its own,
 * decides which step is drawn. A button press hides the controls, sends a request through
 * AccountInterface and starts the spinner. The outcome comes back as a notification, whose handler
 * adjusts the mode, mark or code box where needed and then calls updateLabels(), which redraws
 * from the current marks. The boxes are created once and moved in and out of the node tree, and
 * closeWindow() ends the dialog.
 */
#include "account/LoginPrompt.h"

#include <cctype>
#include <utility>

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/Array.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/Spinner.h"
#include "shell/StoredSettings.h"

namespace {

constexpr int kClickEffect = 13;
constexpr const char* kSignUpTitle = "SIGN UP";
constexpr const char* kSignUpMessage = "We will send a confirmation email with your entry code.";
// The pass code pair below and the password pair after it serve the same step; setMode() picks one
// pair and updateLabels() shows it.
constexpr const char* kPassCodeTitle = "PASS CODE";
constexpr const char* kCodeSentMessage =
    "Your pass code has been sent!  Please check your email inbox and junk mail for an email containing "
    "your code.";
constexpr const char* kPasswordTitle = "PASSWORD";
constexpr const char* kPasswordMessage =
    "Please enter your password.  If you forgot your password use the RESET button";

// Strips spaces at both ends but no tabs or line breaks, and keeps inner spaces: for "  a b "
// first is 2 and the last non-space is 4, so 3 characters remain, "a b". Text of spaces alone
// gives "".
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A pass code is letters and digits, in capitals.
std::string passCodeOf(const std::string& text) {
    std::string code;
    // The unsigned type keeps bytes above 127 from reaching isalnum as negative values, and the
    // 0x80 test drops them, so parts of multi-byte characters never get into a code. "ab-1 2"
    // becomes "AB12".
    for (unsigned char c : text)
        if (c < 0x80 && std::isalnum(c)) code += static_cast<char>(std::toupper(c));
    return code;
}

eng::Array* okButton() {
    eng::Array* buttons = eng::Array::create();
    buttons->addObject(eng::String::create("OK"));
    return buttons;
}

AccountInterface* account() {
    return AccountInterface::getInstance();
}

}  // namespace

// Returns null when the prompt can't be created or initialised; build() runs only after
// initPrompt() succeeded. The callback is moved into the prompt, so this function must not use it
// afterwards.
LoginPrompt* LoginPrompt::showInputPrompt(Callback callback, eng::Ref* target) {
    LoginPrompt* prompt = eng::createObject<LoginPrompt>();
    if (!prompt || !prompt->initPrompt(kSignUpTitle, kSignUpMessage, target, std::move(callback)))
        return nullptr;
    prompt->build();
    return prompt;
}

// Covers a prompt destroyed without closeWindow(), since the centre would otherwise still hold an
// observer that is gone.
LoginPrompt::~LoginPrompt() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

// Creates the widgets first, then sets the mode, draws the first step and registers the observers,
// so a notification finds the widgets its handler touches already made. The two boxes are not
// added as children here; updateLabels() adds the one the step needs.
void LoginPrompt::build() {
    codeStepTitle_ = kPassCodeTitle;
    codeStepMessage_ = kCodeSentMessage;
    emailBox_ = makeEditBox(eng::Size(275, 32), eng::Point(0, 10), kEmailMaxLength,
                            eng::EditBoxInputMode::EmailAddress, eng::EditBoxInputFlag::InitialCapsSentence,
                            ">>EMAIL ADDRESS");
    codeBox_ =
        makeEditBox(eng::Size(200, 30), eng::Point(0, -40), kCodeMaxLength, eng::EditBoxInputMode::SingleLine,
                    eng::EditBoxInputFlag::InitialCapsAllCharacters, ">>PASS CODE");
    emailLabel_ = eng::LabelTTF::create("", "Arial-BoldMT", 20);
    if (emailLabel_) {
        emailLabel_->setColor(eng::Color3B{255, 255, 0});
        emailLabel_->setPosition(centre() + eng::Point(0, -4));
        addChild(emailLabel_, 1);
    }
    // Makes a menu with one button so that each can be shown and enabled by itself. The click
    // handler copies the button value, because it runs long after this call has returned.
    auto single = [this](const std::string& caption, Button button, const eng::Point& offset) -> eng::Menu* {
        eng::Array* items = eng::Array::create();
        if (eng::MenuItemSprite* item =
                makeButton(caption, button, [this, button](eng::Ref*) { menuButtonCallback(button); }))
            items->addObject(item);
        return addMenu(items, offset);
    };
    backMenu_ = single("BACK", kBack, eng::Point(-148, -95));
    submitMenu_ = single("SUBMIT", kSubmit, eng::Point(138, -95));
    // With no earlier menu to copy from, the button starts hidden and disabled; showStep() reveals
    // it on the code step.
    rebuildResendButton("RESEND");
    if (submitMenu_) {
        submitMenu_->setVisible(false);
        submitMenu_->setEnabled(false);
    }
    auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    // Takes the image from a loaded sprite sheet if it has that frame, otherwise from a file of
    // the same name.
    spinner_ = frames->hasSpriteFrame("spin.png") ? eng::Sprite::createWithSpriteFrameName("spin.png")
                                                  : eng::Sprite::create("spin.png");
    if (spinner_) {
        spinner_->setPosition(centre() + eng::Point(0, -65));
        spinner_->setVisible(false);
        addChild(spinner_, 10);
    }

    // An identity that is an e-mail address fills an empty e-mail.
    if (AccountInterface::getPlayerEmail().empty()) {
        const std::string identity = ApplicationInterface::getClaimedClientIdentity();
        if (identity.find('@') != std::string::npos) AccountInterface::setPlayerEmail(identity);
    }
    // Must come before updateLabels(), which draws the title and message that setMode() chooses.
    if (StoredSettings::getBool(settings::kPlayerAccountExists)) setMode(true);
    updateLabels();

    // From here on the local name hides the centre() method used for positions above.
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &LoginPrompt::onCodeAccept, notification::CodeAccept);
    centre->addObserver(this, &LoginPrompt::onCodeAccept, notification::Login);
    centre->addObserver(this, &LoginPrompt::onCodeFailed, notification::CodeFail);
    centre->addObserver(this, &LoginPrompt::onEmailAccept, notification::EmailAccept);
    centre->addObserver(this, &LoginPrompt::onEmailFailed, notification::EmailFail);
    centre->addObserver(this, &LoginPrompt::onResend, notification::ResendAccept);
    centre->addObserver(this, &LoginPrompt::onResend, notification::ResendFail);
}

// May return null, either for a value outside the enum or for a menu that was not made.
eng::Menu* LoginPrompt::getButton(Button button) const {
    switch (button) {
        case kBack:
            return backMenu_;
        case kResend:
            return resendMenu_;
        case kSubmit:
            return submitMenu_;
    }
    return nullptr;
}

// Changes the caption by replacing the whole menu. The new one takes over the visible and enabled
// state, so a mode change while the controls are hidden doesn't bring the button back early.
void LoginPrompt::rebuildResendButton(const std::string& caption) {
    // Read before the removal: resendMenu_ is a plain pointer, and the old menu may be gone once
    // its parent lets go of it.
    const bool shown = resendMenu_ && resendMenu_->isVisible();
    const bool enabled = resendMenu_ && resendMenu_->isEnabled();
    if (resendMenu_) resendMenu_->removeFromParentAndCleanup(true);
    eng::Array* items = eng::Array::create();
    if (eng::MenuItemSprite* item =
            makeButton(caption, kResend, [this](eng::Ref*) { menuButtonCallback(kResend); }))
        items->addObject(item);
    resendMenu_ = addMenu(items, eng::Point(0, -95));
    if (resendMenu_) {
        resendMenu_->setVisible(shown);
        resendMenu_->setEnabled(enabled);
    }
}

// Switches wording, masking, placeholder, button caption and the filter in editBoxTextChanged()
// together, so they can't disagree. The stored mark is only ever set here: setMode(false) leaves
// it as it was.
void LoginPrompt::setMode(bool accountExists) {
    passCodeMode_ = !accountExists;
    codeStepTitle_ = accountExists ? kPasswordTitle : kPassCodeTitle;
    codeStepMessage_ = accountExists ? kPasswordMessage : kCodeSentMessage;
    if (codeBox_) {
        codeBox_->setInputFlag(accountExists ? eng::EditBoxInputFlag::Password
                                             : eng::EditBoxInputFlag::InitialCapsAllCharacters);
        codeBox_->setPlaceHolder(accountExists ? ">>PASSWORD" : ">>PASS CODE");
    }
    rebuildResendButton(accountExists ? "RESET" : "RESEND");
    if (accountExists) StoredSettings::setBool(settings::kPlayerAccountExists, true);
}

// Undoes the hiding done by menuButtonCallback(). BACK and SUBMIT belong to both steps, RESEND to
// the code step alone.
void LoginPrompt::showStep(bool codeStep) {
    for (eng::Menu* menu : {backMenu_, submitMenu_}) {
        if (!menu) continue;
        menu->setVisible(true);
        menu->setEnabled(true);
    }
    if (resendMenu_) {
        resendMenu_->setVisible(codeStep);
        resendMenu_->setEnabled(codeStep);
    }
}

// The one redraw that ends waiting and rebuilds the view from the account's marks, whatever was
// shown before. It does nothing on a closed prompt, because an alert answered late can still call
// it.
void LoginPrompt::updateLabels() {
    if (isClosed()) return;
    waiting_ = false;
    spinner::stop(spinner_);
    if (spinner_) spinner_->setVisible(false);
    if (emailLabel_) emailLabel_->setVisible(false);
    // Both boxes come out before one goes back in, so neither is added twice. The RefPtr members
    // keep a removed box alive, and passing false leaves it fit for adding again.
    for (eng::EditBox* box : {emailBox_.get(), codeBox_.get()})
        if (box && box->getParent()) box->removeFromParentAndCleanup(false);
    const std::string email = AccountInterface::getPlayerEmail();
    if (emailLabel_) emailLabel_->setString(email);
    if (emailBox_) emailBox_->setText(email);
    const bool codeStep = AccountInterface::isPlayerEmailSubmitted();
    showStep(codeStep);
    if (codeStep) {
        if (getTitleLabel()) getTitleLabel()->setString(codeStepTitle_);
        if (getMessageLabel()) getMessageLabel()->setString(codeStepMessage_);
        if (emailLabel_) emailLabel_->setVisible(true);
        // The box keeps what was typed; the stored secret is never shown in it.
        if (codeBox_) addChild(codeBox_.get(), 1);
    } else {
        if (getTitleLabel()) getTitleLabel()->setString(kSignUpTitle);
        if (getMessageLabel()) getMessageLabel()->setString(kSignUpMessage);
        if (emailBox_) addChild(emailBox_.get(), 1);
    }
}

// Stores the e-mail as it is typed, but only cleans the code. Writing back just when the text
// differs leaves clean input alone, and cleaning it again would change nothing. In password mode
// the text stays as typed, since case and symbols count there.
void LoginPrompt::editBoxTextChanged(eng::EditBox* box, const std::string& text) {
    if (box == emailBox_.get()) {
        const std::string email = trimmed(text);
        if (email != text) box->setText(email);
        AccountInterface::setPlayerEmail(email);
    } else if (box == codeBox_.get() && passCodeMode_) {
        const std::string code = passCodeOf(text);
        if (code != text) box->setText(code);
    }
}

// A return in the code box stores nothing; that secret waits for SUBMIT.
void LoginPrompt::editBoxReturn(eng::EditBox* box) {
    if (box == emailBox_.get()) AccountInterface::setPlayerEmail(box->getText());
}

// Keeps the controls hidden until the alert is answered. The captured RefPtr holds the prompt
// alive until then, even if its parent has dropped it.
void LoginPrompt::alertThenRedraw(const std::string& title, const std::string& message) {
    eng::RefPtr<LoginPrompt> self(this);
    AMessageBox::showAlert([self](int, eng::Ref*, eng::Ref*) { self->updateLabels(); }, title, message,
                           okButton(), this, nullptr);
}

void LoginPrompt::showWaiting() {
    // Set before the sprite test, so isWaiting() is right even without a spinner image.
    // updateLabels() clears it.
    waiting_ = true;
    if (!spinner_) return;
    spinner_->setVisible(true);
    spinner::start(spinner_);
}

void LoginPrompt::menuButtonCallback(int button) {
    if (isClosed()) return;
    // BACK sends nothing and so works offline. The test stands before the hiding below, which
    // leaves the dialog usable after this alert.
    if (button != kBack && !NetworkManagerBridge::isInternetReachable()) {
        AMessageBox::showAlert(nullptr, "No Internet Connection", "Enable your internet connection to login!",
                               okButton(), nullptr, nullptr);
        return;
    }
    // Hiding the controls stops a second press while a request runs. A button's branch must
    // therefore end in a redraw, a close or showWaiting(), whose outcome notification brings the
    // redraw.
    for (eng::Menu* menu : {backMenu_, resendMenu_, submitMenu_}) {
        if (!menu) continue;
        menu->setVisible(false);
        menu->setEnabled(false);
    }
    for (eng::EditBox* box : {emailBox_.get(), codeBox_.get()})
        if (box && box->getParent()) box->removeFromParentAndCleanup(false);
    const bool submitted = AccountInterface::isPlayerEmailSubmitted();
    if (sndEng) sndEng->playSound(kClickEffect);
    switch (button) {
        case kBack:
            // From the code step, a player not yet signed in goes back to the e-mail step; in the
            // other cases BACK closes the dialog.
            if (submitted && !AccountInterface::isPlayerAuthenticated()) {
                AccountInterface::setPlayerEmailSubmitted(false);
                updateLabels();
            } else {
                closeWindow();
            }
            return;
        case kResend:
            // Serves RESEND and RESET alike, since setMode() changes only the caption.
            account()->postEmail(true);
            showWaiting();
            return;
        case kSubmit:
            if (submitted) {
                // Confirmed: the typed secret becomes the account's.
                const std::string typed = codeBox_ ? codeBox_->getText() : "";
                // The trim only tests for emptiness; the text is stored with its spaces. A blank
                // box leaves an earlier stored code in place, and the next test looks at that
                // stored code, so SUBMIT can sign in with it.
                if (!trimmed(typed).empty()) AccountInterface::setPlayerCode(typed);
                if (AccountInterface::getPlayerCode().empty()) {
                    alertThenRedraw("Enter Pass Code",
                                    "Please enter the pass code that was sent to your email.");
                    return;
                }
                account()->login(false);
            } else {
                const std::string email = AccountInterface::getPlayerEmail();
                // Asks only for an '@' somewhere: "me" brings the alert, "me@x" goes out.
                if (email.empty() || email.find('@') == std::string::npos) {
                    alertThenRedraw("Enter Email", "Please enter a valid email address.");
                    return;
                }
                account()->postEmail(false);
            }
            showWaiting();
            return;
        default:
            return;
    }
}

void LoginPrompt::onEmailAccept(eng::Ref* accountExists) {
    // A null or differently typed payload gives a null flag and so pass code mode; only an Integer
    // of 1 selects password mode.
    const auto* flag = dynamic_cast<eng::Integer*>(accountExists);
    setMode(flag && flag->getValue() == 1);
    updateLabels();
}

void LoginPrompt::onEmailFailed(eng::Ref*) {
    // Clearing the mark makes the redraw land on the e-mail step.
    AccountInterface::setPlayerEmailSubmitted(false);
    updateLabels();
}

void LoginPrompt::onResend(eng::Ref*) {
    updateLabels();
}

void LoginPrompt::onCodeFailed(eng::Ref*) {
    // updateLabels() keeps the box's text, so a refused code has to be emptied here.
    if (codeBox_) codeBox_->setText("");
    updateLabels();
}

void LoginPrompt::onCodeAccept(eng::Ref*) {
    // Has to run before the close, because updateLabels() returns at once on a closed prompt and
    // the spinner would not be stopped.
    updateLabels();
    closeWindow();
}

// A second call has no effect. Observers go first, so a notification posted during close() can't
// reach this prompt, and the RefPtr holds the empty result array for the length of that call.
void LoginPrompt::closeWindow() {
    if (isClosed()) return;
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    eng::RefPtr<eng::Array> nothing(eng::Array::create());
    close(0, nothing.get(), false);
}
