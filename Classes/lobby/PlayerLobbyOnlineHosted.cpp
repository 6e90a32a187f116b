/*
 * Drives a lobby whose map, countdown and start come from a game server. The first
 * updateCountDown() requests the server list; the reply lands in onQuickServerRequestComplete(),
 * which connects or offers a retry. From then on the server speaks through notifications, whose
 * handlers set fields such as allReady and populationCount, and updateCountDown() turns these into
 * labels, polls and reconnects. connectFailAlertOpen and exitConfirmPending hold back reconnecting
 * while an alert waits for its answer. The controls and the vote layer take turns on the screen:
 * one is parked when the other is shown.
 */
#include "lobby/PlayerLobbyOnlineHosted.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "PlatformClasses/AccountInterface.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "lobby/LobbyOptionsLayer.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/MapVoteLayer.h"
#include "network/NetworkManager.h"
#include "network/RakNetDelegate.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"

using namespace lobbyui;

namespace {

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

int integerAt(const eng::Array* values, size_t i) {
    // A missing or non-integer element becomes -1, which is no valid map number, so
    // onSetServerMap() can refuse it with its range check.
    auto* number =
        values && i < values->count() ? dynamic_cast<eng::Integer*>(values->objectAtIndex(i)) : nullptr;
    return number ? number->getValue() : -1;
}

void setShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

PlayerLobbyOnlineHosted* PlayerLobbyOnlineHosted::create() {
    return eng::createObject<PlayerLobbyOnlineHosted>();
}

PlayerLobbyOnlineHosted::~PlayerLobbyOnlineHosted() {
    leaveRequestDelegates();
}

void PlayerLobbyOnlineHosted::leaveRequestDelegates() {
    if (!requestDelegate) return;
    // The flag makes this harmless to call twice: exited() normally unregisters first, and the
    // destructor covers a lobby that is destroyed without having exited.
    requestDelegate = false;
    network()->removeRequestDelegate(this);
}

bool PlayerLobbyOnlineHosted::init() {
    if (!PlayerLobby::init()) return false;
    mapVoteLayer = MapVoteLayer::create();
    if (!mapVoteLayer) return false;
    park(mapVoteLayer);
    addChild(mapVoteLayer, 4);
    statusCycleTime = 0;
    // Starting at 15 of the 30 seconds brings the first poll after about 15 seconds instead of a
    // full interval.
    serverPollTime = 15;
    populationCount = network()->getQuickplayPopulation();
    connectFailAlertOpen = false;
    reconnectFromFirst = false;
    listRequestPending = true;
    listReady = false;
    listRetries = 0;
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    if (const std::string map = mapAtTime(static_cast<int64_t>(std::time(nullptr))); !map.empty())
        hostMapName = map;
    // Wraps a member function as an observer callback. The callback holds a plain pointer to this
    // lobby, so it must not be called after the lobby is gone.
    auto on = [this](const char* name, void (PlayerLobbyOnlineHosted::*handler)(eng::Ref*)) {
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, name, [this, handler](eng::Ref* payload) { (this->*handler)(payload); });
    };
    on(notification::CancelCountDown, &PlayerLobbyOnlineHosted::onCancelCountDown);
    on(notification::StartCountDown, &PlayerLobbyOnlineHosted::onStartCountDown);
    on(notification::StartHostedGame, &PlayerLobbyOnlineHosted::onStartGame);
    on(notification::AllServerConnectionsFailed, &PlayerLobbyOnlineHosted::onConnectionFalied);
    on(notification::ServerPlayerCount, &PlayerLobbyOnlineHosted::onServerPlayerCountUpdate);
    on(notification::ConnectionLost, &PlayerLobbyOnlineHosted::onConnectionLost);
    on(notification::HostedGameClosed, &PlayerLobbyOnlineHosted::onLobbyClosed);
    on(notification::SetServerMap, &PlayerLobbyOnlineHosted::onSetServerMap);
    on(notification::MapVoteDone, &PlayerLobbyOnlineHosted::onAfterMapVote);
    on(notification::ServerStatusUpdate, &PlayerLobbyOnlineHosted::onServerStatus);
    on(notification::BeforePeerDisconnected, &PlayerLobbyOnlineHosted::onBeforeRemoveLobbyPlayer);
    // The network manager gets a plain pointer to this lobby as well. requestDelegate records
    // that, and leaveRequestDelegates() has to take the pointer back before destruction.
    network()->addRequestDelegate(this);
    requestDelegate = true;
    return true;
}

