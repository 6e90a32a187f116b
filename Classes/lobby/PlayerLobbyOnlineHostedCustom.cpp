/*
 * Drives the lobby of a custom room, which the player either creates or joins on a server.
 * entered() opens the connection, the server asks for the room through onRequestCustomStatus(),
 * and its announcement in onSetCustomGameData() fills the summary and the settings layer.
 * updateCountDown() then keeps labels, polling, the join notice and the countdown current from the
 * fields that the handlers leave behind. A failure sets serverLost, which stops reconnects and
 * room requests and turns the next alert answer into an exit. The device that the server names as
 * host may also customize the room and remove players.
 */
#include "lobby/PlayerLobbyOnlineHostedCustom.h"

#include <cstdio>

#include "PlatformClasses/AccountInterface.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "lobby/GameCustomizeLayer.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyOptionsLayer.h"
#include "lobby/LobbyOptionsLayerCustom.h"
#include "lobby/LobbyWidgets.h"
#include "network/ConnectionType.h"
#include "network/NetworkManager.h"
#include "network/RakNetDelegate.h"
#include "shell/AMessageBox.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "world/WorldGlobals.h"

using namespace lobbyui;

namespace {

constexpr eng::Color3B kYellow{255, 255, 0};
constexpr eng::Color3B kGreen{0, 255, 0};

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

int integerAt(const eng::Array* values, size_t i) {
    auto* number =
        values && i < values->count() ? dynamic_cast<eng::Integer*>(values->objectAtIndex(i)) : nullptr;
    // A missing or non-integer element counts as 0, so an unreadable private flag means public and
    // an unreadable waiting time means no wait.
    return number ? number->getValue() : 0;
}

std::string textAt(const eng::Array* values, size_t i) {
    auto* text =
        values && i < values->count() ? dynamic_cast<eng::String*>(values->objectAtIndex(i)) : nullptr;
    // A null array, an index past the end or another type gives empty text, so the caller needs no
    // checks of its own.
    return text ? text->getString() : std::string();
}

void setShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void setEnabledShown(eng::Menu* menu, bool on) {
    if (!menu) return;
    // Visibility and enabling change together, so a hidden menu does not stay enabled for touches.
    menu->setVisible(on);
    menu->setEnabled(on);
}

std::string currentServerName() {
    RakNetDelegate* transport = network()->getRakNetInstance();
    // Without a transport there is no server to name, and the label falls back to DEFAULT.
    return transport ? transport->getCurrentServerName() : std::string("DEFAULT");
}

}  // namespace

PlayerLobbyOnlineHostedCustom* PlayerLobbyOnlineHostedCustom::create() {
    return eng::createObject<PlayerLobbyOnlineHostedCustom>();
}

