// The parts of PlayerLobby that the game-server lobbies share.
#include <algorithm>
#include <utility>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "lobby/LobbyOptionsLayer.h"
#include "lobby/LobbyPlayerOptions.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/PlayerLobby.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"

using namespace lobbyui;

namespace {

constexpr eng::Color3B kRed{255, 0, 0};
constexpr float kPlayerOptionsSeconds = 5;

void setShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// Ready and invite take the same spot, (x0, y0 - 20). hideMatchmakingButtons then hides invite and
// search, so only ready shows there until other code turns them back on.
void PlayerLobby::buildServerPanel(float x0, float y0) {
    screenkit::addFaintBackground(this, -1);
    searchButton = addButton("b03_mid.png", {x0, y0 + 25}, &PlayerLobby::onSearch);
    readyButton = addButton("b03_mid.png", {x0, y0 - 20}, &PlayerLobby::onReady);
    inviteButton = addButton("b03_mid.png", {x0, y0 - 20}, &PlayerLobby::onInvite);
    exitButton =
        screenkit::named(addButton("b03_sq.png", {x0 - 60, y0 - 110}, &PlayerLobby::onExitGame), "exit");
    optionsButton =
        screenkit::named(addButton("b03_sq.png", {x0, y0 - 110}, &PlayerLobby::onOptions), "options");
    chatButton = screenkit::named(addButton("b03_sq.png", {x0 + 60, y0 - 110}, &PlayerLobby::onChat), "chat");
    readyLabel = addCaption("READY", {x0, y0 - 20});
    searchLabel = addCaption("SEARCH", {x0, y0 + 25});
    inviteLabel = addCaption("INVITE", {x0, y0 - 20});
    // Home positions are read once, right after placing, so a label moved later can be put back;
    // unreadyWhenAlone depends on readyLabelHome.
    if (readyLabel) readyLabelHome = readyLabel->getPosition();
    if (searchLabel) searchLabelHome = searchLabel->getPosition();
    exitLabel = addIcon("exit.png", {x0 - 60, y0 - 110});
    optionsIcon = addIcon("cog.png", {x0, y0 - 110});
    chatIcon = addIcon("msg.png", {x0 + 60, y0 - 110});
    hideMatchmakingButtons();
    chatFilterNotice = atlasLabel("### CHAT FILTER ON ###", 0.3f);
    if (chatFilterNotice) {
        chatFilterNotice->setColor(kRed);
        chatFilterNotice->setPosition(eng::Point(centre.x + 45, centre.y + 65));
        chatFilterNotice->setVisible(false);
        addChild(chatFilterNotice, 2);
    }
}

// The button starts hidden and disabled, so the caller must turn on both before it can be pressed.
// Returns null when the button could not be made.
eng::Menu* PlayerLobby::addCustomizeButton(float x0, float y0, std::function<void(eng::Ref*)> pressed) {
    eng::Menu* button = screenkit::named(
        screenkit::buttonMenu("b03_mid.png", {x0, y0 - 65}, std::move(pressed)), "customize");
    if (!button) return nullptr;
    button->setVisible(false);
    button->setEnabled(false);
    controls->addChild(button, 1);
    return button;
}

eng::LabelTTF* PlayerLobby::addBottomLine(const std::string& text, float size, float y) {
    eng::LabelTTF* line = ttfLabel(text, "Arial-BoldMT", size);
    if (!line) return nullptr;
    // Anchored at its right middle, so text of any length ends 12 units from the screen's right
    // edge and grows leftwards.
    line->setAnchorPoint(eng::Point(1, 0.5f));
    line->setPosition(eng::Point(screenSize.width - 12, y));
    addChild(line, 2);
    return line;
}

// Expected once per step. While not everyone is ready the countdown is refilled, so a start that
// was called off begins again from the full time. It stops at zero and does not start the match
// itself. The shown number is cut, not rounded: 3.4 left with a step of 0.5 gives 2.9 and reads 2.
void PlayerLobby::followServerCountdown(float dt, std::initializer_list<eng::Node*> lateHidden) {
    if (!allReady) {
        countdown = kCountdownSeconds;
        return;
    }
    countdown = std::max(0.0f, countdown - dt);
    if (statusLabel) statusLabel->setString("GAME STARTS IN: " + std::to_string(static_cast<int>(countdown)));
    if (countdown >= kLateCountdown) return;
    if (statusLabel) statusLabel->setColor(kRed);
    // Runs on each step below kLateCountdown, so a listed node that something shows again is
    // hidden at the next step.
    for (eng::Node* node : lateHidden) setShown(node, false);
    if (optionsLayer && optionsLayer->isVisible()) onAfterOption(nullptr);
}

// An unknown peer id does nothing. The callback holds a plain pointer to the row, so it must not
// run after the row has left the map.
void PlayerLobby::addRowSelector(const std::string& peerId, std::function<void(LobbyRow*)> selected) {
    const auto found = rows.find(peerId);
    if (found == rows.end()) return;
    LobbyRow* row = found->second.get();
    lobbyui::addRowSelectionButton(row, [selected = std::move(selected), row] { selected(row); });
}

void PlayerLobby::buildPlayerOptions(std::function<void(eng::Ref*)> pressed) {
    playerOptionsMenu =
        screenkit::named(lobbyui::playerOptionsMenu(std::move(pressed), nullptr), "player-options");
}

// One menu serves all rows: it is taken off its last row and hung on the new one, while the
// member's own reference keeps it alive in between. Resetting the time gives each opening the full
// five seconds.
void PlayerLobby::showPlayerOptionsOn(LobbyRow* row) {
    if (!row || !playerOptionsMenu) return;
    playerOptionsTarget = row;
    playerOptionsMenu->removeFromParent();
    row->addChild(playerOptionsMenu.get(), 3);
    playerOptionsTime = 0;
    playerOptionsMenu->setVisible(true);
    playerOptionsMenu->setEnabled(true);
}

// The target row stays set, so requestFriendOfTarget still has its row after the menu is hidden.
void PlayerLobby::hidePlayerOptions() {
    if (!playerOptionsMenu) return;
    playerOptionsMenu->setVisible(false);
    playerOptionsMenu->setEnabled(false);
}

// The time keeps growing after the menu is hidden, which only repeats the hiding;
// showPlayerOptionsOn sets it back to zero.
void PlayerLobby::stepPlayerOptions(float dt) {
    playerOptionsTime += dt;
    if (playerOptionsTime > kPlayerOptionsSeconds) hidePlayerOptions();
}

// Drops the held row when its own player is the one named. A payload that is not a string, or is
// null, changes nothing.
void PlayerLobby::forgetPlayerOptionsTarget(eng::Ref* payload) {
    auto* peerId = dynamic_cast<eng::String*>(payload);
    if (peerId && playerOptionsTarget && playerOptionsTarget->getPeerId() == peerId->getString())
        playerOptionsTarget.reset();
}

void PlayerLobby::requestFriendOfTarget() {
    lobbyui::requestFriendOf(
        playerOptionsTarget.get(),
        [this](const std::string& title, const std::string& text,
               std::initializer_list<const char*> buttons) { openAlert(title, text, buttons, nullptr); });
}

// Ready makes sense only with at least two rows. The own row is touched only if it was ready, and
// its state is set before updateState so the row redraws from the new value; the label is reset in
// either case.
void PlayerLobby::unreadyWhenAlone() {
    if (rows.size() >= 2) return;
    LobbyRow* own = getHostLobbyRow();
    if (own && own->state == LobbyRowState::Ready) {
        own->state = LobbyRowState::NotReady;
        own->updateState();
    }
    setReadyLabel("READY");
    if (readyLabel) readyLabel->setPosition(readyLabelHome);
}

void PlayerLobby::hideMatchmakingButtons() {
    // The casts give buttons and labels one element type, which the braced list needs; setShown
    // skips those that are null.
    for (eng::Node* node : {static_cast<eng::Node*>(searchButton), static_cast<eng::Node*>(searchLabel),
                            static_cast<eng::Node*>(inviteButton), static_cast<eng::Node*>(inviteLabel)})
        setShown(node, false);
}

bool PlayerLobby::readyPressAllowed() const {
    return readyButton && readyButton->isVisible() && readyLabel && readyLabel->isVisible() &&
           !(optionsLayer && optionsLayer->isVisible());
}

// exitConfirmPending is raised before the alert opens and is still set on return, so it has to be
// cleared elsewhere once the question is answered.
void PlayerLobby::confirmExit(std::function<void(int)> answer) {
    if (leaving) return;
    screenkit::playSound(screenkit::kRefusalSound);
    exitConfirmPending = true;
    openAlert("Confirm Exit", "Are you sure you want to exit the lobby?", {"CANCEL", "EXIT"},
              std::move(answer));
}
