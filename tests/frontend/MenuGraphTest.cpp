// The game-type, connection and solo menus as a graph: from each screen each
// button, under the flags that matter (online, signed in to the account or
// the game service, terms and promotions), leads to its screen and sets the
// mode globals, the player limit and the connection kind, or refuses with
// its alert and changes nothing. Then the connection menu's look in co-op and
// while the game service signs in, the unread badge, and the map select
// screen's wrapping arrows and hosting.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../network/LanTestSupport.h"
#include "FrontendFixture.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "engine/Dictionary.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "frontend/GameTypeLayer.h"
#include "frontend/LocalGameLayer.h"
#include "frontend/MapSelectLayer.h"
#include "frontend/MenuLayer.h"
#include "frontend/MultiplayerGameLayer.h"
#include "frontend/TOSLayer.h"
#include "lobby/LobbyLayer.h"
#include "network/NetworkManager.h"
#include "network/PeerNetworkBridgeLAN.h"
#include "platform/gpg/FakeRealTimeRooms.h"
#include "shell/GameModes.h"
#include "shell/NamedScreen.h"
#include "shell/StoredSettings.h"
#include "world/match/StageLayer.h"

namespace {

// The menu a row starts from. It picks the scene in the switch below, and the row's press function
// casts to the matching class without a check, so the two must agree.
enum class From { GameType, Connection, Solo };

// The defaults let a button through unless it needs an account or the game service. A row names
// just what differs, as in {.online = false}, and apply() writes the whole set.
struct Flags {
    bool online = true;
    bool signedIn = false;
    bool gameService = false;
    bool termsAccepted = true;
    bool promotionsDone = true;
};

// What a path leaves behind; -1: as it was.
struct Globals {
    // An int and not a bool, so that -1 can stand beside 0 for false and 1 for true.
    int singlePlayer = -1;
    int gameType = -1;
    int mapType = -1;
    int maxPlayers = -1;
    int connection = -1;
};

// Opens a menu under chosen flags, presses a button and looks at the screen and the globals left
// behind. Much of that state is static and outlives a test, so apply() writes it on the way in and
// TearDown puts back the service, the host and single-player flags and the connection kind.
class MenuGraphTest : public FrontendFixture {
  protected:
    // Marker values given to the globals before a press. The rows expect limits of 2, 4 or 8, so a
    // limit of 97 afterwards means that the button did not touch it.
    static constexpr int kStartGameType = 99, kStartMapType = 98, kStartPlayers = 97;

    void SetUp() override {
        FrontendFixture::SetUp();
        AppDelegate::fillSharedTables();
        NetworkManager::setSharedNetworkManager(&network);
    }
    // Signed in to the game service or not, through a stand-in service.
    void setGameService(bool signedIn) {
        // The pointer and the completed flag move together. Signing out passes null, which also
        // keeps the manager from holding a pointer to the fixture's member after the test.
        GPGSStateManager::SetGameServices(signedIn ? &service : nullptr);
        GPGSStateManager::setSignInCompletedionFlag(signedIn);
    }
    // The service pointer goes first and the shared network pointer after the base class is done,
    // all before the members they lead to are destroyed.
    void TearDown() override {
        setGameService(false);
        GPGSStateManager::setAuthInProgressFlag(false);
        s_bSinglePlayer = false;
        s_bLocalHost = false;
        FrontendFixture::TearDown();
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&network);
        NetworkManager::setSharedNetworkManager(nullptr);
        NetworkManager::setConnectionType(kConnectionNone);
    }
    // The running screen's name; "match" for the match scene.
    static std::string shownScreen() {
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        // A scene with a name answers at once. The match scene is recognised by its StageLayer
        // instead, and "?" makes an unknown screen show up plainly in a failed comparison.
        if (const NamedScreen* named = NamedScreen::of(scene)) return named->screenName();
        if (!ofKind<StageLayer>().empty()) return "match";
        return "?";
    }
    // T has to be the layer that the given scene holds. Otherwise the search finds nothing and the
    // result is null, which callers assert on before using it.
    template <class T>
    T* show(eng::Scene* scene) {
        eng::Director::sharedDirector()->replaceScene(scene);
        step();
        std::vector<T*> shown = ofKind<T>();
        return shown.empty() ? nullptr : shown.back();
    }
    // Writes every flag on each call, so nothing set by an earlier row leaks in. An email does
    // stay stored after a signed-in row, but the flag decides: "friends signed out" comes after
    // such a row and is still refused.
    void apply(const Flags& flags) {
        online = flags.online;
        StoredSettings::setBool(settings::kHasPlayerAuthenticated, flags.signedIn);
        if (flags.signedIn) StoredSettings::setString(settings::kPlayerEmail, "ace@mail.test");
        setGameService(flags.gameService);
        TOS_ACCEPTED = flags.termsAccepted;
        // The promotion flags move as one, so a row with a promotion due has all of them due.
        PQ_AD_SHOWN = WLT_AD_SHOWN = KV_AD_SHOWN = flags.promotionsDone;
    }

