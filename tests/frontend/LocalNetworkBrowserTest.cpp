// The local-network game browser in one process: the found list as the
// network manager's session table gives it (fed here by the discovery
// notifications), the arrows, JOIN by the shown game's key, HOST on a real
// relay server on loopback (and its refusal when every port of the range is
// taken), BACK, and the local-host flag each of them leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../network/LanTestSupport.h"
#include "FrontendFixture.h"
#include "frontend/MapSelectLayer.h"
#include "lobby/FindGameLayer.h"
#include "network/NetworkManager.h"
#include "network/PeerNetworkBridgeLAN.h"
#include "network/RakNetLAN.h"
#include "shell/NamedScreen.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "world/match/MatchExits.h"

namespace {

// Drives the game browser and the map choice against a real NetworkManager with a loopback bridge.
// Found and lost games are fed in as notifications, which change the manager's session table; the
// browser copies that table into its shown list only when sessionStep runs, so tests can place
// changes between two refreshes. Results are read from the labels, the session to join, the
// bridge's network object and the name of the running scene. The manager, the main-menu hook,
// gameType and s_bLocalHost are globals, so SetUp prepares them before any screen opens.
class LocalNetworkBrowserTest : public FrontendFixture {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        // Eleven ports because settings(10) hosts on ten of them and sets lastPingPort to the one
        // after.
        first_ = drawFreePortRange();
        ASSERT_NE(first_, 0) << "no eleven free UDP ports in a row";
        network_ = std::make_unique<NetworkManager>();
        // The shared pointer does not own the manager; network_ does, so TearDown clears the
        // pointer before it resets network_.
        NetworkManager::setSharedNetworkManager(network_.get());
        // The session table follows the discovery notifications.
        network_->listenForGameEvents();
        network_->setLocalNetworkBridge(std::make_unique<PeerNetworkBridgeLAN>(*network_, settings(10)));
        network_->useRakNetLAN();
        // A stub stands in for the main menu, so leaving through BACK can be recognised by the
        // scene's name alone.
        MatchExits::shared().mainMenu = [] { return namedScene("main-menu"); };
        gameType = kGameTypeLocalCoop;
        // Set to true on purpose: a browser that failed to clear the flag would show up in the
        // checks.
        s_bLocalHost = true;
    }
    // The other hosts and the match end first, while the manager still exists. The base TearDown
    // then runs before the shared pointer is cleared and the manager destroyed, so whatever it
    // takes down can still reach the manager.
    void TearDown() override {
        for (auto& lan : others_) lan->shutdown();
        others_.clear();
        network_->endMatch();
        s_bLocalHost = false;
        MatchExits::shared().mainMenu = nullptr;
        FrontendFixture::TearDown();
        NetworkManager::setSharedNetworkManager(nullptr);
        NetworkManager::setConnectionType(kConnectionNone);
        network_.reset();
    }
    // Loopback discovery on this test's ports; games are hosted on the first `ports` of them.
    LanDiscoverySettings settings(int ports) const {
        LanDiscoverySettings s;
        s.broadcastAddress = "127.0.0.1";
        s.firstPort = first_;
        // With first_ at 40000, settings(2) hosts on 40000 and 40001 and sets lastPingPort to
        // 40002.
        s.lastPingPort = first_ + ports;
        s.discoveryPort = 0;
        return s;
    }
    struct Named : screenkit::NamedLayer {
        std::string name;
        // The pointer refers to the layer's own string, so it is valid only while the layer lives
        // and its name is unchanged.
        const char* screenName() const override { return name.c_str(); }
    };
    static eng::Scene* namedScene(const std::string& name) {
        Named* layer = eng::createObject<Named>();
        layer->name = name;
        return screenkit::sceneOf(layer);
    }
    // The new scene runs only after the step. Returns null when no browser is found, so callers
    // assert on the result before using it.
    FindGameLayer* open() {
        eng::Director::sharedDirector()->replaceScene(FindGameLayer::scene());
        step();
        auto found = ofKind<FindGameLayer>();
        return found.empty() ? nullptr : found.front();
    }
    // Gives "?" for a running scene without a screen name, which matches none of the expected
    // names and so fails the comparison instead of crashing.
    static std::string shownScreen() {
        const NamedScreen* named = NamedScreen::of(eng::Director::sharedDirector()->getRunningScene());
        return named ? named->screenName() : "?";
    }
    // The order of the array matters: the key comes first and the name second. Only the session
    // table is fed; the label waits for the browser's next refresh.
    static void found(const std::string& key, const std::string& name) {
        eng::Array* session = eng::Array::create();
        session->addObject(eng::String::create(key));
        session->addObject(eng::String::create(name));
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::AddLocalSession,
                                                                              session);
    }
    static void gone(const std::string& key) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(
            notification::RemoveLocalSession, eng::String::create(key));
    }
    // The range holds two ports, and two other games on this machine hold them.
    void takeEveryPort() {
        // Replaces the bridge from SetUp with one limited to two ports; useRakNetLAN() follows the
        // new bridge just as it does there.
        network_->setLocalNetworkBridge(std::make_unique<PeerNetworkBridgeLAN>(*network_, settings(2)));
        network_->useRakNetLAN();
        for (const char* name : {"One", "Two"}) {
            others_.emplace_back(RakNetLAN::create(settings(2)));
            // A failed ASSERT returns from this helper only, so the tests wrap the call in
            // ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_TRUE(others_.back()->hostSession(4, name));
        }
    }
    // A session key on loopback where nothing answers, so that a join reaches no one.
    std::string key(int host) const {
        return "127.0.0." + std::to_string(host) + "|" + std::to_string(first_ + 9);
    }
    static std::string shown(FindGameLayer* browser) { return browser->getSessionLabel()->getString(); }
    static std::string count(FindGameLayer* browser) { return browser->getStatusLabel()->getString(); }

    int first_ = 0;
    std::unique_ptr<NetworkManager> network_;
    std::vector<eng::RefPtr<RakNetLAN>> others_;
};

