// The title screen on a manual clock: when the account sign-in settles in
// each of its outcomes, that one quiet sign-in is sent at most (a failure
// alert waiting for its answer sends no second one), that taps count only
// once the sounds are loaded and the sign-in has settled, and that the
// screen fades to the main menu once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "engine/TransitionFade.h"
#include "frontend/MenuLayer.h"
#include "frontend/SplashLayer.h"
#include "network/NetworkManager.h"
#include "shell/NotificationNames.h"
#include "shell/StoredSettings.h"

namespace {

// The account client as the title screen sees it, driven by each case.
struct FakeAccount {
    bool requesting = false;
    bool credentials = true;
    bool pending = false;
    int logins = 0;
    int scoresMarked = 0;
    SplashLayer::Account slots() {
        SplashLayer::Account account;
        account.isRequestingWebService = [this] { return requesting; };
        account.hasCredentials = [this] { return credentials; };
        account.isSignInPending = [this] { return pending; };
        account.quietLogin = [this] {
            ++logins;
            requesting = pending = true;
        };
        account.markScoresDirty = [this] { ++scoresMarked; };
        return account;
    }
};

class TitleScreenTest : public FrontendFixture {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        NetworkManager::setSharedNetworkManager(&network);
    }
    void TearDown() override {
        FrontendFixture::TearDown();
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&network);
        NetworkManager::setSharedNetworkManager(nullptr);
    }
    SplashLayer* show() {
        SplashLayer* title = SplashLayer::create(account.slots());
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(title);
        eng::Director::sharedDirector()->replaceScene(scene);
        // The scene is entered at the end of this frame; its own step runs from the next.
        step();
        return title;
    }
    static void post(const char* name) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(name);
    }

    NetworkManager network;
    FakeAccount account;
};

TEST_F(TitleScreenTest, TheSignInSettlesInEachOutcomeAfterOneQuietAttempt) {
    // After the quiet sign-in went out: what the account client does, frame by frame.
    using Reply = std::function<void(FakeAccount&)>;
    const Reply idleSettled = [](FakeAccount& a) { a.requesting = a.pending = false; };
    const struct {
        const char* outcome;
        bool credentials;
        bool online;
        int logins;
        Reply reply;         // once the sign-in has run a second
        const char* notice;  // posted with the reply, or nullptr
        bool settledAfterReply;
        const char* answer;  // posted five seconds later (a failure alert answered), or nullptr
    } cases[] = {
        {"no stored credentials", false, true, 0, nullptr, nullptr, true, nullptr},
        {"no internet", true, false, 0, nullptr, nullptr, true, nullptr},
        {"signed in, profile downloaded", true, true, 1, idleSettled, notification::PlayerProfileUpdated,
         true, nullptr},
        {"signed in, profile answered 204 (no profile notice)", true, true, 1, idleSettled, nullptr, true,
         nullptr},
        {"signed in, profile answered 204 with the settled notice", true, true, 1, idleSettled,
         notification::SignInSettled, true, nullptr},
        {"sign-in refused: its alert waits, then CANCEL", true, true, 1,
         [](FakeAccount& a) { a.requesting = false; }, nullptr, false, notification::LoginCancel},
        {"profile failed: its alert waits, then CANCEL", true, true, 1,
         [](FakeAccount& a) { a.requesting = false; }, nullptr, false, notification::PlayerProfileFailed},
    };
    for (const auto& c : cases) {
        account = FakeAccount();
        account.credentials = c.credentials;
        online = c.online;
        SplashLayer* title = show();
        EXPECT_FALSE(title->isSoundsLoaded()) << c.outcome;
        step();
        EXPECT_TRUE(title->isSoundsLoaded()) << c.outcome;
        EXPECT_FALSE(title->getLoadingLabel()->isVisible()) << c.outcome;
        if (c.reply) {
            EXPECT_FALSE(title->isSignInSettled()) << c.outcome;
            EXPECT_TRUE(title->getSpinner()->isVisible()) << c.outcome;
            stepFor(1);
            EXPECT_FALSE(title->isSignInSettled()) << c.outcome << ": waits while the request runs";
            c.reply(account);
            if (c.notice) post(c.notice);
            step();
            step();
        }
        EXPECT_EQ(title->isSignInSettled(), c.settledAfterReply) << c.outcome;
        if (c.answer) {
            stepFor(5);
            EXPECT_FALSE(title->isSignInSettled()) << c.outcome;
            account.pending = false;
            post(c.answer);
            step();
            EXPECT_TRUE(title->isSignInSettled()) << c.outcome;
        }
        EXPECT_EQ(account.logins, c.logins) << c.outcome << ": one quiet sign-in at most";
        EXPECT_FALSE(title->getSpinner()->isVisible()) << c.outcome;
        stepFor(2);
        EXPECT_EQ(account.logins, c.logins) << c.outcome;
    }
}

TEST_F(TitleScreenTest, TapsCountOnlyOnceSettledAndFadeToTheMainMenuOnce) {
    account.credentials = true;
    SplashLayer* title = show();
    title->onProceed(nullptr);
    EXPECT_FALSE(title->isLeaving()) << "before the first frame";
    step();
    title->onProceed(nullptr);
    EXPECT_FALSE(title->isLeaving()) << "while the quiet sign-in runs";
    account.requesting = account.pending = false;
    post(notification::PlayerProfileUpdated);
    step();
    ASSERT_TRUE(title->isSignInSettled());

    // The start prompt shows only after 4.3 s, then pulses between 0 and 250.
    EXPECT_EQ(title->getStartPrompt()->getOpacity(), 0);
    stepFor(4.2, 0.1);
    EXPECT_EQ(title->getStartPrompt()->getOpacity(), 0);
    int lowest = 255, highest = 0;
    for (int i = 0; i < 80; ++i) {
        step(1.0 / 60);
        lowest = std::min<int>(lowest, title->getStartPrompt()->getOpacity());
        highest = std::max<int>(highest, title->getStartPrompt()->getOpacity());
    }
    EXPECT_LT(lowest, 20);
    EXPECT_GT(highest, 230);

    title->onProceed(nullptr);
    EXPECT_TRUE(title->isLeaving());
    auto* fade = dynamic_cast<eng::TransitionFade*>(eng::Director::sharedDirector()->getRunningScene());
    step();
    fade =
        fade ? fade : dynamic_cast<eng::TransitionFade*>(eng::Director::sharedDirector()->getRunningScene());
    ASSERT_TRUE(fade) << "a fade to the main menu";
    title->onProceed(nullptr);
    stepFor(0.5);
    eng::Scene* running = eng::Director::sharedDirector()->getRunningScene();
    ASSERT_TRUE(running);
    EXPECT_EQ(ofKind<MenuLayer>().size(), 1u) << "one main menu";
}

TEST_F(TitleScreenTest, ASettledSignInCarriesAPendingScorePostIntoTheProfile) {
    for (const char* outcome :
         {notification::PlayerProfileUpdated, notification::PlayerProfileFailed, notification::LoginCancel}) {
        account = FakeAccount();
        StoredSettings::setBool(settings::kScorePostNeeded, true);
        show();
        step();
        account.requesting = account.pending = false;
        post(outcome);
        step();
        EXPECT_EQ(account.scoresMarked, 1) << outcome;
        EXPECT_FALSE(StoredSettings::getBool(settings::kScorePostNeeded)) << outcome;
    }
}

}  // namespace
