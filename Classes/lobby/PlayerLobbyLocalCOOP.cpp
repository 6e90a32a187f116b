/*
 * Adapts the base lobby to a local game that its host may start alone. A press on ready goes
 * straight to afterReady() or, for a host with no company, through an alert whose answer comes
 * back in alertResponse(). updateCountDown() works out from the rows whether everybody is ready,
 * runs the clock and calls startGame() at zero. Two pending flags record which of this lobby's own
 * alerts is open.
 */
#include "lobby/PlayerLobbyLocalCOOP.h"

#include <algorithm>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"

namespace {

constexpr eng::Color3B kRed{255, 0, 0};
constexpr const char* kSurvivalMap = "Survival";

void setShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

PlayerLobbyLocalCOOP* PlayerLobbyLocalCOOP::create() {
    return eng::createObject<PlayerLobbyLocalCOOP>();
}

bool PlayerLobbyLocalCOOP::init() {
    if (!PlayerLobby::init()) return false;
    for (eng::Node* node : {static_cast<eng::Node*>(inviteLabel), static_cast<eng::Node*>(inviteButton),
                            static_cast<eng::Node*>(searchLabel), static_cast<eng::Node*>(searchButton)})
        setShown(node, false);
    hostMapName = kSurvivalMap;
    setCoopMode();
    // The search pair is hidden a second time so that it stays hidden whatever setCoopMode() did
    // to it.
    setShown(searchLabel, false);
    setShown(searchButton, false);
    // A joiner left waiting for a host who is gone would wait for ever.
    observe(notification::Disconnection,
            static_cast<void (PlayerLobby::*)(eng::Ref*)>(&PlayerLobbyLocalCOOP::onDisconnected));
    // Both notifications share one handler; while its alert is open, connectionLostPending makes
    // it ignore the second one.
    observe(notification::ConnectionLost,
            static_cast<void (PlayerLobby::*)(eng::Ref*)>(&PlayerLobbyLocalCOOP::onDisconnected));
    updateReadyLabel();
    return true;
}

void PlayerLobbyLocalCOOP::entered() {
    // A joining device joins the game chosen in the browser, once.
    NetworkManager::sharedNetworkManager()->updateSession();
    PlayerLobby::entered();
}

bool PlayerLobbyLocalCOOP::hostsAlone() const {
    return s_bLocalHost && rows.size() == 1;
}

void PlayerLobbyLocalCOOP::onReady(eng::Ref*) {
    // The late countdown hides the button and its label, so a press that still arrives then is
    // dropped here.
    if (!readyButton || !readyButton->isVisible() || !readyLabel || !readyLabel->isVisible()) return;
    screenkit::playSound(screenkit::kButtonSound);
    LobbyRow* own = getHostLobbyRow();
    if (hostsAlone() && own && own->state == LobbyRowState::NotReady) {
        startConfirmPending = true;
        openAlert("Confirm Start", "No other players have joined the match.", {"WAIT", "CONTINUE"},
                  [this](int button) { alertResponse(button); });
        return;
    }
    afterReady();
}

void PlayerLobbyLocalCOOP::alertResponse(int button) {
    PlayerLobby::alertResponse(button);
    if (!startConfirmPending) return;
    startConfirmPending = false;
    // Somebody may have joined while the alert was open. In that case CONTINUE (button 1) does
    // nothing, and the host has to press START again, now without the question.
    if (hostsAlone() && button == 1) {
        screenkit::playSound(screenkit::kButtonSound);
        afterReady();
    }
}

void PlayerLobbyLocalCOOP::updateButtonVisibility() {
    setShown(readyButton, true);
    setShown(readyLabel, true);
    if (!ownRowReady()) {
        setShown(optionsButton, true);
        setShown(optionsIcon, true);
    }
}

void PlayerLobbyLocalCOOP::updateCountDown(float dt) {
    allReady = (rows.size() > 1 || s_bLocalHost) && std::all_of(rows.begin(), rows.end(), [](const auto& e) {
                   return e.second->state == LobbyRowState::Ready;
               });
    if (statusLabel) statusLabel->setString("WAITING FOR PLAYERS TO JOIN...");
    if (!allReady) {
        // A row that stops being ready puts the full time back, so an interrupted countdown starts
        // over.
        countdown = kCountdownSeconds;
        return;
    }
    // The clamp lets the comparison with 0 below be exact: with 0.01 s left and a step of 0.016 s
    // the result is 0, not -0.006.
    countdown = std::max(0.0f, countdown - dt);
    if (statusLabel) statusLabel->setString("GAME STARTS IN: " + std::to_string(static_cast<int>(countdown)));
    if (countdown < kLateCountdown) {
        if (statusLabel) statusLabel->setColor(kRed);
        for (eng::Node* node : {static_cast<eng::Node*>(readyButton), static_cast<eng::Node*>(readyLabel),
                                static_cast<eng::Node*>(optionsButton), static_cast<eng::Node*>(optionsIcon)})
            setShown(node, false);
    }
    if (countdown == 0) startGame();
}

void PlayerLobbyLocalCOOP::updateReadyLabel() {
    setReadyLabel(s_bLocalHost ? "START" : "READY");
}

void PlayerLobbyLocalCOOP::onDisconnected(eng::Ref*) {
    if (leaving || connectionLostPending) return;
    connectionLostPending = true;
    openAlert("Connection Lost", "The LAN Server connection was lost.", {"OK"}, [this](int) {
        connectionLostPending = false;
        onConfirmedExitGame();
    });
}