TEST_F(LocalNetworkBrowserTest, OpensSearchingAsTheLocalCoopOrGameBrowserAndClearsTheLocalHost) {
    for (const int type : {kGameTypeLocalCoop, kGameTypeLocalMatch}) {
        gameType = type;
        // Set again for each type, because the browser of the previous round has cleared it.
        s_bLocalHost = true;
        FindGameLayer* browser = open();
        ASSERT_TRUE(browser);
        EXPECT_FALSE(s_bLocalHost);
        EXPECT_EQ(browser->getTitleLabel()->getString(),
                  type == kGameTypeLocalCoop ? "LOCAL COOP" : "LOCAL GAME");
        EXPECT_EQ(count(browser), "FOUND 0 GAMES:");
        EXPECT_EQ(shown(browser), "(SEARCHING...)");
        EXPECT_TRUE(network_->getLocalNetworkBridge() &&
                    static_cast<PeerNetworkBridgeLAN*>(network_->getLocalNetworkBridge())
                        ->getLocalNetwork()
                        ->isDiscovering());
        // Nothing found: JOIN does nothing; the previous arrow keeps the search shown.
        browser->onJoin(nullptr);
        EXPECT_FALSE(browser->isLeaving());
        browser->onPrevSession(nullptr);
        EXPECT_EQ(browser->getCurrentIndex(), -1);
        EXPECT_EQ(shown(browser), "(SEARCHING...)");
        // Calls the once-a-second refresh directly instead of waiting. The index is -1 until the
        // first refresh and becomes 0 even with an empty list.
        browser->sessionStep(1);
        EXPECT_EQ(browser->getCurrentIndex(), 0);
    }
}