bool PlayerLobbyOnlineHostedCustom::init() {
    if (!PlayerLobby::init()) return false;
    statusCycleTime = 0;
    serverPollTime = kFirstPollAt;
    playerOptionsTime = 0;
    joinWaitTime = 0;
    populationCount = network()->getQuickplayPopulation();
    roomMaxPlayers = 0;
    serverLost = false;
    joining = false;
    hostLine.clear();
    roomLine.clear();
    serverLine = "CONNECTED: " + currentServerName();
    // The label may have been built before serverLine had its text, so it is brought up to date
    // here.
    if (serverLabel) serverLabel->setString(serverLine);
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    customizeLayer = GameCustomizeLayer::create();
    // Failing here makes the whole lobby fail, and no observer of this class has been registered
    // by then.
    if (!customizeLayer) return false;
    park(customizeLayer);
    customizeLayer->setCTFEnabled(false);
    addChild(customizeLayer, 4);
    // The first key of the map table is a stand-by until the server announces the room's map. The
    // count is checked first because an empty table has no key 0.
    if (multiplayerMaps && multiplayerMaps->count() > 0)
        if (auto* key = dynamic_cast<eng::String*>(multiplayerMaps->allKeys()->objectAtIndex(0)))
            hostMapName = key->getString();
    // Turns a member function into an observer callback. The callback keeps a plain pointer to
    // this lobby and must not outlive it.
    auto on = [this](const char* name, void (PlayerLobbyOnlineHostedCustom::*handler)(eng::Ref*)) {
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, name, [this, handler](eng::Ref* payload) { (this->*handler)(payload); });
    };
    on(notification::CancelCountDown, &PlayerLobbyOnlineHostedCustom::onCancelCountDown);
    on(notification::StartCountDown, &PlayerLobbyOnlineHostedCustom::onStartCountDown);
    on(notification::RequestCustomStatus, &PlayerLobbyOnlineHostedCustom::onRequestCustomStatus);
    on(notification::StartHostedGame, &PlayerLobbyOnlineHostedCustom::onStartGame);
    on(notification::AllServerConnectionsFailed, &PlayerLobbyOnlineHostedCustom::onConnectionFalied);
    on(notification::ServerPlayerCount, &PlayerLobbyOnlineHostedCustom::onServerPlayerCountUpdate);
    on(notification::ConnectionLost, &PlayerLobbyOnlineHostedCustom::onConnectionLost);
    on(notification::HostedGameClosed, &PlayerLobbyOnlineHostedCustom::onLobbyClosed);
    on(notification::CustomizeDone, &PlayerLobbyOnlineHostedCustom::onAfterCustomize);
    on(notification::ServerStatusUpdate, &PlayerLobbyOnlineHostedCustom::onServerStatus);
    on(notification::SetCustomGameData, &PlayerLobbyOnlineHostedCustom::onSetCustomGameData);
    on(notification::DisconnectedByServer, &PlayerLobbyOnlineHostedCustom::onServerDisconnected);
    on(notification::BeforePeerDisconnected, &PlayerLobbyOnlineHostedCustom::onBeforeRemoveLobbyPlayer);
    return true;
}

void PlayerLobbyOnlineHostedCustom::initMenu() {
    initConfigMenu();
    const float w = screenSize.width, h = screenSize.height;
    centre = eng::Point(w / 2, h / 2);
    const float x0 = w - 90, y0 = h / 2;
    buildServerPanel(x0, y0);
    // On a screen 480 wide and 320 high, x0 and y0 are 390 and 160; the server panel and the
    // customize button are laid out from this point.
    customizeButton = addCustomizeButton(x0, y0, [this](eng::Ref* s) { onCustomize(s); });
    room = addRoomSummary(controls, w, y0, 2);
    serverLabel = addBottomLine(serverLine, 10, 22);
    statusLabel =
        addBottomLine("PLAYERS ONLINE: " + std::to_string(network()->getQuickplayPopulation()), 12, 9);
    centreNotice = ttfLabel("", "Arial-BoldMT", 22);
    if (centreNotice) {
        centreNotice->setPosition(eng::Point(w / 2, h / 2 - 10));
        // The notice is built empty and hidden; updateCountDown() fills and shows it while the
        // player waits to join.
        centreNotice->setVisible(false);
        addChild(centreNotice, 10);
    }
    buildPlayerOptions([this](eng::Ref* s) { onPlayerDetail(s); });
}

bool PlayerLobbyOnlineHostedCustom::isRoomHost() const {
    // The server's word alone: s_bLocalHost belongs to local-network games.
    const std::string& local = network()->getLocalPeerID();
    // Before the server has assigned IDs both may be empty and would compare equal; the check for
    // an empty local ID keeps that from making everybody the host.
    return NetworkManager::getConnectionType() == kConnectionCustomServers && !local.empty() &&
           local == network()->getCustomHostID();
}

void PlayerLobbyOnlineHostedCustom::alertResponse(int button) {
    PlayerLobby::alertResponse(button);
    // Once the server is lost, whichever button is pressed leads out of the lobby. Otherwise the
    // base's handling is all that happens.
    if (!serverLost) return;
    serverLost = false;
    onConfirmedExitGameCustom();
}

