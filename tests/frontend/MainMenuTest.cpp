// The main menu signed out and signed in: its status line and account
// button, the stored name and skin it repairs, the unread badge, the NEWS
// pulse, LOGIN opening the sign-in dialog and LOGOUT asking first, and the
// buttons leading once to their screens and back.
#include <gtest/gtest.h>

#include <string>

#include "FrontendFixture.h"
#include "PlatformClasses/AccountInterface.h"
#include "account/LoginPrompt.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "frontend/GameTypeLayer.h"
#include "frontend/MenuLayer.h"
#include "frontend/PlaceholderLayer.h"
#include "frontend/TOSLayer.h"
#include "frontend/SettingsLayer.h"
#include "network/NetworkManager.h"
#include "shell/NamedScreen.h"
#include "shell/StoredSettings.h"

namespace {

// Runs the real main menu against a NetworkManager owned by the fixture. SetUp installs that
// member as the shared manager, signIn() writes the stored account, and show() builds a fresh menu
// over whatever is stored at that moment. Tests therefore set their state first, call show(), step
// the director and then read the menu's getters.
class MainMenuTest : public FrontendFixture {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        NetworkManager::setSharedNetworkManager(&network);
        FLASH_NEWS = 0;
    }
    // The order matters: the base class tears down while the shared pointer still leads to a
    // living manager. The pointer is cleared last, because the member is destroyed soon after this
    // returns and the pointer would dangle.
    void TearDown() override {
        FrontendFixture::TearDown();
        // Takes out whatever registrations name this manager as target, so that a notification
        // posted in a later test cannot reach a destroyed object.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&network);
        NetworkManager::setSharedNetworkManager(nullptr);
    }
    // Replaces the running scene and steps once so that the new one is in place before the search.
    // If several menus are found the last is taken; if none is found the result is null.
    MenuLayer* show() {
        eng::Director::sharedDirector()->replaceScene(MenuLayer::scene());
        step();
        std::vector<MenuLayer*> menus = ofKind<MenuLayer>();
        return menus.empty() ? nullptr : menus.back();
    }
    // Signs in by writing stored settings alone. Call it before show() for a menu that opens
    // signed in. The address written here comes back in the logout question.
    static void signIn(const std::string& name) {
        StoredSettings::setString(settings::kPlayerEmail, "ace@mail.test");
        StoredSettings::setBool(settings::kHasPlayerAuthenticated, true);
        StoredSettings::setString(settings::kPlayerName, name);
    }
    // Steps until no transition runs.
    static void settleScene() {
        // This first step lets a pending scene change start. Without it the loop could still see
        // the old scene, find no transition and stop at once.
        step();
        // Bounded at 30 steps of 0.05, 1.5 seconds in all, so a transition that never ends fails
        // the caller's next check instead of hanging the run.
        for (int i = 0; i < 30 && dynamic_cast<eng::TransitionScene*>(
                                      eng::Director::sharedDirector()->getRunningScene());
             ++i)
            step(0.05);
    }

    NetworkManager network;
};

// The sign-in outranks the connection: the last row is offline and still expects the welcome line.
// The connection changes the text just for a signed-out player.
TEST_F(MainMenuTest, TheStatusLineAndTheAccountButtonFollowTheSignIn) {
    const struct {
        const char* state;
        bool signedIn;
        bool online;
        const char* status;
        const char* caption;
    } cases[] = {
        {"signed out, offline", false, false, "Not Online", "LOGIN"},
        {"signed out, online, no web session", false, true, "Session Not Acquired", "LOGIN"},
        {"signed in", true, true, "Welcome: ACE", "LOGOUT"},
        {"signed in, offline", true, false, "Welcome: ACE", "LOGOUT"},
    };
    for (const auto& c : cases) {
        // Stored settings outlive a row, so the flag is lowered each time and raised again by
        // signIn() where the row asks for it.
        StoredSettings::setBool(settings::kHasPlayerAuthenticated, false);
        if (c.signedIn) signIn("ACE");
        online = c.online;
        MenuLayer* menu = show();
        ASSERT_TRUE(menu) << c.state;
        step(0.1);
        EXPECT_EQ(menu->getStatusLine()->getString(), c.status) << c.state;
        EXPECT_EQ(menu->getAccountCaption()->getString(), c.caption) << c.state;
        EXPECT_EQ(menu->getSpinner()->getOpacity(), 0) << c.state << ": not busy";
        // The caption stays centred on its button (w - 56, 136), 8 points low.
        const float width = std::string(c.caption).size() * 24 * 0.55f;
        // The position is the caption's left edge, so half the width is added to get the centre.
        // LOGIN is 5 * 24 * 0.55 = 66 wide and starts at 391; LOGOUT is 79.2 wide and starts at
        // 384.4. Both are centred on 424.
        EXPECT_NEAR(menu->getAccountCaption()->getPositionX() + width / 2, 480 - 56, 0.01) << c.state;
        EXPECT_NEAR(menu->getAccountCaption()->getPositionY(), 128, 0.01) << c.state;
    }
}