TEST_F(LocalNetworkBrowserTest, ShowsTheFoundGamesOneAtATimeAndStepsThroughTheLastList) {
    FindGameLayer* browser = open();
    ASSERT_TRUE(browser);
    found(key(5), "ace's Game");
    // The list changes only once a second.
    EXPECT_EQ(shown(browser), "(SEARCHING...)");
    // Just over a second of normal stepping, so this refresh comes from the browser's own timer
    // and not from a direct call.
    stepFor(1.1);
    EXPECT_EQ(count(browser), "FOUND 1 GAME:");
    EXPECT_EQ(shown(browser), "ACE'S GAME");
    // With a single game both arrows wrap round to the same entry.
    browser->onNextSession(nullptr);
    EXPECT_EQ(shown(browser), "ACE'S GAME");
    browser->onPrevSession(nullptr);
    EXPECT_EQ(shown(browser), "ACE'S GAME");

    found(key(6), "Bo's Game");
    browser->sessionStep(1);
    EXPECT_EQ(count(browser), "FOUND 2 GAMES:");
    // With two games the index goes from 0 to 1, wraps to 0 on the next press, and the previous
    // arrow wraps it back to 1.
    browser->onNextSession(nullptr);
    EXPECT_EQ(shown(browser), "BO'S GAME");
    browser->onNextSession(nullptr);
    EXPECT_EQ(shown(browser), "ACE'S GAME");
    browser->onPrevSession(nullptr);
    EXPECT_EQ(browser->getCurrentIndex(), 1);
    // The shown game goes: the index is past the end, and the next step shows the first.
    gone(key(6));
    // The index is still 1 while the list has shrunk to one game, so the refresh has to bring it
    // back to 0 before the label is read.
    browser->sessionStep(1);
    EXPECT_EQ(browser->getCurrentIndex(), 0);
    EXPECT_EQ(shown(browser), "ACE'S GAME");
}