    NetworkManager network;
    // Held by the fixture because GPGSStateManager is given its bare address; it has to live until
    // TearDown has cleared that pointer.
    gpg::FakeRealTimeRooms service{"p1", "ACE"};
};

// Each row applies its flags, opens its menu, seeds the globals, presses and then compares the
// screen, the globals and the alerts. A new button needs a row and no new code.
TEST_F(MenuGraphTest, EachButtonLeadsToItsScreenAndSetsItsGlobals) {
    using GT = GameTypeLayer;
    using MP = MultiplayerGameLayer;
    using LG = LocalGameLayer;
    const Flags offline{.online = false};
    const Flags signedIn{.signedIn = true};
    // The custom rows with terms or a promotion due expect the same globals as the plain one, 8
    // players included: the mode is set before the player is held up.
    const Flags termsDue{.termsAccepted = false};
    const Flags promotionDue{.promotionsDone = false};
    // Separates the two refusals of the scores button. Offline without the service it asks for a
    // login, so the service is checked first; with the service it reports the connection.
    const Flags serviceOffline{.online = false, .gameService = true};
    const struct {
        const char* name;
        From from;
        int gameTypeBefore;  // the mode the connection menu is opened in
        // Lambdas without captures turn into plain function pointers, which keeps the rows
        // constant data. Each one casts to the class that its From value opens.
        void (*press)(eng::Layer*);
        Flags flags;
        const char* screen;
        // Given in member order. Co-op's {0, ..., ..., 2, -1} reads: single-player off, the game
        // and map types named there, a limit of 2 and the connection kind untouched.
        Globals set;
        // Null means that the button leaves the menu and no alert may show. It also decides
        // whether the button is pressed twice.
        const char* alert;
    } cases[] = {
        {"co-op",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onCoOp(nullptr); },
         {},
         "connection-menu",
         {0, kGameTypeOnlineCoop, kMapTypeSurvival, 2, -1},
         nullptr},
        {"deathmatch",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onDM(nullptr); },
         {},
         "connection-menu",
         {0, kGameTypeOnlineMatch, kMapTypeMultiplayer, 4, -1},
         nullptr},
        {"custom, terms due",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onCG(nullptr); },
         termsDue,
         "terms",
         {0, kGameTypeOnlineMatch, kMapTypeMultiplayer, 8, kConnectionCustomServers},
         nullptr},
        {"custom, promotion due",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onCG(nullptr); },
         promotionDue,
         "promotion",
         {0, kGameTypeOnlineMatch, kMapTypeMultiplayer, 8, kConnectionCustomServers},
         nullptr},
        {"custom",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onCG(nullptr); },
         {},
         "custom-servers",
         {0, kGameTypeOnlineMatch, kMapTypeMultiplayer, 8, kConnectionCustomServers},
         nullptr},
        {"custom offline",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onCG(nullptr); },
         offline,
         "game-type-menu",
         {},
         "No Internet Connection"},
        {"friends offline",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onFL(nullptr); },
         Flags{.online = false, .signedIn = true},
         "game-type-menu",
         {},
         "No Internet Connection"},
        {"friends signed out",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onFL(nullptr); },
         {},
         "game-type-menu",
         {},
         "Access Denied"},
        {"friends",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onFL(nullptr); },
         signedIn,
         "friends",
         {},
         nullptr},
        {"scores, no game service",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onLB(nullptr); },
         offline,
         "game-type-menu",
         {},
         "Login Required"},
        {"scores offline",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onLB(nullptr); },
         serviceOffline,
         "game-type-menu",
         {},
         "No Internet Connection"},
        {"game-type back",
         From::GameType,
         0,
         [](eng::Layer* l) { static_cast<GT*>(l)->onBack(nullptr); },
         {},
         "main-menu",
         {},
         nullptr},
        {"quick play",
         From::Connection,
         kGameTypeOnlineMatch,
         [](eng::Layer* l) { static_cast<MP*>(l)->onOnlineQP(nullptr); },
         termsDue,
         "terms",
         {-1, kGameTypeOnlineMatch, kMapTypeMultiplayer, -1, kConnectionHostedQuickPlay},
         nullptr},
        {"quick play offline",
         From::Connection,
         kGameTypeOnlineMatch,
         [](eng::Layer* l) { static_cast<MP*>(l)->onOnlineQP(nullptr); },
         offline,
         "connection-menu",
         {},
         "No Internet Connection"},
        {"deathmatch on the local network",
         From::Connection,
         kGameTypeOnlineMatch,
         [](eng::Layer* l) { static_cast<MP*>(l)->onLocal(nullptr); },
         {},
         "local-network-browser",
         {0, kGameTypeLocalMatch, -1, -1, kConnectionLocalNetwork},
         nullptr},
        {"co-op on the local network",
         From::Connection,
         kGameTypeOnlineCoop,
         [](eng::Layer* l) { static_cast<MP*>(l)->onLocal(nullptr); },
         {},
         "local-network-browser",
         {0, kGameTypeLocalCoop, -1, -1, kConnectionLocalNetwork},
         nullptr},
        {"online",
         From::Connection,
         kGameTypeOnlineMatch,
         [](eng::Layer* l) { static_cast<MP*>(l)->onOnlineGP(nullptr); },
         {},
         "connection-menu",
         {},
         "Feature Disabled"},
        {"connection back",
         From::Connection,
         kGameTypeOnlineMatch,
         [](eng::Layer* l) { static_cast<MP*>(l)->onBack(nullptr); },
         {},
         "game-type-menu",
         {},
         nullptr},
        {"training",
         From::Solo,
         0,
         [](eng::Layer* l) { static_cast<LG*>(l)->onTraining(nullptr); },
         {},
         "match",
         {1, kGameTypeTraining, kMapTypeTraining, -1, -1},
         nullptr},
        {"survival",
         From::Solo,
         0,
         [](eng::Layer* l) { static_cast<LG*>(l)->onSurvival(nullptr); },
         {},
         "match",
         {0, kGameTypeSurvival, kMapTypeSurvival, -1, -1},
         nullptr},
        {"solo back",
         From::Solo,
         0,
         [](eng::Layer* l) { static_cast<LG*>(l)->onBack(nullptr); },
         {},
         "main-menu",
         {},
         nullptr},
    };
    for (const auto& c : cases) {
        // Adds the row's name to each failure reported in this pass, including those from plain
        // comparisons.
        SCOPED_TRACE(c.name);
        apply(c.flags);
        eng::Layer* menu = nullptr;
        switch (c.from) {
            case From::GameType:
                menu = show<GT>(GT::scene());
                break;
            case From::Connection:
                // Set before the scene is built, because the connection menu lays itself out by
                // the mode: co-op gets no quick play button.
                gameType = c.gameTypeBefore;
                menu = show<MP>(MP::scene());
                break;
            case From::Solo:
                menu = show<LG>(LG::scene());
                break;
        }
        ASSERT_TRUE(menu);
        // Whatever a path leaves alone keeps these.
        s_bSinglePlayer = true;
        // Connection rows keep the mode they were opened in, since the button works from it: the
        // local network turns online co-op into local co-op and an online match into a local one.
        if (c.from != From::Connection) gameType = kStartGameType;
        const int gameTypeBefore = gameType;
        // Seeded once the menu is up, so anything that opening it wrote is overwritten and the
        // comparison measures the press alone.
        mapType = kStartMapType;
        network.setMaxPlayers(kStartPlayers);
        NetworkManager::setConnectionType(kConnectionNone);

        c.press(menu);
        // A refusing button is pressed just once: its menu has not left, and the check below wants
        // exactly one alert title.
        if (!c.alert) c.press(menu);  // a second tap while leaving does nothing more
        settleScene();

        EXPECT_EQ(shownScreen(), c.screen);
        EXPECT_EQ(s_bSinglePlayer, c.set.singlePlayer < 0 ? true : c.set.singlePlayer == 1);
        EXPECT_EQ(gameType, c.set.gameType < 0 ? gameTypeBefore : c.set.gameType);
        EXPECT_EQ(mapType, c.set.mapType < 0 ? kStartMapType : c.set.mapType);
        // Co-op sets 2 and must give 2; training has -1 here and must still give the seeded 97.
        // The other globals are compared in the same way.
        EXPECT_EQ(network.getMaxPlayers(), c.set.maxPlayers < 0 ? kStartPlayers : c.set.maxPlayers);
        EXPECT_EQ(NetworkManager::getConnectionType(),
                  c.set.connection < 0 ? kConnectionNone : c.set.connection);
        if (c.alert) {
            EXPECT_EQ(alertTitles(), std::vector<std::string>{c.alert});
        } else {
            EXPECT_TRUE(alertTitles().empty());
        }
        // The next row compares the whole list of alerts, so nothing may stay open. The gate's own
        // alert is reached through the gate, then the remaining boxes and prompts are closed.
        for (TOSLayer* gate : ofKind<TOSLayer>())
            if (gate->getAlert()) gate->getAlert()->dismiss();
        for (AMessageBox* box : ofKind<AMessageBox>()) box->dismiss();
        InputPrompt::dismissAll();
        // Lets the dismissals run before the next row opens its menu.
        step();
    }
}

