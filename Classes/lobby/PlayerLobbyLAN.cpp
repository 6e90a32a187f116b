/*
 * Runs a local-network lobby on both sides, with `s_bLocalHost` choosing the branch. On the host,
 * settings flow from the customize overlay through `updateCustomData` into the summary, the mode
 * globals and the LAN bridge, and `updateLabels` sends them out. On a joiner they arrive as a
 * notification in `onSetCustomGameData`, which range-checks them before applying any.
 * `updateCountDown` is the recurring step: it works out `allReady` from the rows, turns away
 * outdated clients, counts down and starts the match. Alerts answer through the
 * `messageBoxHandler` methods, which check the state again where it may have changed while the
 * alert was open.
 */
#include "lobby/PlayerLobbyLAN.h"

#include <algorithm>
#include <cstdio>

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
#include "lobby/LobbyWidgets.h"
#include "modes/screens/FeedText.h"
#include "network/NetworkManager.h"
#include "network/PeerNetworkBridgeLAN.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "world/WorldGlobals.h"

using namespace lobbyui;

namespace {

constexpr eng::Color3B kRed{255, 0, 0};
// Positions in a peer record, which also holds the player name at 1 and the avatar index at 2.
constexpr size_t kOSTypeAt = 8;
constexpr size_t kVersionAt = 9;
// A record with this OS value is never judged too old, whatever its version field says.
constexpr int kNoOS = -1;

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

// Null for an empty id and for an entry that is not an array, so callers have to cope with null.
eng::Array* peerRecord(const std::string& peerId) {
    if (peerId.empty()) return nullptr;
    return dynamic_cast<eng::Array*>(network()->getPeerPlayers()->objectForKey(peerId));
}

// A number of the record; 0 when the record is too short to hold it.
int intAt(const eng::Array* values, size_t i, int fallback = 0) {
    // The index is tested before the element is fetched. A null array and an element that is not
    // an Integer also give the fallback, so a caller that must tell "missing" from a real 0 passes
    // -1.
    auto* number =
        values && i < values->count() ? dynamic_cast<eng::Integer*>(values->objectAtIndex(i)) : nullptr;
    return number ? number->getValue() : fallback;
}

void setShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// Empty when there is no row or the row has no name label, so the result can go straight into
// alert and chat text.
std::string shownName(const LobbyRow* row) {
    return row && row->getNameLabel() ? row->getNameLabel()->getString() : std::string();
}

}  // namespace

PlayerLobbyLAN* PlayerLobbyLAN::create() {
    return eng::createObject<PlayerLobbyLAN>();
}

bool PlayerLobbyLAN::init() {
    if (!PlayerLobby::init()) return false;
    roomMaxPlayers = kDefaultRoomPlayers;
    playerOptionsTime = 0;
    // Stays true on a joiner until the first valid settings arrive; until then `setMapName` may
    // still fill in the map.
    roomDataPending = true;
    for (eng::Node* node : {static_cast<eng::Node*>(inviteLabel), static_cast<eng::Node*>(inviteButton),
                            static_cast<eng::Node*>(searchLabel), static_cast<eng::Node*>(searchButton)})
        setShown(node, false);
    // Has to exist before the host branch below, which writes its settings and reads them back. It
    // stays parked off the controls until `onCustomize` shows it.
    customizeLayer = GameCustomizeLayer::create();
    if (!customizeLayer) return false;
    park(customizeLayer);
    addChild(customizeLayer, 4);
    customizeLayer->setMaxPlayers(GameCustomizeLayer::kLocalMaxPlayers);
    customizeLayer->setPasswordEnabled(false);
    customizeLayer->setAnnouncementForm(GameCustomizeLayer::Form::LocalNetwork);
    if (optionsLayer) optionsLayer->setAllowSpectate(true);

    // The base's `observe` takes only handlers of PlayerLobby, so this wraps the handlers that
    // exist only in this class.
    auto on = [this](const char* name, void (PlayerLobbyLAN::*handler)(eng::Ref*)) {
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, name, [this, handler](eng::Ref* payload) { (this->*handler)(payload); });
    };
    on(notification::SetCustomGameData, &PlayerLobbyLAN::onSetCustomGameData);
    on(notification::CustomizeDone, &PlayerLobbyLAN::onAfterCustomize);
    on(notification::Disconnection, &PlayerLobbyLAN::onDisconnected);
    on(notification::BeforePeerDisconnected, &PlayerLobbyLAN::onBeforeRemoveLobbyPlayer);

    updateReadyLabel();
    if (s_bLocalHost) {
        // Every lobby the host opens starts from these, also the one after a match.
        const int time = LobbyLayer::matchSecondsFor(kDefaultMatchSeconds);
        // The order is players, time, map, private, type: 12 players, the seconds
        // `matchSecondsFor` gives for the default of 390, map 0, not private, deathmatch.
        customizeLayer->settings = {kDefaultRoomPlayers, time, 0, false, kMultiplayerDeathmatch};
        customizeLayer->updateMenu();
        // Carries the defaults on to the summary, the mode globals and the bridge; setting the
        // overlay alone would change none of them.
        updateCustomData();
    }
    return true;
}

