// The sign-in dialog: its two steps follow the account's marks and
// notifications, a pass code is kept to capital letters and digits while a
// password is masked, the typed secret is stored only when SUBMIT confirms
// it (an abandoned half-typed code replaces nothing), and invalid input or
// no internet stops at an alert without a request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "PlatformClasses/AccountInterface.h"
#include "account/LoginPrompt.h"
#include "engine/HttpClient.h"
#include "engine/Number.h"
#include "shell/NotificationNames.h"
#include "shell/StoredSettings.h"

namespace {

class LoginPromptTest : public FrontendFixture {
  protected:
    void TearDown() override {
        FrontendFixture::TearDown();
        eng::HttpClient::destroyInstance();
    }
    LoginPrompt* open() {
        closed = 0;
        LoginPrompt* prompt = LoginPrompt::showInputPrompt([this](int button, eng::Ref* result) {
            ++closed;
            closedWith = button;
            auto* list = dynamic_cast<eng::Array*>(result);
            closedEmpty = list && list->count() == 0;
        });
        held = prompt;
        step();
        return prompt;
    }
    static void post(const char* name, eng::Ref* payload = nullptr) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
    }
    static bool shown(const eng::Node* node) { return node && node->isVisible(); }
    static bool onPanel(const eng::Node* node) { return node && node->getParent(); }

    eng::RefPtr<LoginPrompt> held;
    int closed = 0;
    int closedWith = -1;
    bool closedEmpty = false;
};

TEST_F(LoginPromptTest, TheStepsFollowTheAccountsMarksAndOutcomes) {
    LoginPrompt* prompt = open();
    EXPECT_EQ(prompt->getTitleLabel()->getString(), "SIGN UP");
    EXPECT_TRUE(onPanel(prompt->getEmailBox()));
    EXPECT_FALSE(onPanel(prompt->getCodeBox()));
    EXPECT_FALSE(shown(prompt->getButton(LoginPrompt::kResend)));
    EXPECT_TRUE(shown(prompt->getButton(LoginPrompt::kSubmit)));

    typeInto(prompt->getEmailBox(), " Ann@Mail.Test ");
    EXPECT_EQ(prompt->getEmailBox()->getText(), "Ann@Mail.Test");
    EXPECT_EQ(AccountInterface::getPlayerEmail(), "ann@mail.test");

    // The service took the e-mail of an account with a password (202).
    StoredSettings::setBool(settings::kPlayerEmailSubmitted, true);
    eng::RefPtr<eng::Integer> exists(eng::Integer::create(1));
    post(notification::EmailAccept, exists.get());
    EXPECT_EQ(prompt->getTitleLabel()->getString(), "PASSWORD");
    EXPECT_FALSE(prompt->isPassCodeMode());
    EXPECT_TRUE(StoredSettings::getBool(settings::kPlayerAccountExists));
    EXPECT_TRUE(onPanel(prompt->getCodeBox()));
    EXPECT_FALSE(onPanel(prompt->getEmailBox()));
    EXPECT_EQ(prompt->getEmailLabel()->getString(), "ann@mail.test");
    EXPECT_TRUE(shown(prompt->getButton(LoginPrompt::kResend)));
    EXPECT_EQ(prompt->getCodeBox()->getPlaceHolder(), ">>PASSWORD");
    typeInto(prompt->getCodeBox(), "pa ss-1");
    EXPECT_EQ(prompt->getCodeBox()->getText(), "pa ss-1") << "a password stays as typed";
    EXPECT_EQ(prompt->getCodeBox()->getDisplayedText().find('p'), std::string::npos) << "and is masked";

    // BACK: the e-mail step again, and the password account forgotten.
    tapButton(prompt->getButton(LoginPrompt::kBack), LoginPrompt::kBack);
    EXPECT_EQ(prompt->getTitleLabel()->getString(), "SIGN UP");
    EXPECT_FALSE(StoredSettings::getBool(settings::kPlayerEmailSubmitted));
    EXPECT_FALSE(StoredSettings::getBool(settings::kPlayerAccountExists));
    EXPECT_EQ(AccountInterface::getPlayerCode(), "") << "nothing was confirmed";

    // A failed sign-up returns to the e-mail step with the e-mail kept.
    StoredSettings::setBool(settings::kPlayerEmailSubmitted, true);
    eng::RefPtr<eng::Integer> mailed(eng::Integer::create(0));
    post(notification::EmailAccept, mailed.get());
    EXPECT_EQ(prompt->getTitleLabel()->getString(), "PASS CODE");
    post(notification::EmailFail);
    EXPECT_EQ(prompt->getTitleLabel()->getString(), "SIGN UP");
    EXPECT_EQ(prompt->getEmailBox()->getText(), "ann@mail.test");

    // A sign-in link closes the dialog, which hands back 0 and nothing.
    post(notification::Login);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(closedWith, 0);
    EXPECT_TRUE(closedEmpty);
    post(notification::CodeAccept);
    EXPECT_EQ(closed, 1) << "closed once";
}