TEST_F(MenuGraphTest, TheMainMenuLeadsToTheGameTypeAndSoloMenus) {
    MenuLayer* menu = show<MenuLayer>(MenuLayer::scene());
    ASSERT_TRUE(menu);
    menu->onMultiplayer(nullptr);
    settleScene();
    EXPECT_EQ(shownScreen(), "game-type-menu");
    // The first menu has been left, so its pointer must not be used again; a new one is opened for
    // the second button.
    menu = show<MenuLayer>(MenuLayer::scene());
    ASSERT_TRUE(menu);
    menu->onSolo(nullptr);
    settleScene();
    EXPECT_EQ(shownScreen(), "solo-menu");
}

// The mode is read when the menu is built, the sign-in state while it is shown. That is why the
// mode changes come with a new scene and the sign-in changes with a wait.
TEST_F(MenuGraphTest, TheConnectionMenuFollowsTheModeAndTheGameServiceSignIn) {
    gameType = kGameTypeOnlineCoop;
    MultiplayerGameLayer* coop = show<MultiplayerGameLayer>(MultiplayerGameLayer::scene());
    ASSERT_TRUE(coop);
    // A button that was not made leaves its slot with a null menu, so code must check that before
    // using the slot.
    EXPECT_EQ(coop->getQuickPlayButton().menu, nullptr) << "co-op has no quick play";
    const float cy = screenSize.height / 2;
    // Without quick play the local button moves up into its place. In a deathmatch quick play sits
    // at cy + 28 and local at cy - 20, 48 points lower; for a height of 320 that is 188 and 140.
    EXPECT_FLOAT_EQ(coop->getLocalButton().at.y, cy + 28);
    EXPECT_FALSE(coop->getLogoutButton().menu->isVisible());

    gameType = kGameTypeOnlineMatch;
    MultiplayerGameLayer* menu = show<MultiplayerGameLayer>(MultiplayerGameLayer::scene());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->getQuickPlayButton().menu);
    EXPECT_FLOAT_EQ(menu->getQuickPlayButton().at.y, cy + 28);
    EXPECT_FLOAT_EQ(menu->getLocalButton().at.y, cy - 20);

    // Raised on a menu already on screen: it has to notice by itself within 0.3 seconds.
    GPGSStateManager::setAuthInProgressFlag(true);
    stepFor(0.3);
    EXPECT_EQ(menu->getOnlineButton().caption->getString(), "SIGNING IN");
    EXPECT_FALSE(menu->getOnlineButton().menu->isEnabled());
    // The button is dimmed as well as disabled, and goes back to 255 once the sign-in is over.
    EXPECT_EQ(menu->getOnlineButton().item->getOpacity(), 100);
    EXPECT_FALSE(menu->getOnlineMark()->isVisible());

    GPGSStateManager::setAuthInProgressFlag(false);
    setGameService(true);
    stepFor(0.3);
    EXPECT_EQ(menu->getOnlineButton().caption->getString(), "ONLINE");
    EXPECT_TRUE(menu->getOnlineButton().menu->isEnabled());
    EXPECT_EQ(menu->getOnlineButton().item->getOpacity(), 255);
    EXPECT_TRUE(menu->getLogoutButton().menu->isVisible());
    EXPECT_TRUE(menu->getLogoutButton().caption->isVisible());

    // LOGOUT takes the platform-room route, signs out and hides itself; the menu stays.
    menu->onLogoutGP(nullptr);
    EXPECT_EQ(NetworkManager::getConnectionType(), kConnectionGooglePlay);
    EXPECT_FALSE(network.isUsingHostedServer());
    EXPECT_FALSE(menu->getLogoutButton().menu->isVisible());
    // Hidden and disabled are separate states, and both are checked: the button must not take taps
    // while it cannot be seen.
    EXPECT_FALSE(menu->getLogoutButton().menu->isEnabled());
    EXPECT_FALSE(menu->isLeaving());
}