void PlayerLobbyLAN::initMenu() {
    initConfigMenu();
    const float w = screenSize.width, h = screenSize.height;
    centre = eng::Point(w / 2, h / 2);
    const float x0 = w - 90, y0 = h / 2;
    buildServerPanel(x0, y0);
    customizeButton = addCustomizeButton(x0, y0, [this](eng::Ref* s) { onCustomize(s); });

    // The DM/CTF tag sits over the minimap's corner.
    room = addRoomSummary(controls, w, y0, 3);

    statusLabel = addBottomLine("WAITING FOR PLAYERS TO JOIN...", 12, 9);
    buildPlayerOptions([this](eng::Ref* s) { onPlayerDetail(s); });
}

// --- Base steps ---------------------------------------------------------------

void PlayerLobbyLAN::alertResponse(int button) {
    // The flag is copied and cleared before the base runs, so one "Confirm Start" answer counts
    // once and a later alert's answer cannot start the match.
    const bool startAsked = startConfirmPending;
    startConfirmPending = false;
    PlayerLobby::alertResponse(button);
    // Button 1 is CONTINUE. The row count is tested again because somebody may have joined while
    // the alert was open; then the host is no longer alone and has to press START anew.
    if (startAsked && s_bLocalHost && rows.size() == 1 && button == 1) {
        screenkit::playSound(screenkit::kButtonSound);
        afterReady();
    }
}

void PlayerLobbyLAN::entered() {
    // Joins the game chosen in the browser, once.
    network()->updateSession();
    PlayerLobby::entered();
}

void PlayerLobbyLAN::updateLabels() {
    PlayerLobby::updateLabels();
    // Repeats the settings with every label update, so a joiner who arrives late still gets them
    // without asking.
    if (s_bLocalHost && customizeLayer) customizeLayer->sendCustomizationsLocal();
}

void PlayerLobbyLAN::addLobbyRow(const std::string& peerId) {
    PlayerLobby::addLobbyRow(peerId);
    // The selector is attached by peer id, after the base has dealt with the row itself.
    addRowSelector(peerId, [this](LobbyRow* row) { onLobbyRowSelected(row); });
}

void PlayerLobbyLAN::updateButtonVisibility() {
    const bool ready = ownRowReady();
    // The host can change the room only while his own row is not ready, the same rule
    // `onCustomize` applies to the press.
    const bool customizable = s_bLocalHost && !ready;
    setShown(customizeButton, customizable);
    if (customizeButton) customizeButton->setEnabled(customizable);
    setShown(readyButton, true);
    setShown(readyLabel, true);
    // Options are only ever switched on here; for a ready player they are left as they are.
    if (!ready) {
        setShown(optionsButton, true);
        setShown(optionsIcon, true);
    }
}