// The rows sit on both sides of each limit: names of 1 to 16 characters and skins 0 to 17 are
// kept. Name and skin are repaired separately, so "ACE" survives next to skin -1.
TEST_F(MainMenuTest, AStoredNameOrSkinOutOfRangeIsRepaired) {
    const struct {
        std::string name;
        int skin;
        std::string nameAfter;
        int skinAfter;
    } cases[] = {
        {"", 0, "NOOBIE", 0},
        {std::string(16, 'N'), 17, std::string(16, 'N'), 17},
        {std::string(17, 'N'), 18, "NOOBIE", 0},
        {"ACE", -1, "ACE", 0},
    };
    for (const auto& c : cases) {
        StoredSettings::setString(settings::kPlayerName, c.name);
        StoredSettings::setInt(settings::kPlayerSkin, c.skin);
        // Showing the menu is what makes the repair; the settings are read back straight after.
        ASSERT_TRUE(show());
        EXPECT_EQ(StoredSettings::getString(settings::kPlayerName), c.nameAfter) << c.name;
        EXPECT_EQ(StoredSettings::getInt(settings::kPlayerSkin), c.skinAfter) << c.skin;
        EXPECT_EQ(playerSkin, c.skinAfter) << c.skin;
    }
}

TEST_F(MainMenuTest, TheBadgeCountsUnreadMessagesAndNewsPulsesUntilOpened) {
    MenuLayer* menu = show();
    for (const auto& [count, shown] : {std::pair{0, ""}, std::pair{9, "9"}, std::pair{10, "!"}}) {
        network.setUnreadMessageCount(count);
        // The badge follows the count on a menu already shown, so it needs a step to catch up.
        step(0.1);
        EXPECT_EQ(menu->getUnreadBadge()->isVisible(), count > 0) << count;
        if (count > 0) {
            EXPECT_EQ(menu->getUnreadCount()->getString(), shown) << count;
        }
    }
    // News newer than the last opened pulses between 75 and 225.
    FLASH_NEWS = -1;
    // Both start at the far end of the range, so the first sample replaces them. The loop covers
    // 90 / 60 = 1.5 seconds, in which the opacity must come within 10 of each end: below 85 and
    // above 215.
    int lowest = 255, highest = 0;
    for (int i = 0; i < 90; ++i) {
        step(1.0 / 60);
        lowest = std::min<int>(lowest, menu->getNewsCaption()->getOpacity());
        highest = std::max<int>(highest, menu->getNewsCaption()->getOpacity());
    }
    EXPECT_LT(lowest, 85);
    EXPECT_GT(highest, 215);
    EXPECT_GE(lowest, 75);
    menu->onNews(nullptr);
    EXPECT_EQ(FLASH_NEWS, 0);
    EXPECT_EQ(StoredSettings::getInt(settings::kFlashNews), 0);
    // Called by hand with the news already opened: the throb must put the caption back to full
    // opacity and not leave it at whatever value the pulse had reached.
    menu->updateThrob(0.3f);
    EXPECT_EQ(menu->getNewsCaption()->getOpacity(), 255);
}