void PlayerLobbyOnlineHostedCustom::entered() {
    // A connection that is already open is kept; opening a second one would drop the player out of
    // the running exchange with the server.
    if (!network()->isConnected()) network()->connectToServer(true);
    PlayerLobby::entered();
}

void PlayerLobbyOnlineHostedCustom::addLobbyRow(const std::string& peerId) {
    PlayerLobby::addLobbyRow(peerId);
    addRowSelector(peerId, [this](LobbyRow* row) { onLobbyRowSelected(row); });
}

void PlayerLobbyOnlineHostedCustom::updateButtonVisibility() {
    const bool ready = ownRowReady();
    // Customizing is for the host and ends when the host is ready, since the settings should not
    // change under a player who has agreed to them.
    setEnabledShown(customizeButton, isRoomHost() && !ready);
    // The minimap is first shown by onSetCustomGameData(), so its visibility tells whether the
    // room has been announced. Until then there are no options.
    const bool announced = room.minimap && room.minimap->isVisible();
    setShown(optionsButton, !ready && announced);
    setShown(optionsIcon, !ready && announced);
    // A player alone cannot start a match, so ready is hidden and the way out is shown instead.
    if (rows.size() < 2) {
        setShown(readyButton, false);
        setShown(readyLabel, false);
        setShown(exitButton, true);
        setShown(exitLabel, true);
    } else {
        setShown(readyButton, true);
        setShown(readyLabel, true);
    }
}

void PlayerLobbyOnlineHostedCustom::updateCountDown(float dt) {
    serverPollTime += dt;
    if (serverPollTime > kServerPollSeconds) {
        // A live connection is asked for the player count, a dead one is reopened. After a failure
        // serverLost blocks this, because the player is about to leave.
        if (network()->isConnected())
            network()->requestNumPlayers();
        else if (!serverLost)
            network()->connectToServer(true);
        serverPollTime = 0;
    }
    unreadyWhenAlone();
    statusCycleTime += dt;
    // The first half of the cycle shows host and room, the second half population and server. The
    // pass that completes the cycle resets the time and leaves both texts alone.
    if (statusCycleTime > kStatusCycleSeconds) {
        statusCycleTime = 0;
    } else if (statusCycleTime > kStatusCycleSeconds / 2) {
        if (statusLabel) statusLabel->setString("PLAYERS ONLINE: " + std::to_string(populationCount));
        if (serverLabel) serverLabel->setString(serverLine);
    } else {
        // hostLine and roomLine are put together further down, so the labels show what the
        // previous pass built; on the first pass both are still empty.
        if (statusLabel) statusLabel->setString(hostLine);
        if (serverLabel) serverLabel->setString(roomLine);
    }
    if (room.gameType) room.gameType->setString(CTF_MODE ? "CTF" : "DM");
    followServerCountdown(dt, {readyButton, readyLabel, optionsButton, optionsIcon});
    if (room.players)
        room.players->setString("PLAYERS: " + std::to_string(rows.size()) + "/" +
                                std::to_string(roomMaxPlayers));
    LobbyRow* host = nullptr;
    // The host finds his own row directly. Others look up the host's ID among the rows, and an
    // unknown or empty ID leaves the name after HOST: blank.
    if (isRoomHost()) {
        host = getHostLobbyRow();
    } else if (const auto found = rows.find(network()->getCustomHostID());
               found != rows.end() && !network()->getCustomHostID().empty()) {
        host = found->second.get();
    }
    hostLine = "HOST: " + (host && host->getNameLabel() ? host->getNameLabel()->getString() : std::string());
    // The settings layer doubles as the store for the room's privacy, which fillCustomizeLayer()
    // writes from the announcement.
    const bool roomPrivate = customizeLayer && customizeLayer->settings.isPrivate;
    roomLine = std::string(roomPrivate ? "PRIVATE" : "PUBLIC") + " ROOM: " + network()->getCustomRoomName();
    stepPlayerOptions(dt);
    // Chat is switched on first and switched off again below while a wait is running, so it comes
    // back by itself when the wait ends.
    setShown(chatButton, true);
    setShown(chatIcon, true);
    if (chatButton) chatButton->setEnabled(true);
    joinWaitTime -= dt;
    if (centreNotice) {
        // With an announced wait of 45 seconds, the yellow notice counts down for 45 seconds.
        // After that the green Joining... stays until a second row appears and clears joining.
        if (joinWaitTime > 0) {
            centreNotice->setString("Game in progress, waiting to join: " +
                                    formatClockTime(static_cast<int>(joinWaitTime)));
            // The long notice is narrowed to the screen rather than cut at its edges.
            const float width = centreNotice->getContentSize().width;
            const float fits = screenSize.width - 20;
            // A notice 600 wide on a screen 480 wide has 460 to fit into and is scaled to about
            // 0.77; a shorter one keeps its full size.
            centreNotice->setScale(width > fits ? fits / width : 1.0f);
            centreNotice->setColor(kYellow);
            centreNotice->setVisible(true);
            setShown(chatButton, false);
            setShown(chatIcon, false);
            if (chatButton) chatButton->setEnabled(false);
        } else if (joining) {
            centreNotice->setString("Joining...");
            centreNotice->setScale(1.0f);
            centreNotice->setColor(kGreen);
            centreNotice->setVisible(true);
        } else {
            centreNotice->setVisible(false);
        }
    }
    // A second row means that the player has got into the room with others. The check comes last,
    // so the notice disappears on the next pass.
    if (joining && rows.size() > 1) joining = false;
}