bool PlayerLobbyLAN::isTooOld(const eng::Array* record) {
    // The placeholder of a peer that has just connected (avatar index -1)
    // carries no version yet; judging it would boot every fresh joiner.
    if (!record || intAt(record, 2, -1) == -1) return false;
    // A missing field reads as 0, so a short record counts as too old: with avatar index 3 and
    // nothing after it, the OS reads 0, which is not -1, and the version reads 0, giving true.
    return intAt(record, kOSTypeAt) != kNoOS && intAt(record, kVersionAt) == 0;
}

void PlayerLobbyLAN::checkVersion(LobbyRow* row) {
    // Only the host judges, and never the row `getHostLobbyRow` returns.
    if (!s_bLocalHost || row == getHostLobbyRow()) return;
    const std::string peerId = row->getPeerId();
    eng::Array* record = peerRecord(peerId);
    if (!isTooOld(record)) return;
    // Told once, asked to leave on every pass until the relay has dropped him.
    if (turnedAway.insert(peerId).second) {
        // The name of his set-up: the row may still show the placeholder's.
        auto* name = dynamic_cast<eng::String*>(record->objectAtIndex(1));
        const std::string shown =
            name ? feedtext::bounded(name->getString(), LobbyRow::kNameCodePoints) : shownName(row);
        const std::string text = shown + " must update the app version to join.";
        post(notification::SendInstantMessage, eng::String::create(text));
        addIMRow(playerName + ": " + text, false, false);
    }
    network()->dissconnectPeer(peerId, false);
}

void PlayerLobbyLAN::updateCountDown(float dt) {
    // The starting value before the rows are looked at: the host may be ready on his own, while a
    // joiner needs at least one other row.
    allReady = rows.size() > 1 || s_bLocalHost;
    // The version check may drop a row's peer; the rows stay until the next row pass.
    std::vector<LobbyRow*> present;
    for (const auto& [key, row] : rows) present.push_back(row.get());
    for (LobbyRow* row : present) {
        // One row that is not ready is enough to clear the flag, but the loop goes on, since every
        // row still needs its version check.
        if (row->state != LobbyRowState::Ready) allReady = false;
        checkVersion(row);
    }
    if (statusLabel) statusLabel->setString("WAITING FOR PLAYERS TO JOIN...");
    if (allReady) {
        // Clamped at 0, which is what lets the exact comparison with 0 below work. The text drops
        // the fraction: 10 less a step of 0.25 is 9.75 and shows as 9.
        countdown = std::max(0.0f, countdown - dt);
        if (statusLabel)
            statusLabel->setString("GAME STARTS IN: " + std::to_string(static_cast<int>(countdown)));
        // The last seconds take away READY and the options, and close an open options overlay so
        // that it is not left over the starting match.
        if (countdown < kLateCountdown) {
            if (statusLabel) statusLabel->setColor(kRed);
            for (eng::Node* node :
                 {static_cast<eng::Node*>(readyButton), static_cast<eng::Node*>(readyLabel),
                  static_cast<eng::Node*>(optionsButton), static_cast<eng::Node*>(optionsIcon)})
                setShown(node, false);
            if (optionsLayer && optionsLayer->isVisible()) onAfterOption(nullptr);
        }
        if (countdown == 0) startGame();
    } else {
        // Anyone who stops being ready, or a new row that is not ready yet, sends the count back
        // to the full 10 seconds.
        countdown = kCountdownSeconds;
    }
    if (room.players)
        room.players->setString("PLAYERS: " + std::to_string(rows.size()) + "/" +
                                std::to_string(roomMaxPlayers));
    stepPlayerOptions(dt);
}

void PlayerLobbyLAN::setMapName(const std::string& name, int rowIndex) {
    // The host's settings decide the map once they are known.
    if (s_bLocalHost || !roomDataPending) return;
    PlayerLobby::setMapName(name, rowIndex);
}

void PlayerLobbyLAN::updateReadyLabel() {
    setReadyLabel(s_bLocalHost ? "START" : "READY");
}

bool PlayerLobbyLAN::isAloneAndNotReady() {
    // The size test comes first, so `begin()` is only dereferenced when a row exists.
    return rows.size() == 1 && rows.begin()->second->state == LobbyRowState::NotReady;
}