// Unlike the main menu's badge, this one is settled when the menu is built, so the count is set
// before each show(). 3 is shown as a number and 12 as "!".
TEST_F(MenuGraphTest, TheGameTypeBadgeShowsTheUnreadCountWhenBuilt) {
    const struct {
        int unread;
        const char* shown;  // null: no badge
    } cases[] = {{0, nullptr}, {3, "3"}, {12, "!"}};
    for (const auto& c : cases) {
        network.setUnreadMessageCount(c.unread);
        GameTypeLayer* menu = show<GameTypeLayer>(GameTypeLayer::scene());
        ASSERT_TRUE(menu);
        if (!c.shown) {
            // No badge may mean that none was made or that it is hidden. The null test comes
            // first, so the second half never reads through a null pointer.
            EXPECT_TRUE(!menu->getUnreadBadge() || !menu->getUnreadBadge()->isVisible()) << c.unread;
            continue;
        }
        ASSERT_TRUE(menu->getUnreadBadge()) << c.unread;
        EXPECT_EQ(menu->getUnreadCount()->getString(), c.shown);
        EXPECT_EQ(menu->getUnreadBadge()->getPosition(), menu->getFriendsButton().at + eng::Point(80, 10));
        // Not updated while shown.
        network.setUnreadMessageCount(0);
        stepFor(0.5);
        EXPECT_TRUE(menu->getUnreadBadge()->isVisible());
    }
}

