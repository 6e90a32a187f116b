/*
 * Runs a lobby in which this device judges from its own rows whether the match can start. init()
 * settles the map and subscribes to the population count. After that updateCountDown() does the
 * regular work in a fixed order: it corrects the own row, refreshes the status text, derives
 * allReady and hands over to runCountdown(). The player count arrives by notification and is
 * merely stored until the next status text.
 */
#include "lobby/PlayerLobbyOnline.h"

#include <ctime>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "lobby/LobbyWidgets.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"

namespace {

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

}  // namespace

PlayerLobbyOnline* PlayerLobbyOnline::create() {
    return eng::createObject<PlayerLobbyOnline>();
}

std::string PlayerLobbyOnline::chooseMap(int64_t seconds) {
    return lobbyui::mapAtTime(seconds);
}

bool PlayerLobbyOnline::init() {
    if (!PlayerLobby::init()) return false;
    allReady = false;
    if (gameType == kGameTypeOnlineMatch) {
        // An empty answer from chooseMap() leaves hostMapName as it was.
        if (const std::string map = chooseMap(static_cast<int64_t>(std::time(nullptr))); !map.empty())
            hostMapName = map;
    } else if (gameType == kGameTypeOnlineCoop) {
        hostMapName = "Survival";
        setCoopMode();
    }
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, notification::ServerPlayerCount,
        [this](eng::Ref* payload) { onServerPlayerCountUpdate(payload); });
    return true;
}

void PlayerLobbyOnline::onServerPlayerCountUpdate(eng::Ref* payload) {
    // A payload that is null or no Integer fails the cast, and the last known count stays.
    if (auto* count = dynamic_cast<eng::Integer*>(payload)) onlinePlayers = count->getValue();
}

void PlayerLobbyOnline::updateCountDown(float dt) {
    LobbyRow* own = getHostLobbyRow();
    // A player alone cannot stay ready.
    if (rows.size() < 2 && own && own->state == LobbyRowState::Ready) {
        // This must come before everyRowReady() is asked below, so that the same pass already
        // counts the row as not ready.
        own->state = LobbyRowState::NotReady;
        own->updateState();
        setReadyLabel("READY");
        if (readyLabel) readyLabel->setPosition(readyLabelHome);
    }
    NetworkManager* net = network();
    if (statusLabel) {
        // The room is complete once it is connected and no more players can be searched for.
        const bool complete = !net->isUsingHostedServer() && net->isConnected() && !net->canSearch();
        statusLabel->setString(complete ? std::string("PLAYERS FOUND")
                                        : "AVAILABLE PLAYERS: " + std::to_string(onlinePlayers));
    }
    // Two ready rows give true in co-op, but false in an online match whose search is still
    // running.
    allReady = rows.size() > 1;
    if (gameType == kGameTypeOnlineMatch && net->isSearching())
        allReady = false;
    else
        allReady = allReady && everyRowReady();
    runCountdown(dt, false);
}

void PlayerLobbyOnline::onPlayerDisconnected(eng::Ref*) {
    // The room is left when its last peer has gone; a game server's link is kept.
    NetworkManager* net = network();
    if ((gameType == kGameTypeOnlineMatch || gameType == kGameTypeOnlineCoop) &&
        !net->isUsingHostedServer() && net->getPeerCount() == 0)
        net->endMatch();
}

void PlayerLobbyOnline::updateReadyLabel() {
    setReadyLabel(s_bLocalHost ? "START" : "READY");
}

void PlayerLobbyOnline::alertResponse(int button) {
    PlayerLobby::alertResponse(button);
    // Button 1 counts as a start here while the local host's row is the sole one; the row count is
    // read at the time of the answer.
    if (s_bLocalHost && rows.size() == 1 && button == 1) {
        screenkit::playSound(screenkit::kButtonSound);
        afterReady();
    }
}