void PlayerLobbyOnlineHostedCustom::updateReadyLabel() {
    setReadyLabel("READY");
}

void PlayerLobbyOnlineHostedCustom::updateMenuVisibility() {
    hideMatchmakingButtons();
}

void PlayerLobbyOnlineHostedCustom::onReady(eng::Ref*) {
    if (!readyPressAllowed()) return;
    screenkit::playSound(screenkit::kButtonSound);
    afterReady();
}

void PlayerLobbyOnlineHostedCustom::onExitGame(eng::Ref*) {
    confirmExit([this](int button) { messageBoxHandlerHosted(button); });
}

void PlayerLobbyOnlineHostedCustom::messageBoxHandlerHosted(int button) {
    // Exit questions and failure alerts share this route; alertResponse() tells them apart by
    // serverLost.
    alertResponse(button);
}

void PlayerLobbyOnlineHostedCustom::onRequestCustomStatus(eng::Ref*) {
    // A lobby on its way out (booted, refused, lost) asks for no room: the
    // server's request after a reconnect would take the player back in.
    if (leaving || serverLost) return;
    // The password goes to this room's server alone, inside the request.
    NetworkManager* n = network();
    // The creator sends the account's email with the room's name and password, while a joining
    // player names an existing room by its key.
    if (n->getCustomRoomCreate())
        n->requestCreateRoom(AccountInterface::sharedAccountInterface()->getPlayerEmail(),
                             n->getCustomRoomName(), n->getCustomRoomPassword());
    else
        n->requestJoinRoom(n->getCustomRoomKey(), n->getCustomRoomPassword());
}