void PlayerLobbyLAN::onReady(eng::Ref*) {
    // A press counts only while both the button and its caption show, which shuts it out once the
    // late countdown has hidden them.
    if (!readyButton || !readyButton->isVisible() || !readyLabel || !readyLabel->isVisible()) return;
    if (optionsLayer && optionsLayer->isVisible()) return;
    screenkit::playSound(screenkit::kButtonSound);
    // A lone host is asked first, and `afterReady` then runs from `alertResponse` on CONTINUE.
    // With others present, or when his row is already ready, the press goes straight through.
    if (s_bLocalHost && isAloneAndNotReady()) {
        startConfirmPending = true;
        openAlert("Confirm Start", "No other players have joined the match.", {"WAIT", "CONTINUE"},
                  [this](int button) { messageBoxHandlerLocal(button); });
        return;
    }
    afterReady();
}

void PlayerLobbyLAN::messageBoxHandlerLocal(int button) {
    alertResponse(button);
}

// --- Room settings ------------------------------------------------------------

void PlayerLobbyLAN::applyRoomSettings(int map, int time, int type) {
    hostMapName = mapName(map);
    hostMapIndex = map;
    multiplayerGameTime = time;
    multiplayerGameType = type;
    CTF_MODE = type == kMultiplayerCaptureTheFlag;
    if (room.gameTime) room.gameTime->setString("GAME TIME: " + formatClockTime(time));
    if (room.gameType) room.gameType->setString(type != kMultiplayerDeathmatch ? "CTF" : "DM");
    char frame[32];
    // Map 3 gives "minimap3.PNG". If the cache lacks that frame the sprite keeps its earlier
    // picture.
    std::snprintf(frame, sizeof frame, "minimap%d.PNG", map);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    if (room.minimap) {
        if (frames->hasSpriteFrame(frame)) room.minimap->setDisplayFrame(frames->spriteFrameByName(frame));
        room.minimap->setVisible(true);
    }
    if (room.mapName) room.mapName->setString(toUpperString(hostMapName));
}

// The host's path from the overlay to the room, run at init and each time the overlay closes. It
// reads the overlay's settings, so those must be set first.
void PlayerLobbyLAN::updateCustomData() {
    const GameCustomizeLayer::RoomSettings& settings = customizeLayer->settings;
    roomMaxPlayers = settings.players;
    applyRoomSettings(settings.map, settings.time, settings.type);
    // The relay then takes at most that many connections, the host's own included.
    if (auto* bridge = dynamic_cast<PeerNetworkBridgeLAN*>(network()->getLocalNetworkBridge()))
        bridge->setMaxPlayers(roomMaxPlayers);
}

void PlayerLobbyLAN::onSetCustomGameData(eng::Ref* payload) {
    // The host owns the room: announcements from others never change it.
    if (s_bLocalHost) return;
    auto* values = dynamic_cast<eng::Array*>(payload);
    // Position 5 is the last one read, hence at least six values; position 4 is not used here.
    if (!values || values->count() < 6) return;
    // The -1 fallback marks a value that is absent or not a number: a missing time becomes -1 and
    // fails `time > 0`. The private flag instead falls back to 0, meaning not private.
    const int map = intAt(values, 0, -1);
    const int players = intAt(values, 1, -1);
    const int time = intAt(values, 2, -1);
    const bool isPrivate = intAt(values, 3) > 0;
    const int type = intAt(values, 5, -1);
    const bool inRange = !mapName(map).empty() && players >= GameCustomizeLayer::kMinPlayers &&
                         players <= GameCustomizeLayer::kLocalMaxPlayers && time > 0 &&
                         time <= GameCustomizeLayer::kMaxTime &&
                         (type == kMultiplayerDeathmatch || type == kMultiplayerCaptureTheFlag);
    // Checked before anything is stored, so a rejected announcement leaves the previous settings
    // whole and `roomDataPending` unchanged.
    if (!inRange) {
        eng::logMessage(eng::LogLevel::Info, "lobby",
                        "Room settings out of range dropped (map %d, players %d, time %d, type %d)", map,
                        players, time, type);
        return;
    }
    roomDataPending = false;
    applyRoomSettings(map, time, type);
    roomMaxPlayers = players;
    // The announcement lists map, players, time, while the settings struct takes players, time,
    // map; the values are reordered here.
    customizeLayer->settings = {players, time, map, isPrivate, type};
    customizeLayer->updateMenu();
}