TEST_F(LocalNetworkBrowserTest, NamesFromTheNetworkAreShownInTheAtlasCharactersOnly) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // Letters become capitals, and a character outside the atlas becomes one question mark however
    // many bytes it has: the two bytes c3 ab give a single "?". The stray byte ff gives one too. A
    // hex escape takes in all hex digits that follow it, so a new case must not put a letter from
    // a to f or a digit right after one.
    const Case cases[] = {
        {"ace's Game", "ACE'S GAME"},
        {"{curly}|~", "{CURLY}|~"},
        {"Zo\xc3\xab's Game", "ZO?'S GAME"},                 // one two-byte character
        {"tab\there\x01", "TAB?HERE?"},                      // control characters
        {"\xe2\x98\x83 snow \xf0\x9f\x98\x80", "? SNOW ?"},  // three- and four-byte characters
        {"\x7f\xff", "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(FindGameLayer::shownName(c.name), c.shown) << c.name;

    FindGameLayer* browser = open();
    ASSERT_TRUE(browser);
    found(key(7), "J\xc3\xbcrgen's Game");
    // Repeats the check through the table and the label, since the loop above calls only the
    // static function.
    browser->sessionStep(1);
    EXPECT_EQ(shown(browser), "J?RGEN'S GAME");
}

TEST_F(LocalNetworkBrowserTest, JoinTakesTheShownGameByItsKeyAfterTheListMoved) {
    // The match lobby keeps the map empty until the host announces one.
    gameType = kGameTypeLocalMatch;
    FindGameLayer* browser = open();
    ASSERT_TRUE(browser);
    found(key(1), "Alpha");
    found(key(2), "Bravo");
    browser->sessionStep(1);
    browser->onNextSession(nullptr);
    ASSERT_EQ(shown(browser), "BRAVO");
    // Before the next step Alpha goes and Charlie comes: Bravo is now first and
    // Charlie stands where Bravo was shown.
    gone(key(1));
    found(key(3), "Charlie");
    // Set so that the check after JOIN shows the flag being cleared by JOIN itself and not left
    // over from opening.
    s_bLocalHost = true;
    browser->onJoin(nullptr);
    EXPECT_TRUE(browser->isLeaving());
    EXPECT_FALSE(s_bLocalHost);
    // The shown index is 1. Looked up in the table as it is now, it would give key(3), Charlie;
    // the key remembered with the shown entry gives key(2), Bravo.
    EXPECT_EQ(network_->getSessionToJoin(), key(2));
    EXPECT_EQ(hostMapName, "");
    // At once, without a transition.
    EXPECT_EQ(shownScreen(), "local-network-browser");
    // One step is enough here because JOIN swaps the scene directly; the HOST and BACK tests use
    // settleScene() instead.
    step();
    EXPECT_EQ(shownScreen(), "lobby");
}

TEST_F(LocalNetworkBrowserTest, TappingJoinJoinsTheShownGame) {
    gameType = kGameTypeLocalMatch;
    FindGameLayer* browser = open();
    ASSERT_TRUE(browser);
    found(key(1), "Alpha");
    browser->sessionStep(1);
    eng::LabelAtlas* join = nullptr;
    // The label is found by its text among the browser's direct children, so renaming it or
    // nesting it deeper makes the assert below fail.
    for (eng::Ref* child : *browser->getChildren())
        if (auto* label = dynamic_cast<eng::LabelAtlas*>(child); label && label->getString() == "JOIN")
            join = label;
    ASSERT_TRUE(join);
    // Goes through touch handling, unlike the other tests, which call onJoin directly.
    tap(join);
    EXPECT_TRUE(browser->isLeaving());
    EXPECT_EQ(network_->getSessionToJoin(), key(1));
}

TEST_F(LocalNetworkBrowserTest, JoinDoesNothingWhenTheShownGameIsGone) {
    FindGameLayer* browser = open();
    ASSERT_TRUE(browser);
    found(key(1), "Alpha");
    found(key(2), "Bravo");
    browser->sessionStep(1);
    gone(key(1));
    // The label still shows the old list, because no refresh has run since Alpha went.
    ASSERT_EQ(shown(browser), "ALPHA");
    // The remembered key is no longer in the table, so JOIN neither leaves nor picks the game that
    // moved into its place.
    browser->onJoin(nullptr);
    EXPECT_FALSE(browser->isLeaving());
    EXPECT_EQ(network_->getSessionToJoin(), "");
    // After the step the remaining game is shown and can be joined.
    browser->sessionStep(1);
    EXPECT_EQ(shown(browser), "BRAVO");
    browser->onJoin(nullptr);
    EXPECT_EQ(network_->getSessionToJoin(), key(2));
}

TEST_F(LocalNetworkBrowserTest, HostStartsTheRelayOnceAndOpensTheLobbyAsTheLocalHost) {
    struct Case {
        int gameType;
        int players;
    };
    for (const Case c : {Case{kGameTypeLocalCoop, 2}, Case{kGameTypeLocalMatch, 16}}) {
        SCOPED_TRACE(c.gameType);
        gameType = c.gameType;
        StoredSettings::setString(settings::kPlayerName, "ace");
        FindGameLayer* browser = open();
        ASSERT_TRUE(browser);
        browser->onHost(nullptr);
        // Once the first HOST has succeeded the browser is leaving, so the second HOST and the
        // BACK are ignored. A BACK that took effect would have cleared s_bLocalHost, which is
        // checked next.
        browser->onHost(nullptr);
        browser->onBack(nullptr);
        EXPECT_TRUE(s_bLocalHost);
        EXPECT_EQ(network_->getMaxPlayers(), c.players);
        auto* bridge = static_cast<PeerNetworkBridgeLAN*>(network_->getLocalNetworkBridge());
        ASSERT_TRUE(bridge->getLocalNetwork() && bridge->getLocalNetwork()->isHosting());
        // The first port of the range is expected in both rounds, so the endMatch() at the end of
        // a round has to release it for the next.
        EXPECT_EQ(bridge->getLocalNetwork()->getServer()->getBoundPort(), first_);
        settleScene();
        EXPECT_EQ(shownScreen(), "lobby");
        network_->endMatch();
    }
}

TEST_F(LocalNetworkBrowserTest, HostWithEveryPortTakenSaysSoAndOpensNoLobby) {
    ASSERT_NO_FATAL_FAILURE(takeEveryPort());
    // The second host had to move on to the next port, which shows that both ports of the range
    // are in use.
    EXPECT_EQ(others_[1]->getServer()->getBoundPort(), first_ + 1);
    FindGameLayer* browser = open();
    ASSERT_TRUE(browser);
    browser->onHost(nullptr);
    EXPECT_FALSE(s_bLocalHost);
    EXPECT_FALSE(browser->isLeaving());
    // The alert is looked up only after a step, as in the other alert checks.
    step();
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Host Failed"});
    settleScene();
    EXPECT_EQ(shownScreen(), "local-network-browser");
    // The search goes on, and BACK still leaves.
    auto* bridge = static_cast<PeerNetworkBridgeLAN*>(network_->getLocalNetworkBridge());
    EXPECT_TRUE(bridge->getLocalNetwork() && bridge->getLocalNetwork()->isDiscovering());
    answerAlert(0);
    browser->onBack(nullptr);
    settleScene();
    EXPECT_EQ(shownScreen(), "main-menu");
}

// The map choice's PLAY hosts too: refused the same way, it stays, and PLAY
// hosts once a port is free again.
TEST_F(LocalNetworkBrowserTest, MapChoicePlayWithEveryPortTakenSaysSoAndStays) {
    ASSERT_NO_FATAL_FAILURE(takeEveryPort());
    const bool savedSingle = s_bSinglePlayer;
    s_bSinglePlayer = false;
    // SetUp leaves this true, so it is cleared here to let the checks tell a refused PLAY from one
    // that hosts.
    s_bLocalHost = false;
    eng::Director::sharedDirector()->replaceScene(MapSelectLayer::scene());
    step();
    auto layers = ofKind<MapSelectLayer>();
    ASSERT_FALSE(layers.empty());
    MapSelectLayer* maps = layers.front();
    maps->onPlay(nullptr);
    EXPECT_FALSE(s_bLocalHost);
    EXPECT_FALSE(maps->isLeaving());
    step();
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Host Failed"});
    settleScene();
    EXPECT_EQ(shownScreen(), "map-select");
    answerAlert(0);
    // Frees the second port of the range, first_ + 1, while the first stays taken, so PLAY has to
    // get past a busy port to host.
    others_.back()->shutdown();
    // The same layer can be used again because the refused PLAY did not mark it as leaving.
    maps->onPlay(nullptr);
    EXPECT_TRUE(s_bLocalHost);
    EXPECT_TRUE(maps->isLeaving());
    settleScene();
    EXPECT_EQ(shownScreen(), "lobby");
    s_bSinglePlayer = savedSingle;
}

TEST_F(LocalNetworkBrowserTest, BackForgetsTheChosenGameEndsTheSearchAndLeavesOnce) {
    FindGameLayer* browser = open();
    ASSERT_TRUE(browser);
    // Stands for a choice left from an earlier JOIN; BACK has to empty it.
    network_->setSessionToJoin(key(9));
    browser->onBack(nullptr);
    // Ignored because BACK has already begun to leave; had it hosted, s_bLocalHost would be true
    // below.
    browser->onHost(nullptr);
    EXPECT_TRUE(browser->isLeaving());
    EXPECT_FALSE(s_bLocalHost);
    EXPECT_EQ(network_->getSessionToJoin(), "");
    auto* bridge = static_cast<PeerNetworkBridgeLAN*>(network_->getLocalNetworkBridge());
    // BACK drops the bridge's network object altogether, whereas after a refused HOST it is still
    // there and discovering.
    EXPECT_FALSE(bridge->getLocalNetwork());
    settleScene();
    EXPECT_EQ(shownScreen(), "main-menu");
}

}  // namespace