void PlayerLobbyOnlineHosted::initMenu() {
    initConfigMenu();
    const float w = screenSize.width, h = screenSize.height;
    centre = eng::Point(w / 2, h / 2);
    // Positions count from the right edge and the middle height. On a 480 by 320 screen the vote
    // button sits at (390, 95), the map name starts at (355, 93), the votes at (355, 83), and the
    // minimap is centred at (329, 94.5).
    const float x0 = w - 90, y0 = h / 2;
    buildServerPanel(x0, y0);
    voteButton = screenkit::buttonMenu("b03_mid.png", {x0, y0 - 65}, [this](eng::Ref* s) { onVote(s); });
    if (voteButton) controls->addChild(voteButton, 1);
    const eng::Point vote(x0, y0 - 65);
    mapNameLabel = atlasLabel("", 0.4f);
    mapVotesLabel = atlasLabel("", 0.4f);
    for (auto [label, drop] : {std::pair{mapNameLabel, 2.0f}, std::pair{mapVotesLabel, 12.0f}}) {
        if (!label) continue;
        label->setAnchorPoint(eng::Point(0, 0));
        label->setPosition(eng::Point(vote.x - 35, vote.y - drop));
        // Name, votes and minimap stay hidden until onSetServerMap() has a valid map to show.
        label->setVisible(false);
        controls->addChild(label, 2);
    }
    mapMinimap = screenkit::frameSprite("minimap0.PNG");
    mapMinimap->setScale(0.7f);
    mapMinimap->setPosition(eng::Point(w - 151, y0 - 65.5f));
    mapMinimap->setVisible(false);
    controls->addChild(mapMinimap, 2);

    RakNetDelegate* transport = network()->getRakNetInstance();
    serverLabel = addBottomLine(
        "CONNECTED: " + (transport ? transport->getCurrentServerName() : std::string("DEFAULT")), 10, 22);
    if (serverLabel) serverLabel->setVisible(false);
    statusLabel =
        addBottomLine("PLAYERS ONLINE: " + std::to_string(network()->getQuickplayPopulation()), 12, 9);
    loadingLabel = ttfLabel("Loading Server List...", "Arial-BoldMT", 24);
    if (loadingLabel) {
        loadingLabel->setPosition(centre);
        addChild(loadingLabel, 2);
    }
    buildPlayerOptions([this](eng::Ref* s) { onPlayerDetail(s); });
}

void PlayerLobbyOnlineHosted::exited() {
    PlayerLobby::exited();
    leaveRequestDelegates();
}

void PlayerLobbyOnlineHosted::addLobbyRow(const std::string& peerId) {
    // The base call goes first, so that the row is there when its selector is added.
    PlayerLobby::addLobbyRow(peerId);
    addRowSelector(peerId, [this](LobbyRow* row) { onLobbyRowSelected(row); });
}

void PlayerLobbyOnlineHosted::updateButtonVisibility() {
    // With fewer than two rows there is nobody to play against, so ready and options go away and
    // the exit is brought back.
    if (rows.size() < 2) {
        for (eng::Node* node : {static_cast<eng::Node*>(readyButton), static_cast<eng::Node*>(readyLabel),
                                static_cast<eng::Node*>(optionsButton), static_cast<eng::Node*>(optionsIcon)})
            setShown(node, false);
        setShown(exitButton, true);
        setShown(exitLabel, true);
    } else {
        setShown(readyButton, true);
        setShown(readyLabel, true);
        if (!ownRowReady()) {
            setShown(optionsButton, true);
            setShown(optionsIcon, true);
        }
    }
    // Voting follows the options button, so this line has to come after the branches above: alone
    // in the room, there is no vote button either.
    setShown(voteButton, optionsButton && optionsButton->isVisible());
    if (mapVoteLayer && mapVoteLayer->isVisible()) mapVoteLayer->updateMapVote();
}

void PlayerLobbyOnlineHosted::updateCountDown(float dt) {
    if (listRequestPending) {
        // Both flags change before the request goes out, so a reply that came back during the call
        // would not have its listReady = true overwritten.
        listReady = false;
        listRequestPending = false;
        network()->updateQPServerList();
    }
    setShown(loadingLabel, !listReady);
    setShown(serverLabel, listReady);
    serverPollTime += dt;
    // Polling waits for the list. When the time is up, a live connection is asked for the player
    // count and a dead one is reopened, unless an alert is still waiting for the player's
    // decision.
    if (listReady && serverPollTime > kServerPollSeconds) {
        if (network()->isConnected()) {
            network()->requestNumPlayers();
        } else if (!connectFailAlertOpen && !exitConfirmPending) {
            network()->connectToServer(reconnectFromFirst);
            // The request to start from the first server holds for one attempt; later attempts
            // pass false until RETRY sets it again.
            reconnectFromFirst = false;
        }
        serverPollTime = 0;
    }
    unreadyWhenAlone();
    statusCycleTime += dt;
    if (statusLabel) {
        // In a 10-second cycle the label reads SEARCHING... up to second 5 and shows the
        // population after that. The pass that goes beyond 10 just restarts the cycle and leaves
        // the text alone.
        if (statusCycleTime > kStatusCycleSeconds)
            statusCycleTime = 0;
        else if (statusCycleTime > kStatusCycleSeconds / 2)
            statusLabel->setString("PLAYERS ONLINE: " + std::to_string(populationCount));
        else
            statusLabel->setString("SEARCHING...");
    }
    followServerCountdown(dt, {readyButton, readyLabel, optionsButton, optionsIcon, voteButton});
    // A vote layer still open when the countdown runs late is closed as if the player had finished
    // voting, which brings the controls back.
    if (allReady && countdown < kLateCountdown && mapVoteLayer && mapVoteLayer->isVisible())
        onAfterMapVote(nullptr);
    stepPlayerOptions(dt);
}