void PlayerLobbyLAN::onCustomize(eng::Ref*) {
    if (ownRowReady() || !s_bLocalHost) return;
    screenkit::playSound(screenkit::kRefusalSound);
    // Controls and overlay trade places, so only one of them takes touches at a time;
    // `onAfterCustomize` swaps them back.
    park(controls);
    show(customizeLayer, eng::Point(0, 0));
}

void PlayerLobbyLAN::onAfterCustomize(eng::Ref*) {
    show(controls, eng::Point(0, 0));
    park(customizeLayer);
    if (s_bLocalHost) updateCustomData();
}

// --- Player options -------------------------------------------------------------

void PlayerLobbyLAN::onLobbyRowSelected(LobbyRow* row) {
    // The row from `getHostLobbyRow` never gets the cog, so it can be neither booted nor
    // befriended through it.
    if (!row || row == getHostLobbyRow()) return;
    showPlayerOptionsOn(row);
}

void PlayerLobbyLAN::onPlayerDetail(eng::Ref*) {
    if (!playerOptionsTarget) return;
    screenkit::playSound(screenkit::kRefusalSound);
    hidePlayerOptions();
    const std::string name = shownName(playerOptionsTarget.get());
    // The button index is the answer, so each list needs its own handler: FRIEND is 2 for the
    // host, where BOOT takes 1, and 1 for a joiner.
    if (s_bLocalHost)
        openAlert("Player Options", name, {"EXIT", "BOOT", "FRIEND"},
                  [this](int button) { messageBoxHandlerKick(button); });
    else
        openAlert("Player Options", name, {"EXIT", "FRIEND"},
                  [this](int button) { messageBoxHandlerDetail(button); });
}

void PlayerLobbyLAN::messageBoxHandlerKick(int button) {
    if (button == 2) {
        // Translates the host's FRIEND, index 2, to the joiner's index 1 so that both share one
        // request path.
        messageBoxHandlerDetail(1);
        return;
    }
    if (button != 1) return;
    LobbyRow* target = playerOptionsTarget.get();
    // The player may have left while the alert was open. The row is looked for by identity among
    // the current rows, so a target no longer listed gets "Boot Failed".
    const bool present = target && std::any_of(rows.begin(), rows.end(), [target](const auto& entry) {
                             return entry.second.get() == target;
                         });
    if (!present) {
        openAlert("Boot Failed", "The selected player no longer exists.", {"OK"}, nullptr);
        return;
    }
    // When the network manager reports failure nothing is announced, so the chat does not claim a
    // boot that did not happen.
    if (!network()->dissconnectPeer(target->getPeerId(), true)) return;
    const std::string text = shownName(target) + " was booted from the game.";
    post(notification::SendInstantMessage, eng::String::create(text));
    addIMRow(playerName + ": " + text, false, false);
}

void PlayerLobbyLAN::messageBoxHandlerDetail(int button) {
    if (button == 1) requestFriendOfTarget();
}

// Reacts to BeforePeerDisconnected, so the cog's target is dropped when its player goes.
void PlayerLobbyLAN::onBeforeRemoveLobbyPlayer(eng::Ref* payload) {
    forgetPlayerOptionsTarget(payload);
}

// --- Connection closed ----------------------------------------------------------

void PlayerLobbyLAN::onDisconnected(eng::Ref*) {
    // A lobby already on its way out expects the connection to close, so no alert is opened.
    if (leaving) return;
    openAlert("Connection Lost", "The LAN Server connection was lost.", {"OK"},
              [this](int button) { messageBoxHandlerHosted(button); });
}

// The alert has only OK, so the index is ignored and any answer leaves the lobby.
void PlayerLobbyLAN::messageBoxHandlerHosted(int) {
    onConfirmedExitGame();
}
