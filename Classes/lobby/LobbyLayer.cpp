/*
 * Builds the lobby that fits the current game type and connection, and replaces the scene when
 * that lobby asks to leave. init creates the lobby and registers this layer as its delegate; the
 * lobby's requests come back through that interface, and the chosen scene goes through leaveTo.
 * The choice reads gameType and the network manager, so both must be set before scene() is called.
 * The layer can also exist without a lobby, after a quit-early ad check has started.
 */
#include "lobby/LobbyLayer.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Director.h"
#include "engine/TransitionSlideInR.h"
#include "lobby/PlayerLobby.h"
#include "lobby/PlayerLobbyLAN.h"
#include "lobby/PlayerLobbyLocalCOOP.h"
#include "lobby/PlayerLobbyOnline.h"
#include "lobby/PlayerLobbyOnlineHosted.h"
#include "lobby/PlayerLobbyOnlineHostedCustom.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "shell/SharedGlobals.h"
#include "world/match/MatchExits.h"
#include "world/match/StageLayer.h"

namespace {

// Shared by all lobby layers, so a length set once holds for later lobbies too.
int matchSeconds = LobbyLayer::kLobbyMatchSeconds;

}  // namespace

// Zero or a negative length restores the default of 400.
void LobbyLayer::setMatchSeconds(int seconds) {
    matchSeconds = seconds > 0 ? seconds : kLobbyMatchSeconds;
}

int LobbyLayer::getMatchSeconds() {
    return matchSeconds;
}

// The default doubles as "not shortened": after setMatchSeconds(60) a 300-second room lasts 60,
// while at 400 it keeps its 300.
int LobbyLayer::matchSecondsFor(int roomSeconds) {
    return matchSeconds != kLobbyMatchSeconds ? matchSeconds : roomSeconds;
}

eng::Scene* LobbyLayer::scene() {
    return screenkit::sceneOf(create());
}

LobbyLayer* LobbyLayer::create() {
    return eng::createObject<LobbyLayer>();
}

// The lobby is reference-counted and may outlive this layer, so its raw pointer back is cleared.
LobbyLayer::~LobbyLayer() {
    if (lobby) lobby->setLobbyDelegate(nullptr);
}

PlayerLobby* LobbyLayer::createLobby() {
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    const bool hosted = network->isUsingHostedServer();
    if (gameType == kGameTypeOnlineMatch && hosted &&
        NetworkManager::getConnectionType() == kConnectionHostedQuickPlay)
        return PlayerLobbyOnlineHosted::create();
    if (gameType == kGameTypeOnlineMatch && hosted &&
        NetworkManager::getConnectionType() == kConnectionCustomServers)
        return PlayerLobbyOnlineHostedCustom::create();
    if (gameType == kGameTypeLocalMatch) return PlayerLobbyLAN::create();
    // An online match with no server and no connection kind switches to platform rooms first, then
    // falls through to PlayerLobbyOnline below.
    if (gameType == kGameTypeOnlineMatch && !hosted && NetworkManager::getConnectionType() == kConnectionNone)
        network->useGooglePlay();
    if (gameType == kGameTypeLocalCoop) return PlayerLobbyLocalCOOP::create();
    // Online co-op, and online matches off the quick-play and custom servers, meet in platform rooms.
    if (gameType == kGameTypeOnlineCoop ||
        (gameType == kGameTypeOnlineMatch &&
         !(hosted && NetworkManager::getConnectionType() == kConnectionCustomServers)))
        return PlayerLobbyOnline::create();
    // Any other kind gets the base lobby's rows, readiness, countdown and chat.
    return PlayerLobby::create();
}

// When the ad check takes over, init succeeds with `lobby` still null, and onQuitAdCheckFinished
// later moves on to the main menu.
bool LobbyLayer::init() {
    if (!eng::Layer::init()) return false;
    multiplayerGameTime = matchSeconds;
    // The results of an early-quit match are shown first; the lobby after
    // them waits for the early-quit advertisement.
    if (ScoreKeeper::sharedScoreKeeper()->isAwardSettled() && ApplicationInterface::checkQuitEarlyAd(this))
        return true;
    lobby = createLobby();
    if (!lobby) return true;
    lobby->setLobbyDelegate(this);
    addChild(lobby.get());
    return true;
}

PostGameScreen* LobbyLayer::getPostGameScreen() const {
    return lobby ? lobby->getResultsPanel() : nullptr;
}

void LobbyLayer::onEnter() {
    screenkit::NamedLayer::onEnter();
    if (lobby) lobby->entered();
}

void LobbyLayer::onExit() {
    if (lobby) lobby->exited();
    eng::Layer::onExit();
}

// The delegate is cleared first, so the old lobby cannot ask for a second scene change during the
// 0.2-second slide.
void LobbyLayer::leaveTo(eng::Scene* next) {
    if (lobby) lobby->setLobbyDelegate(nullptr);
    if (!next) return;
    eng::Director::sharedDirector()->replaceScene(eng::TransitionSlideInR::create(0.2f, next));
}

void LobbyLayer::onStartGame() {
    leaveTo(StageLayer::scene());
}

void LobbyLayer::onExitGame() {
    const auto& mainMenu = MatchExits::shared().mainMenu;
    leaveTo(mainMenu ? mainMenu() : nullptr);
}

// Without a registered server list, the player goes to the main menu instead.
void LobbyLayer::onCustomGames() {
    const auto& serverList = MatchExits::shared().customServerList;
    if (!serverList) {
        onExitGame();
        return;
    }
    leaveTo(serverList());
}

// All of this must be set before scene() runs, because the new layer's createLobby reads it: an
// online match, not hosted, with no connection kind leads to PlayerLobbyOnline.
void LobbyLayer::onSwitchToPeer2Peer() {
    s_bSinglePlayer = false;
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    network->setMaxPlayers(4);
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    network->setUseHostedServer(false);
    NetworkManager::setConnectionType(kConnectionNone);
    leaveTo(scene());
}

void LobbyLayer::onQuitAdCheckFinished() {
    const auto& mainMenu = MatchExits::shared().mainMenu;
    if (eng::Scene* menu = mainMenu ? mainMenu() : nullptr)
        eng::Director::sharedDirector()->replaceScene(menu);
}