void PlayerLobbyOnlineHosted::updateReadyLabel() {
    setReadyLabel("READY");
}

void PlayerLobbyOnlineHosted::updateMenuVisibility() {
    hideMatchmakingButtons();
}

void PlayerLobbyOnlineHosted::onReady(eng::Ref*) {
    // The vote layer covers the controls, so a press on ready is ignored until the vote is over.
    if (mapVoteLayer && mapVoteLayer->isVisible()) return;
    if (!readyPressAllowed()) return;
    screenkit::playSound(screenkit::kButtonSound);
    afterReady();
}

void PlayerLobbyOnlineHosted::onExitGame(eng::Ref*) {
    confirmExit([this](int button) { messageBoxHandlerExit(button); });
}

void PlayerLobbyOnlineHosted::leave() {
    // Leaving goes through the base's own answer path: the exit question is marked as open and
    // then answered with button 1. Without the mark, the answer would not be tied to an exit.
    exitConfirmPending = true;
    alertResponse(1);
}

void PlayerLobbyOnlineHosted::onQuickServerRequestComplete(bool success, int status) {
    const std::vector<ServerListObject> servers = network()->getQuickServerList();
    // A successful reply with an empty list is treated like a failure, since there is no server to
    // connect to.
    if (success && !servers.empty()) {
        listReady = true;
        connectToServer();
        return;
    }
    openAlert("Server List Failed " + std::to_string(status),
              "Failed to load online server list.  Try again?", {"EXIT", "RETRY"},
              [this](int button) { messageBoxHandlerServerList(button); });
}

void PlayerLobbyOnlineHosted::messageBoxHandlerServerList(int button) {
    if (button != 1) {
        leave();
        return;
    }
    ++listRetries;
    // With kListRetries at 3, the first and second RETRY load the list again. The third gives up
    // on the list, marks it ready all the same and tries to connect.
    if (listRetries < kListRetries) {
        listRequestPending = true;
        serverPollTime = 0;
    } else {
        listReady = true;
        // From 20 the next poll is 10 seconds away, which gives the attempt on the next line time
        // before another one is made.
        serverPollTime = 20;
        connectToServer();
    }
}

void PlayerLobbyOnlineHosted::connectToServer() {
    if (!network()->isConnected()) network()->connectToServer(true);
}

void PlayerLobbyOnlineHosted::onConnectionFalied(eng::Ref*) {
    // Further failures are ignored while the alert is open. EXIT leaves the flag set, so no new
    // alert and no reconnect get in the way of leaving.
    if (connectFailAlertOpen) return;
    connectFailAlertOpen = true;
    openAlert("Server Connection Failed",
              "The Quick Play Server could not be reached. Would you like to retry?", {"EXIT", "RETRY"},
              [this](int button) { messageBoxHandlerHosted(button); });
}

void PlayerLobbyOnlineHosted::messageBoxHandlerHosted(int button) {
    if (button != 1) {
        leave();
        return;
    }
    connectFailAlertOpen = false;
    // RETRY starts over completely: a new list, a fresh count of retries and a connection attempt
    // from the first server.
    reconnectFromFirst = true;
    listRetries = 0;
    listRequestPending = true;
    serverPollTime = 20;
}

void PlayerLobbyOnlineHosted::onConnectionLost(eng::Ref*) {
    if (leaving) return;
    // Set before the alert opens so that updateCountDown() does not reconnect behind it. OK then
    // passes 0, which messageBoxHandlerServerList() takes as EXIT.
    exitConfirmPending = true;
    openAlert("Server Connection Lost", "The Quick Play Server connection was lost.", {"OK"},
              [this](int) { messageBoxHandlerServerList(0); });
}

void PlayerLobbyOnlineHosted::messageBoxHandlerExit(int button) {
    if (button == 1) {
        leave();
        return;
    }
    // Staying clears the flag, and updateCountDown() may reconnect again.
    exitConfirmPending = false;
}

void PlayerLobbyOnlineHosted::onServerPlayerCountUpdate(eng::Ref* payload) {
    if (auto* count = dynamic_cast<eng::Integer*>(payload)) populationCount = count->getValue();
}

