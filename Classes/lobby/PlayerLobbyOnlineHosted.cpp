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
#include "engine/MenuItemSprite.h"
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
#include "shell/AMenu.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"

using namespace lobbyui;

namespace {

constexpr eng::Color3B kRed{255, 0, 0};

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

int integerAt(const eng::Array* values, size_t i) {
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
    serverPollTime = 15;
    playerOptionsTime = 0;
    populationCount = network()->getQuickplayPopulation();
    connectFailAlertOpen = false;
    reconnectFromFirst = false;
    listRequestPending = true;
    listReady = false;
    listRetries = 0;
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    if (multiplayerMaps && multiplayerMaps->count() > 0) {
        eng::Array* keys = multiplayerMaps->allKeys();
        const size_t pick = static_cast<size_t>(std::time(nullptr)) % keys->count();
        if (auto* key = dynamic_cast<eng::String*>(keys->objectAtIndex(pick))) hostMapName = key->getString();
    }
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
    network()->addRequestDelegate(this);
    requestDelegate = true;
    return true;
}

void PlayerLobbyOnlineHosted::initMenu() {
    initConfigMenu();
    const float w = screenSize.width, h = screenSize.height;
    centre = eng::Point(w / 2, h / 2);
    if (eng::Sprite* background = eng::Sprite::create("title_ret2_new.png")) {
        background->setPosition(centre);
        const eng::Size size = background->getContentSize();
        if (size.width > 0 && size.height > 0) {
            background->setScaleX(w / size.width);
            background->setScaleY(h / size.height);
        }
        background->setOpacity(35);
        addChild(background, -1);
    }
    const float x0 = w - 90, y0 = h / 2;
    searchButton = addButton("b03_mid.png", {x0, y0 + 25}, &PlayerLobby::onSearch);
    readyButton = addButton("b03_mid.png", {x0, y0 - 20}, &PlayerLobby::onReady);
    inviteButton = addButton("b03_mid.png", {x0, y0 - 20}, &PlayerLobby::onInvite);
    voteButton = screenkit::buttonMenu("b03_mid.png", {x0, y0 - 65}, [this](eng::Ref* s) { onVote(s); });
    if (voteButton) controls->addChild(voteButton, 1);
    exitButton = addButton("b03_sq.png", {x0 - 60, y0 - 110}, &PlayerLobby::onExitGame);
    optionsButton = addButton("b03_sq.png", {x0, y0 - 110}, &PlayerLobby::onOptions);
    chatButton = addButton("b03_sq.png", {x0 + 60, y0 - 110}, &PlayerLobby::onChat);
    readyLabel = addCaption("READY", {x0, y0 - 20});
    searchLabel = addCaption("SEARCH", {x0, y0 + 25});
    inviteLabel = addCaption("INVITE", {x0, y0 - 20});
    if (readyLabel) readyLabelHome = readyLabel->getPosition();
    if (searchLabel) searchLabelHome = searchLabel->getPosition();
    exitLabel = addIcon("exit.png", {x0 - 60, y0 - 110});
    optionsIcon = addIcon("cog.png", {x0, y0 - 110});
    chatIcon = addIcon("msg.png", {x0 + 60, y0 - 110});
    for (eng::Node* hidden : {static_cast<eng::Node*>(searchButton), static_cast<eng::Node*>(searchLabel),
                              static_cast<eng::Node*>(inviteButton), static_cast<eng::Node*>(inviteLabel)})
        setShown(hidden, false);

    chatFilterNotice = atlasLabel("### CHAT FILTER ON ###", 0.3f);
    if (chatFilterNotice) {
        chatFilterNotice->setColor(kRed);
        chatFilterNotice->setPosition(eng::Point(centre.x + 45, centre.y + 65));
        chatFilterNotice->setVisible(false);
        addChild(chatFilterNotice, 2);
    }
    const eng::Point vote(x0, y0 - 65);
    mapNameLabel = atlasLabel("", 0.4f);
    mapVotesLabel = atlasLabel("", 0.4f);
    for (auto [label, drop] : {std::pair{mapNameLabel, 2.0f}, std::pair{mapVotesLabel, 12.0f}}) {
        if (!label) continue;
        label->setAnchorPoint(eng::Point(0, 0));
        label->setPosition(eng::Point(vote.x - 35, vote.y - drop));
        label->setVisible(false);
        controls->addChild(label, 2);
    }
    mapMinimap = screenkit::frameSprite("minimap0.PNG");
    mapMinimap->setScale(0.7f);
    mapMinimap->setPosition(eng::Point(w - 151, y0 - 65.5f));
    mapMinimap->setVisible(false);
    controls->addChild(mapMinimap, 2);

    RakNetDelegate* transport = network()->getRakNetInstance();
    serverLabel =
        ttfLabel("CONNECTED: " + (transport ? transport->getCurrentServerName() : std::string("DEFAULT")),
                 "Arial-BoldMT", 10);
    if (serverLabel) {
        serverLabel->setAnchorPoint(eng::Point(1, 0.5f));
        serverLabel->setPosition(eng::Point(w - 12, 22));
        serverLabel->setVisible(false);
        addChild(serverLabel, 2);
    }
    statusLabel = ttfLabel("PLAYERS ONLINE: " + std::to_string(network()->getQuickplayPopulation()),
                           "Arial-BoldMT", 12);
    if (statusLabel) {
        statusLabel->setAnchorPoint(eng::Point(1, 0.5f));
        statusLabel->setPosition(eng::Point(w - 12, 9));
        addChild(statusLabel, 2);
    }
    loadingLabel = ttfLabel("Loading Server List...", "Arial-BoldMT", 24);
    if (loadingLabel) {
        loadingLabel->setPosition(centre);
        addChild(loadingLabel, 2);
    }
    playerOptionsMenu = AMenu::create();
    eng::Sprite* cogButton = screenkit::frameSprite("b03_sq.png");
    playerOptionsButton = eng::MenuItemSprite::create(cogButton, screenkit::frameSprite("b03_sq.png"),
                                                      [this](eng::Ref* s) { onPlayerDetail(s); });
    if (playerOptionsMenu && playerOptionsButton) {
        playerOptionsButton->setScaleX(0.75f);
        eng::Sprite* cog = screenkit::frameSprite("cog.png");
        cog->setScaleX(1.25f);
        cog->setPosition(eng::Point(26, 19));
        playerOptionsButton->addChild(cog, 1);
        playerOptionsMenu->addChild(playerOptionsButton);
        playerOptionsMenu->setPosition(eng::Point(-110, -3));
        playerOptionsMenu->setVisible(false);
        playerOptionsMenu->setEnabled(false);
    }
}

void PlayerLobbyOnlineHosted::exited() {
    PlayerLobby::exited();
    leaveRequestDelegates();
}

void PlayerLobbyOnlineHosted::addLobbyRow(const std::string& peerId) {
    PlayerLobby::addLobbyRow(peerId);
    const auto found = rows.find(peerId);
    if (found == rows.end()) return;
    LobbyRow* row = found->second.get();
    eng::Sprite* face = screenkit::frameSprite("b03_mid.png");
    face->setOpacity(0);
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(
        face, screenkit::frameSprite("b03_mid.png"), [this, row](eng::Ref*) { onLobbyRowSelected(row); });
    AMenu* menu = AMenu::create();
    if (!item || !menu) return;
    item->setScaleX(1.5f);
    item->setOpacity(0);
    menu->addChild(item);
    menu->setPosition(eng::Point(0, -5));
    menu->setAnchorPoint(eng::Point(0, 0.5f));
    row->addChild(menu, 0);
}

void PlayerLobbyOnlineHosted::updateButtonVisibility() {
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
    setShown(voteButton, optionsButton && optionsButton->isVisible());
    if (mapVoteLayer && mapVoteLayer->isVisible()) mapVoteLayer->updateMapVote();
}

void PlayerLobbyOnlineHosted::updateCountDown(float dt) {
    if (listRequestPending) {
        listReady = false;
        listRequestPending = false;
        network()->updateQPServerList();
    }
    setShown(loadingLabel, !listReady);
    setShown(serverLabel, listReady);
    serverPollTime += dt;
    if (listReady && serverPollTime > kServerPollSeconds) {
        if (network()->isConnected()) {
            network()->requestNumPlayers();
        } else if (!connectFailAlertOpen && !exitConfirmPending) {
            network()->connectToServer(reconnectFromFirst);
            reconnectFromFirst = false;
        }
        serverPollTime = 0;
    }
    if (rows.size() < 2) {
        LobbyRow* own = getHostLobbyRow();
        if (own && own->state == LobbyRowState::Ready) {
            own->state = LobbyRowState::NotReady;
            own->updateState();
        }
        setReadyLabel("READY");
        if (readyLabel) readyLabel->setPosition(readyLabelHome);
    }
    statusCycleTime += dt;
    if (statusLabel) {
        if (statusCycleTime > kStatusCycleSeconds)
            statusCycleTime = 0;
        else if (statusCycleTime > kStatusCycleSeconds / 2)
            statusLabel->setString("PLAYERS ONLINE: " + std::to_string(populationCount));
        else
            statusLabel->setString("SEARCHING...");
    }
    if (allReady) {
        countdown = std::max(0.0f, countdown - dt);
        if (statusLabel)
            statusLabel->setString("GAME STARTS IN: " + std::to_string(static_cast<int>(countdown)));
        if (countdown < kLateCountdown) {
            if (statusLabel) statusLabel->setColor(kRed);
            for (eng::Node* node :
                 {static_cast<eng::Node*>(readyButton), static_cast<eng::Node*>(readyLabel),
                  static_cast<eng::Node*>(optionsButton), static_cast<eng::Node*>(optionsIcon),
                  static_cast<eng::Node*>(voteButton)})
                setShown(node, false);
            if (optionsLayer && optionsLayer->isVisible()) onAfterOption(nullptr);
            if (mapVoteLayer && mapVoteLayer->isVisible()) onAfterMapVote(nullptr);
        }
    } else {
        countdown = kCountdownSeconds;
    }
    playerOptionsTime += dt;
    if (playerOptionsTime > kPlayerOptionsSeconds && playerOptionsMenu) {
        playerOptionsMenu->setVisible(false);
        playerOptionsMenu->setEnabled(false);
    }
}

void PlayerLobbyOnlineHosted::updateReadyLabel() {
    setReadyLabel("READY");
}

void PlayerLobbyOnlineHosted::updateMenuVisibility() {
    for (eng::Node* node : {static_cast<eng::Node*>(searchButton), static_cast<eng::Node*>(searchLabel),
                            static_cast<eng::Node*>(inviteButton), static_cast<eng::Node*>(inviteLabel)})
        setShown(node, false);
}

void PlayerLobbyOnlineHosted::onReady(eng::Ref*) {
    if (mapVoteLayer && mapVoteLayer->isVisible()) return;
    if (!readyButton || !readyButton->isVisible() || !readyLabel || !readyLabel->isVisible()) return;
    if (optionsLayer && optionsLayer->isVisible()) return;
    screenkit::playSound(screenkit::kButtonSound);
    afterReady();
}

void PlayerLobbyOnlineHosted::onExitGame(eng::Ref*) {
    if (leaving) return;
    screenkit::playSound(screenkit::kRefusalSound);
    exitConfirmPending = true;
    openAlert("Confirm Exit", "Are you sure you want to exit the lobby?", {"CANCEL", "EXIT"},
              [this](int button) { messageBoxHandlerExit(button); });
}

void PlayerLobbyOnlineHosted::leave() {
    exitConfirmPending = true;
    alertResponse(1);
}

void PlayerLobbyOnlineHosted::onQuickServerRequestComplete(bool success, int status) {
    const std::vector<ServerListObject> servers = network()->getQuickServerList();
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
    if (listRetries < kListRetries) {
        listRequestPending = true;
        serverPollTime = 0;
    } else {
        listReady = true;
        serverPollTime = 20;
        connectToServer();
    }
}

void PlayerLobbyOnlineHosted::connectToServer() {
    if (!network()->isConnected()) network()->connectToServer(true);
}

void PlayerLobbyOnlineHosted::onConnectionFalied(eng::Ref*) {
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
    reconnectFromFirst = true;
    listRetries = 0;
    listRequestPending = true;
    serverPollTime = 20;
}

void PlayerLobbyOnlineHosted::onConnectionLost(eng::Ref*) {
    if (leaving) return;
    exitConfirmPending = true;
    openAlert("Server Connection Lost", "The Quick Play Server connection was lost.", {"OK"},
              [this](int) { messageBoxHandlerServerList(0); });
}

void PlayerLobbyOnlineHosted::messageBoxHandlerExit(int button) {
    if (button == 1) {
        leave();
        return;
    }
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
    if (!values || values->count() < 7) return;
    int v[7];
    for (size_t i = 0; i < 7; ++i) v[i] = integerAt(values, i);
    // A map number outside the table offers nothing.
    for (int i : {0, 1, 3, 5})
        if (v[i] < 0 || v[i] >= kMultiplayerMapCount) return;
    hostMapName = mapName(v[0]);
    hostMapIndex = v[0];
    mapVoteLayer->updateMaps(v[0], v[1], v[3], v[5]);
    mapVoteLayer->updateVotes(std::max(v[2], 0), std::max(v[4], 0), std::max(v[6], 0));
    if (hostMapName.empty()) return;
    char frame[24];
    std::snprintf(frame, sizeof frame, "minimap%d.PNG", v[0]);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    if (frames->hasSpriteFrame(frame)) mapMinimap->setDisplayFrame(frames->spriteFrameByName(frame));
    setShown(mapMinimap, true);
    setShown(mapNameLabel, true);
    setShown(mapVotesLabel, true);
    if (mapNameLabel) mapNameLabel->setString(toUpperString(hostMapName));
    if (mapVotesLabel) mapVotesLabel->setString("VOTES:" + std::to_string(mapVoteLayer->getMapVote(v[0])));
}

void PlayerLobbyOnlineHosted::onVote(eng::Ref*) {
    if (ownRowReady()) return;
    screenkit::playSound(screenkit::kRefusalSound);
    park(controls);
    show(mapVoteLayer, eng::Point(0, 0));
    mapVoteLayer->updateMapVote();
}

void PlayerLobbyOnlineHosted::onAfterMapVote(eng::Ref*) {
    show(controls, eng::Point(0, 0));
    park(mapVoteLayer);
}

void PlayerLobbyOnlineHosted::onStartCountDown(eng::Ref*) {
    allReady = true;
}

void PlayerLobbyOnlineHosted::onCancelCountDown(eng::Ref*) {
    allReady = false;
}

void PlayerLobbyOnlineHosted::onStartGame(eng::Ref*) {
    startGame();
}

void PlayerLobbyOnlineHosted::onLobbyRowSelected(LobbyRow* row) {
    if (!row || row == getHostLobbyRow() || !AccountInterface::isPlayerAuthenticated() || !playerOptionsMenu)
        return;
    playerOptionsTarget = row;
    playerOptionsMenu->removeFromParent();
    row->addChild(playerOptionsMenu.get(), 3);
    playerOptionsTime = 0;
    playerOptionsMenu->setVisible(true);
    playerOptionsMenu->setEnabled(true);
}

void PlayerLobbyOnlineHosted::onPlayerDetail(eng::Ref*) {
    screenkit::playSound(screenkit::kRefusalSound);
    playerOptionsMenu->setVisible(false);
    playerOptionsMenu->setEnabled(false);
    const std::string name =
        playerOptionsTarget ? playerOptionsTarget->getNameLabel()->getString() : std::string();
    openAlert("Player Options", name, {"EXIT", "FRIEND"},
              [this](int button) { messageBoxHandlerDetail(button); });
}

void PlayerLobbyOnlineHosted::messageBoxHandlerDetail(int button) {
    if (button != 1) return;
    const char* failed = "Friend Request Failed";
    if (!playerOptionsTarget) {
        openAlert(failed, "The selected player cannot accept friend requests at this time.", {"OK"}, nullptr);
        return;
    }
    const std::string peerId = playerOptionsTarget->getPeerId();
    auto* record = dynamic_cast<eng::Array*>(network()->getPeerPlayers()->objectForKey(peerId));
    if (!record) {
        openAlert(failed, "The selected player must be logged in to accept friend requests.", {"OK"},
                  nullptr);
        return;
    }
    auto* playerId = record->count() >= 11 ? dynamic_cast<eng::String*>(record->objectAtIndex(10)) : nullptr;
    if (!playerId || playerId->getString().empty()) {
        auto* name = record->count() > 1 ? dynamic_cast<eng::String*>(record->objectAtIndex(1)) : nullptr;
        openAlert(
            failed,
            (name ? name->getString() : std::string()) + " must be logged in to accept friend requests.",
            {"OK"}, nullptr);
        return;
    }
    network()->requestFriendAdd(peerId, playerId->getString(), "");
}

void PlayerLobbyOnlineHosted::onBeforeRemoveLobbyPlayer(eng::Ref* payload) {
    auto* peerId = dynamic_cast<eng::String*>(payload);
    if (peerId && playerOptionsTarget && playerOptionsTarget->getPeerId() == peerId->getString())
        playerOptionsTarget.reset();
}