void PlayerLobbyOnlineHostedCustom::onSetCustomGameData(eng::Ref* payload) {
    auto* values = dynamic_cast<eng::Array*>(payload);
    // The five values are map, player limit, match seconds, private flag and waiting seconds. For
    // example 2, 8, 600, 0, 45 is a public room for 8 on map 2 with 600 seconds of play, to be
    // joined in 45 seconds.
    if (!values || values->count() < 5) return;
    const int map = integerAt(values, 0), players = integerAt(values, 1), seconds = integerAt(values, 2);
    const bool isPrivate = integerAt(values, 3) > 0;
    // A map outside the table announces nothing: the summary keeps the last room.
    if (map < 0 || map >= kMultiplayerMapCount) {
        // The check comes before the first assignment, so a dropped announcement leaves the wait,
        // the map and the settings untouched as a whole.
        eng::logMessage(eng::LogLevel::Warn, "main", "room announcement with map %d dropped", map);
        return;
    }
    joinWaitTime = static_cast<float>(integerAt(values, 4));
    // joining is set here and not cleared for a wait of 0, because a later announcement without a
    // wait must not end a join that is under way.
    if (joinWaitTime > 0) joining = true;
    hostMapName = mapName(map);
    // The summary and the settings keep the room's time; only the match to come is shortened.
    multiplayerGameTime = LobbyLayer::matchSecondsFor(seconds);
    if (room.gameTime) room.gameTime->setString("GAME TIME: " + formatClockTime(seconds));
    char frame[24];
    std::snprintf(frame, sizeof frame, "minimap%d.PNG", map);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    // A map without a frame of its own leaves the previous picture in place, but the minimap is
    // still shown.
    if (frames->hasSpriteFrame(frame)) room.minimap->setDisplayFrame(frames->spriteFrameByName(frame));
    // This also unlocks the options button, which updateButtonVisibility() ties to the visible
    // minimap.
    setShown(room.minimap, true);
    if (room.mapName) room.mapName->setString(toUpperString(hostMapName));
    fillCustomizeLayer(map, players, seconds, isPrivate);
    roomMaxPlayers = players;
}

void PlayerLobbyOnlineHostedCustom::fillCustomizeLayer(int map, int players, int seconds, bool isPrivate) {
    if (!customizeLayer) return;
    customizeLayer->settings.time = seconds;
    customizeLayer->settings.players = players;
    customizeLayer->settings.map = map;
    customizeLayer->settings.isPrivate = isPrivate;
    // The menu is refreshed after all four settings are in place, so it does not draw a mixture of
    // the old and the new room.
    customizeLayer->updateMenu();
}

void PlayerLobbyOnlineHostedCustom::onCustomize(eng::Ref*) {
    // The button shows for the host alone; a press that comes otherwise opens nothing.
    if (ownRowReady() || !customizeLayer || !isRoomHost()) return;
    screenkit::playSound(screenkit::kRefusalSound);
    // The controls are parked while the settings layer is open, and onAfterCustomize() swaps the
    // two back on the CustomizeDone notification.
    park(controls);
    show(customizeLayer, eng::Point(0, 0));
}

void PlayerLobbyOnlineHostedCustom::onAfterCustomize(eng::Ref*) {
    show(controls, eng::Point(0, 0));
    if (customizeLayer) park(customizeLayer);
}

void PlayerLobbyOnlineHostedCustom::onStartCountDown(eng::Ref*) {
    // The flag follows the server's start and cancel messages; followServerCountdown() acts on it
    // during the next updateCountDown().
    allReady = true;
}

void PlayerLobbyOnlineHostedCustom::onCancelCountDown(eng::Ref*) {
    allReady = false;
}

void PlayerLobbyOnlineHostedCustom::onStartGame(eng::Ref*) {
    startGame();
}

void PlayerLobbyOnlineHostedCustom::failureAlert(const std::string& title, const std::string& text) {
    // A lobby that is already leaving needs no further alert about its connection.
    if (leaving) return;
    // The flag has to be set before the alert opens: it holds back reconnects and room requests
    // meanwhile, and alertResponse() needs it to turn OK into the exit.
    serverLost = true;
    openAlert(title, text, {"OK"}, [this](int button) { messageBoxHandlerHosted(button); });
}

void PlayerLobbyOnlineHostedCustom::onConnectionFalied(eng::Ref*) {
    failureAlert("Server Connection Failed",
                 "The Custom Server connection was lost or could not be reached.");
}