TEST_F(MenuGraphTest, TheMapSelectArrowsWrapAndPlayHostsOnlyWithOthers) {
    // The checks below read map 1 and wrap between first and last, which takes two maps or more. A
    // null table stops at the first half of the condition.
    ASSERT_TRUE(multiplayerMaps && multiplayerMaps->count() > 1);
    // The count is unsigned, so subtracting from an empty table would give a huge index; the
    // assertion above rules that out.
    const size_t last = multiplayerMaps->count() - 1;
    auto upper = [](std::string s) {
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which a plain char can hold.
        for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return s;
    };
    // Raised first, so that the check after opening can tell a cleared flag from one that was
    // never set.
    s_bLocalHost = true;
    MapSelectLayer* screen = show<MapSelectLayer>(MapSelectLayer::scene());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(s_bLocalHost) << "cleared when the screen opens";
    EXPECT_EQ(hostMapName, multiplayerMaps->textKeyAt(0));
    EXPECT_EQ(screen->getMapLabel()->getString(), upper(multiplayerMaps->textKeyAt(0)));
    // From index 0 this goes to the last map, the next call returns to 0 and the one after reaches
    // 1. The host's map name must follow each move, not just the label.
    screen->onPrevMap(nullptr);
    EXPECT_EQ(screen->getMapIndex(), static_cast<int>(last)) << "previous on the first shows the last";
    EXPECT_EQ(hostMapName, multiplayerMaps->textKeyAt(last));
    EXPECT_EQ(screen->getMapLabel()->getString(), upper(multiplayerMaps->textKeyAt(last)));
    screen->onNextMap(nullptr);
    EXPECT_EQ(screen->getMapIndex(), 0) << "next on the last shows the first";
    screen->onNextMap(nullptr);
    EXPECT_EQ(hostMapName, multiplayerMaps->textKeyAt(1));

    // Single-player: the lobby without hosting anything.
    gameType = kGameTypeLocalMatch;
    s_bSinglePlayer = true;
    // A limit other than the hosting one, so that a change made by onPlay would show.
    network.setMaxPlayers(4);
    screen->onPlay(nullptr);
    settleScene();
    EXPECT_EQ(shownScreen(), "lobby");
    EXPECT_FALSE(s_bLocalHost);
    EXPECT_EQ(network.getMaxPlayers(), 4);

    // With others: hosts with 12 players and is the local host (on a relay
    // server on loopback: a game that cannot be hosted opens no lobby).
    const int first = drawFreePortRange();
    // Zero is the answer when no range was found. Going on would give the bridge ports that it
    // cannot rely on.
    ASSERT_NE(first, 0) << "no eleven free UDP ports in a row";
    LanDiscoverySettings loopback;
    loopback.broadcastAddress = "127.0.0.1";
    loopback.firstPort = first;
    // Both ends count: with a first port of 50000 the last is 50010, eleven ports in all.
    loopback.lastPingPort = first + 10;
    loopback.discoveryPort = 0;
    // Ownership passes to the network. The bridge is in place before onPlay(), so the hosting runs
    // on the loopback settings above.
    network.setLocalNetworkBridge(std::make_unique<PeerNetworkBridgeLAN>(network, loopback));
    network.useRakNetLAN();
    s_bSinglePlayer = false;
    // The earlier screen was left for the lobby, so a new one is opened; opening it clears the
    // host flag again, and the true seen below comes from onPlay().
    screen = show<MapSelectLayer>(MapSelectLayer::scene());
    ASSERT_TRUE(screen);
    screen->onPlay(nullptr);
    // Read before any step: leaving, the limit and the host flag are all settled within the press
    // itself.
    EXPECT_TRUE(screen->isLeaving());
    EXPECT_EQ(network.getMaxPlayers(), MapSelectLayer::kHostedPlayers);
    EXPECT_TRUE(s_bLocalHost);
    settleScene();
    EXPECT_EQ(shownScreen(), "lobby");
    // Ends the hosted game before the screen is opened again for BACK.
    network.endMatch();

    // BACK: the solo menu when single-player, else the local-network browser.
    for (const bool single : {true, false}) {
        // BACK picks its target from this flag, so both values are tried on a new screen each.
        s_bSinglePlayer = single;
        screen = show<MapSelectLayer>(MapSelectLayer::scene());
        ASSERT_TRUE(screen);
        screen->onBack(nullptr);
        settleScene();
        EXPECT_EQ(shownScreen(), single ? "solo-menu" : "local-network-browser");
    }
}

}  // namespace