void PlayerLobbyOnlineHosted::onLobbyClosed(eng::Ref*) {
    network()->removeAllPlayers();
}

void PlayerLobbyOnlineHosted::onServerStatus(eng::Ref* payload) {
    auto* text = dynamic_cast<eng::String*>(payload);
    if (text && serverLabel) serverLabel->setString(text->getString());
}

void PlayerLobbyOnlineHosted::onSetServerMap(eng::Ref* payload) {
    // The match about to start keeps the map it was started on.
    if (leaving) return;
    auto* values = dynamic_cast<eng::Array*>(payload);
    // The layout is the current map, then three pairs of candidate map and votes. For example 2,
    // 2, 3, 0, 1, 1, 0 means that map 2 is set, with 3 votes for map 2, 1 for map 0 and none for
    // map 1.
    if (!values || values->count() < 7) return;
    int v[7];
    for (size_t i = 0; i < 7; ++i) v[i] = integerAt(values, i);
    // A map number outside the table offers nothing.
    for (int i : {0, 1, 3, 5})
        if (v[i] < 0 || v[i] >= kMultiplayerMapCount) return;
    hostMapName = mapName(v[0]);
    hostMapIndex = v[0];
    mapVoteLayer->updateMaps(v[0], v[1], v[3], v[5]);
    // Unreadable vote counts arrive as -1 and are shown as 0, while an unreadable map number has
    // already ended the update above.
    mapVoteLayer->updateVotes(std::max(v[2], 0), std::max(v[4], 0), std::max(v[6], 0));
    if (hostMapName.empty()) return;
    char frame[24];
    // The name needs at most 23 characters with its terminator, even for the longest int, so 24
    // are enough.
    std::snprintf(frame, sizeof frame, "minimap%d.PNG", v[0]);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    // Without a matching frame the minimap keeps its previous picture, while the name and votes
    // still change.
    if (frames->hasSpriteFrame(frame)) mapMinimap->setDisplayFrame(frames->spriteFrameByName(frame));
    setShown(mapMinimap, true);
    setShown(mapNameLabel, true);
    setShown(mapVotesLabel, true);
    if (mapNameLabel) mapNameLabel->setString(toUpperString(hostMapName));
    if (mapVotesLabel) mapVotesLabel->setString("VOTES:" + std::to_string(mapVoteLayer->getMapVote(v[0])));
}

void PlayerLobbyOnlineHosted::onVote(eng::Ref*) {
    // A player who is ready has settled the choice; to vote again, the ready state must be taken
    // back first.
    if (ownRowReady()) return;
    screenkit::playSound(screenkit::kRefusalSound);
    park(controls);
    show(mapVoteLayer, eng::Point(0, 0));
    mapVoteLayer->updateMapVote();
}

void PlayerLobbyOnlineHosted::onAfterMapVote(eng::Ref*) {
    // Undoes onVote(). It runs on the MapVoteDone notification and from updateCountDown() when
    // time gets short.
    show(controls, eng::Point(0, 0));
    park(mapVoteLayer);
}

void PlayerLobbyOnlineHosted::onStartCountDown(eng::Ref*) {
    // The server's word replaces a local check of the rows; followServerCountdown() does the
    // counting on the next pass.
    allReady = true;
}

void PlayerLobbyOnlineHosted::onCancelCountDown(eng::Ref*) {
    allReady = false;
}

void PlayerLobbyOnlineHosted::onStartGame(eng::Ref*) {
    startGame();
}

void PlayerLobbyOnlineHosted::onLobbyRowSelected(LobbyRow* row) {
    // getHostLobbyRow() gives this device's own row, and nobody can befriend himself. Players who
    // are not signed in get no options at all.
    if (!row || row == getHostLobbyRow() || !AccountInterface::isPlayerAuthenticated()) return;
    showPlayerOptionsOn(row);
}

void PlayerLobbyOnlineHosted::onPlayerDetail(eng::Ref*) {
    screenkit::playSound(screenkit::kRefusalSound);
    hidePlayerOptions();
    // The target is still needed after its options are hidden: its name goes into the alert, and
    // FRIEND acts on it later.
    const std::string name =
        playerOptionsTarget ? playerOptionsTarget->getNameLabel()->getString() : std::string();
    openAlert("Player Options", name, {"EXIT", "FRIEND"},
              [this](int button) { messageBoxHandlerDetail(button); });
}

void PlayerLobbyOnlineHosted::messageBoxHandlerDetail(int button) {
    if (button == 1) requestFriendOfTarget();
}

void PlayerLobbyOnlineHosted::onBeforeRemoveLobbyPlayer(eng::Ref* payload) {
    // This runs before the peer is removed, while the payload can still be matched with the
    // selected player.
    forgetPlayerOptionsTarget(payload);
}