TEST_F(MainMenuTest, LoginOpensTheSignInDialogAndLogoutAsksFirst) {
    MenuLayer* menu = show();
    menu->onLogin(nullptr);
    step();
    ASSERT_EQ(ofKind<LoginPrompt>().size(), 1u) << "no stored credentials: the dialog";
    EXPECT_EQ(ofKind<LoginPrompt>()[0]->getTitleLabel()->getString(), "SIGN UP");
    // Closes the dialog so that the signed-in half starts without it.
    InputPrompt::dismissAll();

    signIn("ACE");
    menu = show();
    menu->onLogin(nullptr);
    step();
    ASSERT_EQ(alertTitles(), std::vector<std::string>{"LOGOUT"});
    EXPECT_EQ(ofKind<AMessageBox>().back()->getMessageLabel()->getString(),
              "Are you sure you want to logout? ace@mail.test");
    EXPECT_TRUE(AccountInterface::getInstance()->isProfilePartDirty(ProfileDirtyFlag::Scores))
        << "the scores are marked before the answer";
    // Button 0 is NO and button 1 is YES. NO must leave the same menu usable, since LOGOUT is
    // pressed on it again below.
    answerAlert(0);
    EXPECT_TRUE(AccountInterface::isPlayerAuthenticated()) << "NO keeps the account";
    menu->onLogin(nullptr);
    step();
    answerAlert(1);
    EXPECT_FALSE(AccountInterface::isPlayerAuthenticated());
    EXPECT_EQ(AccountInterface::getPlayerEmail(), "");
    EXPECT_EQ(menu->getAccountCaption()->getString(), "LOGIN");
    // Read from the same menu, not a rebuilt one: the sign-out has to refresh both texts in place.
    EXPECT_EQ(menu->getStatusLine()->getString(), "Session Not Acquired");
}

TEST_F(MainMenuTest, ButtonsLeadOnceToTheirScreensAndBackLeadsHome) {
    const struct {
        const char* button;
        void (MenuLayer::*press)(eng::Ref*);
        const char* screen;
    } cases[] = {
        {"MULTIPLAYER", &MenuLayer::onMultiplayer, "game-type-menu"},
        {"SOLO PLAY", &MenuLayer::onSolo, "solo-menu"},
        {"SETTINGS", &MenuLayer::onAvatar, "settings"},
        {"NEWS", &MenuLayer::onNews, "news"},
    };
    for (const auto& c : cases) {
        MenuLayer* menu = show();
        (menu->*c.press)(nullptr);
        // The flag is up before any step runs, so the second press lands on a menu that is already
        // leaving and must change nothing.
        EXPECT_TRUE(menu->isLeaving()) << c.button;
        (menu->*c.press)(nullptr);
        settleScene();
        const NamedScreen* named = NamedScreen::of(eng::Director::sharedDirector()->getRunningScene());
        ASSERT_TRUE(named) << c.button;
        EXPECT_STREQ(named->screenName(), c.screen) << c.button;
        // The screens differ in how they go back, so the kind on show decides: placeholders take
        // the back key, settings and news their BACK handler.
        if (const std::vector<PlaceholderLayer*> shown = ofKind<PlaceholderLayer>(); !shown.empty()) {
            EXPECT_FALSE(shown[0]->getLine()->getString().empty()) << c.button;
            shown[0]->keyBackClicked();
        } else if (const std::vector<SettingsLayer*> hub = ofKind<SettingsLayer>(); !hub.empty()) {
            hub[0]->onBack(nullptr);
        } else if (const std::vector<NewsLayer*> news = ofKind<NewsLayer>(); !news.empty()) {
            news[0]->onBack(nullptr);
        } else {
            // The menus go back on the back key as on BACK.
            const std::vector<eng::Layer*> layers = ofKind<eng::Layer>();
            ASSERT_EQ(layers.size(), 1u) << c.button;
            layers[0]->keyBackClicked();
        }
        settleScene();
        EXPECT_EQ(ofKind<MenuLayer>().size(), 1u) << c.button << ": back leads to the main menu";
    }
    // QUICK PLAY takes the quick-play route to the terms gate while the terms are not accepted.
    TOS_ACCEPTED = false;
    MenuLayer* quick = show();
    quick->onQuick(nullptr);
    settleScene();
    const std::vector<TOSLayer*> gate = ofKind<TOSLayer>();
    ASSERT_EQ(gate.size(), 1u);
    // Mode and connection kind are already set while the gate is showing, so the route is chosen
    // before the terms are asked for.
    EXPECT_EQ(gameType, kGameTypeOnlineMatch);
    EXPECT_EQ(NetworkManager::getConnectionType(), kConnectionHostedQuickPlay);
    // The last check compares the whole list of alerts, so one left open by the gate would spoil
    // it.
    if (gate[0]->getAlert()) gate[0]->getAlert()->dismiss();
    // QUICK PLAY offline refuses and stays.
    online = false;
    // The terms are still not accepted here. Getting the connection alert and not the gate shows
    // that the connection is checked first.
    MenuLayer* menu = show();
    menu->onQuick(nullptr);
    step();
    EXPECT_FALSE(menu->isLeaving());
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"No Internet Connection"});
}

}  // namespace