void PlayerLobbyOnlineHostedCustom::onConnectionLost(eng::Ref*) {
    failureAlert("Server Connection Lost", "The Custom Server connection was lost.");
}

void PlayerLobbyOnlineHostedCustom::onServerDisconnected(eng::Ref* payload) {
    auto* texts = dynamic_cast<eng::Array*>(payload);
    // Title and text come from the server as elements 0 and 1; whichever is missing shows as
    // empty, and the player still gets the alert and the exit.
    failureAlert(textAt(texts, 0), textAt(texts, 1));
}

void PlayerLobbyOnlineHostedCustom::onServerPlayerCountUpdate(eng::Ref* payload) {
    if (auto* count = dynamic_cast<eng::Integer*>(payload)) populationCount = count->getValue();
}

void PlayerLobbyOnlineHostedCustom::onLobbyClosed(eng::Ref*) {
    network()->removeAllPlayers();
}

void PlayerLobbyOnlineHostedCustom::onServerStatus(eng::Ref* payload) {
    // The text is merely stored; updateCountDown() puts it on the label in the second half of the
    // status cycle.
    if (auto* text = dynamic_cast<eng::String*>(payload)) serverLine = text->getString();
}

void PlayerLobbyOnlineHostedCustom::onLobbyRowSelected(LobbyRow* row) {
    // The player's own row offers nothing, since booting or befriending oneself makes no sense.
    if (!row || row == getHostLobbyRow()) return;
    showPlayerOptionsOn(row);
}

void PlayerLobbyOnlineHostedCustom::onPlayerDetail(eng::Ref*) {
    screenkit::playSound(screenkit::kRefusalSound);
    hidePlayerOptions();
    const std::string name = playerOptionsTarget && playerOptionsTarget->getNameLabel()
                                 ? playerOptionsTarget->getNameLabel()->getString()
                                 : std::string();
    // The two alerts number their buttons differently: FRIEND is 3 for the host and 1 for the
    // others. Each therefore needs its own handler, and a change in the button order must be made
    // in both places.
    if (isRoomHost())
        openAlert("Player Options", name, {"EXIT", "BOOT", "BAN", "FRIEND"},
                  [this](int button) { messageBoxHandlerKick(button); });
    else
        openAlert("Player Options", name, {"EXIT", "FRIEND"},
                  [this](int button) { messageBoxHandlerDetail(button); });
}

void PlayerLobbyOnlineHostedCustom::messageBoxHandlerKick(int button) {
    if (button == 3) {
        requestFriendOfTarget();
        return;
    }
    // EXIT and other unexpected numbers end here without touching the player.
    if (button != 1 && button != 2) return;
    // The player may have left, or left and come back, while the alert was open. The ID must still
    // have a row, and it must be the very row that was selected, not a new one under the same ID.
    const bool stillHere = playerOptionsTarget && rows.count(playerOptionsTarget->getPeerId()) &&
                           rows.at(playerOptionsTarget->getPeerId()).get() == playerOptionsTarget.get();
    if (!stillHere) {
        openAlert("Boot Failed", "The selected player no longer exists.", {"OK"}, nullptr);
        return;
    }
    // BOOT passes true and BAN passes false, so one call serves both buttons.
    network()->dissconnectPeer(playerOptionsTarget->getPeerId(), button == 1);
}

void PlayerLobbyOnlineHostedCustom::messageBoxHandlerDetail(int button) {
    if (button == 1) requestFriendOfTarget();
}

void PlayerLobbyOnlineHostedCustom::onBeforeRemoveLobbyPlayer(eng::Ref* payload) {
    // Called ahead of the removal, so the selection can be dropped while the departing player is
    // still known.
    forgetPlayerOptionsTarget(payload);
}

// MESSAGE and INVITE a friend are for custom rooms only.
LobbyOptionsLayer* PlayerLobbyOnlineHostedCustom::createOptionsLayer() {
    return LobbyOptionsLayerCustom::create();
}