TEST_F(LoginPromptTest, TheSecretIsStoredWhenSubmitConfirmsItNotWhileTyping) {
    AccountInterface::setPlayerEmail("ann@mail.test");
    AccountInterface::setPlayerCode("GOOD1");
    StoredSettings::setBool(settings::kPlayerEmailSubmitted, true);
    LoginPrompt* prompt = open();
    ASSERT_EQ(prompt->getTitleLabel()->getString(), "PASS CODE");
    EXPECT_EQ(prompt->getCodeBox()->getText(), "") << "the stored secret is never shown";

    typeInto(prompt->getCodeBox(), "ab-1 c");
    EXPECT_EQ(prompt->getCodeBox()->getText(), "AB1C") << "a pass code is capital letters and digits";
    EXPECT_EQ(AccountInterface::getPlayerCode(), "GOOD1") << "typing stores nothing";

    // Offline SUBMIT: the alert only, the step and the secret as they were.
    online = false;
    tapButton(prompt->getButton(LoginPrompt::kSubmit), LoginPrompt::kSubmit);
    step();
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"No Internet Connection"});
    answerAlert(0);
    EXPECT_TRUE(shown(prompt->getButton(LoginPrompt::kSubmit)));
    EXPECT_EQ(AccountInterface::getPlayerCode(), "GOOD1");

    // Abandoned: BACK leaves the stored secret alone.
    tapButton(prompt->getButton(LoginPrompt::kBack), LoginPrompt::kBack);
    EXPECT_EQ(AccountInterface::getPlayerCode(), "GOOD1");

    // Confirmed: SUBMIT stores the code and signs in with it.
    online = true;
    StoredSettings::setBool(settings::kPlayerEmailSubmitted, true);
    prompt->updateLabels();
    EXPECT_EQ(prompt->getCodeBox()->getText(), "AB1C") << "the box keeps what was typed";
    prompt->getCodeBox()->setText("");
    typeInto(prompt->getCodeBox(), "x9y8");
    tapButton(prompt->getButton(LoginPrompt::kSubmit), LoginPrompt::kSubmit);
    EXPECT_EQ(AccountInterface::getPlayerCode(), "X9Y8");
    EXPECT_TRUE(AccountInterface::getInstance()->isLoginInFlight());
    EXPECT_TRUE(prompt->isWaiting());
    EXPECT_TRUE(shown(prompt->getSpinner()));
    EXPECT_FALSE(shown(prompt->getButton(LoginPrompt::kSubmit)));

    // A refused code empties the box and shows the step again.
    post(notification::CodeFail);
    EXPECT_EQ(prompt->getCodeBox()->getText(), "");
    EXPECT_TRUE(shown(prompt->getButton(LoginPrompt::kSubmit)));
    EXPECT_FALSE(shown(prompt->getSpinner()));
}

TEST_F(LoginPromptTest, InvalidInputStopsAtAnAlertWithoutARequest) {
    const struct {
        const char* what;
        bool codeStep;
        const char* email;
        const char* alert;
    } cases[] = {
        {"an empty e-mail", false, "", "Enter Email"},
        {"an e-mail without @", false, "ann.mail.test", "Enter Email"},
        {"no pass code", true, "ann@mail.test", "Enter Pass Code"},
    };
    for (const auto& c : cases) {
        InputPrompt::dismissAll();
        AccountInterface::setPlayerEmail(c.email);
        AccountInterface::setPlayerCode("");
        StoredSettings::setBool(settings::kPlayerEmailSubmitted, c.codeStep);
        LoginPrompt* prompt = open();
        tapButton(prompt->getButton(LoginPrompt::kSubmit), LoginPrompt::kSubmit);
        step();
        EXPECT_EQ(alertTitles(), std::vector<std::string>{c.alert}) << c.what;
        EXPECT_FALSE(AccountInterface::isRequestingWebService()) << c.what;
        EXPECT_FALSE(AccountInterface::getInstance()->isSignUpInFlight()) << c.what;
        answerAlert(0);
        EXPECT_TRUE(shown(prompt->getButton(LoginPrompt::kSubmit))) << c.what << ": OK redraws the step";
    }
}

}  // namespace

namespace {

// A sign-in link closes the open dialog; with no e-mail stored the account
// client asks before it signs in, instead of signing in at once.
TEST_F(LoginPromptTest, ALinkClosesTheDialogAndAsksBeforeSigningInWithNoStoredEmail) {
    open();
    eng::RefPtr<eng::Array> link(eng::Array::create());
    link->addObject(eng::String::create("new@mail.test"));
    link->addObject(eng::String::create("LINKCODE"));
    post(notification::Login, link.get());
    step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Login With Link?"});
    EXPECT_FALSE(AccountInterface::getInstance()->isLoginInFlight());
    EXPECT_EQ(AccountInterface::getPlayerEmail(), "");
    answerAlert(0);
    EXPECT_FALSE(AccountInterface::getInstance()->isLoginInFlight()) << "NO signs nobody in";
    EXPECT_EQ(AccountInterface::getPlayerCode(), "");
}

}  // namespace
