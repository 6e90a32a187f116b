/*
 * Runs the multiplayer lobby screen: it mirrors the network's peer table as list rows, tracks who
 * is ready, counts down to the game and carries chat, matchmaking and friend requests.
 * Notifications change row states and peer records as messages arrive, while four timers rebuild
 * the rows, drive the buttons and countdown, and broadcast the player's own state. The row map is
 * the shared state: its own-player entry has a fixed key, and the other entries are keyed by peer
 * id. init builds everything and must come before entered, which starts the timers; exited stops
 * them. Starting and exiting both pass through the leaving flag, so only the first of them reaches
 * the delegate.
 */
#include "lobby/PlayerLobby.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/Dictionary.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/TableViewCell.h"
#include "lobby/LobbyDelegate.h"
#include "lobby/LobbyOptionsLayer.h"
#include "lobby/LobbyWidgets.h"
#include "modes/screens/FeedText.h"
#include "modes/screens/PostGameScreen.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/StoredSettings.h"
#include "soldier/AvatarRenderer.h"
#include "world/WorldGlobals.h"

using namespace lobbyui;

namespace {

constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kRed{255, 0, 0};
constexpr eng::Color3B kYellow{255, 255, 0};

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

// Gives null for an empty id, an absent peer or an entry that is not an array. The slots read here
// are 1 name, 2 avatar index, 3 map name, 4 team, 5 rank, 6 skill, 7 avatar properties, 8 OS type
// and 10 player id.
eng::Array* peerRecord(const std::string& peerId) {
    if (peerId.empty()) return nullptr;
    return dynamic_cast<eng::Array*>(network()->getPeerPlayers()->objectForKey(peerId));
}

// A null record, a slot past its end and a value of another type all read as empty text, so
// handlers can read a network payload without checking its shape first.
std::string textAt(const eng::Array* record, size_t i) {
    auto* text =
        record && i < record->count() ? dynamic_cast<eng::String*>(record->objectAtIndex(i)) : nullptr;
    return text ? text->getString() : std::string();
}

// Works like textAt, but the caller picks the fallback. Pass -1 where 0 is a real value, as
// updateLabels does for the avatar index.
int intAt(const eng::Array* record, size_t i, int fallback = 0) {
    auto* number =
        record && i < record->count() ? dynamic_cast<eng::Integer*>(record->objectAtIndex(i)) : nullptr;
    return number ? number->getValue() : fallback;
}

eng::Array* arrayAt(const eng::Array* record, size_t i) {
    return record && i < record->count() ? dynamic_cast<eng::Array*>(record->objectAtIndex(i)) : nullptr;
}

std::string textOf(eng::Ref* object) {
    auto* text = dynamic_cast<eng::String*>(object);
    return text ? text->getString() : std::string();
}

eng::Array* captions(std::initializer_list<const char*> buttons) {
    eng::Array* list = eng::Array::create();
    for (const char* text : buttons) list->addObject(eng::String::create(text));
    return list;
}

// A peer's name as shown in lines and alerts: whole code points, bounded.
std::string shownName(const std::string& name) {
    return feedtext::bounded(name, LobbyRow::kNameCodePoints);
}

// Accepts null, because several labels and buttons are optional and stay null when their creation
// fails.
void setShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

PlayerLobby* PlayerLobby::create() {
    return eng::createObject<PlayerLobby>();
}

// The notification centre, edit box and table view refer back to this object, so each link is cut
// here; a later callback would otherwise reach a destroyed lobby.
PlayerLobby::~PlayerLobby() {
    dismissAlerts();
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    if (chatBox) chatBox->setDelegate(nullptr);
    if (chatList) {
        chatList->setDataSource(nullptr);
        chatList->setTableDelegate(nullptr);
    }
}

// Unknown has no letter of its own and goes out as 'N', so peers read it as not ready.
char PlayerLobby::letterFor(LobbyRowState state) {
    switch (state) {
        case LobbyRowState::Searching:
            return 'S';
        case LobbyRowState::Ready:
            return 'R';
        default:
            return 'N';
    }
}

// Reverses letterFor, except that any other text, the empty string included, becomes Unknown. Such
// a row blocks the countdown and hides the search button.
LobbyRowState PlayerLobby::stateFor(const std::string& letter) {
    if (letter == "R") return LobbyRowState::Ready;
    if (letter == "S") return LobbyRowState::Searching;
    if (letter == "N") return LobbyRowState::NotReady;
    return LobbyRowState::Unknown;
}

// Sorts peer ids in descending order, so "b" comes before "a". The comparison must stay strict for
// std::sort. Devices that know the same ids get the same order, which lets updateLabels pick one
// search leader without any extra messages.
bool PlayerLobby::compLobbyRows(const LobbyRow* a, const LobbyRow* b) {
    return a->getPeerId() > b->getPeerId();
}

// Order matters here: controls and onlinePlayers must be set before initMenu uses them, and the
// buttons exist only after it. A false return means that a required node could not be made.
bool PlayerLobby::init() {
    if (!eng::Node::init()) return false;
    const float w = screenSize.width, h = screenSize.height;
    unknownRowPresent = 0;
    exitConfirmPending = false;
    delegate = nullptr;
    controls = eng::Node::create();
    listTop = 240;
    playerList = eng::ScrollView::create(eng::Size(250, h - 80));
    if (!controls || !playerList) return false;
    playerList->setDirection(eng::ScrollViewDirection::Vertical);
    playerList->setPosition(eng::Point(0, 0));
    playerList->setContentSize(eng::Size(250, 480));
    // With listTop at 240 the offset is 20 - 240 = -220, which offsets most of the listTop that
    // updateLabels adds to every row's height.
    playerList->setContentOffset(eng::Point(0, static_cast<float>(20 - listTop)));
    addChild(playerList, 1);

    chatLines = eng::Array::create();
    chatList = eng::TableView::create(this, eng::Size(w - 10, 80));
    if (!chatList) return false;
    chatList->setTableDelegate(this);
    chatList->setDirection(eng::ScrollViewDirection::Vertical);
    chatList->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    chatList->setPosition(eng::Point(5, h - 80));
    addChild(chatList, 1);
    chatList->reloadData();
    chatBox = eng::EditBox::create(eng::Size(w, 25), eng::Scale9Sprite::create("streak_new.png"));
    if (!chatBox) return false;
    chatBox->setAnchorPoint(eng::Point(0, 1));
    chatBox->setPosition(eng::Point(5, h - 80));
    chatBox->setFontColor({0, 0, 0});
    chatBox->setMaxLength(kChatLength);
    chatBox->setFont("Avenir", 14);
    chatBox->setInputMode(eng::EditBoxInputMode::SingleLine);
    chatBox->setInputFlag(eng::EditBoxInputFlag::InitialCapsSentence);
    chatBox->setReturnType(eng::KeyboardReturnType::Done);
    chatBox->setDelegate(this);
    chatBox->setVisible(false);
    addChild(chatBox, 5);

    leaving = false;
    countdown = kCountdownSeconds;
    allReady = false;
    onlinePlayers = network()->getOnlinePlayers();
    initMenu();
    playerName = StoredSettings::getString(settings::kPlayerName);
    if (playerName.empty()) playerName = "NOOBIE";
    playerGid = StoredSettings::getString(settings::kPlayerGID);
    leadsSearch = true;
    searchAnimTime = 0;
    timeInLobby = 0;
    signInAlertPending = false;
    // The player starts alone, so there is nobody to be ready for; updateButtonVisibility brings
    // these back once a second row exists.
    setShown(readyButton, false);
    setShown(readyLabel, false);
    addChild(controls, 3);

    // A new connection and an explicit request get the same answer, namely this player's set-up
    // data.
    observe(notification::PeerConnected, &PlayerLobby::onPeerRequestedSetupData);
    observe(notification::PeerRequestedSetupData, &PlayerLobby::onPeerRequestedSetupData);
    observe(notification::ReceivedLobbyStatus, &PlayerLobby::onLobbyStatus);
    observe(notification::ReceivedInstantMessage, &PlayerLobby::onReceiveIM);
    observe(notification::AfterPeerDisconnected, &PlayerLobby::onPlayerDisconnected);
    observe(notification::LobbyOptionDone, &PlayerLobby::onAfterOption);
    observe(notification::ShowGameStats, &PlayerLobby::onShowGameStats);
    observe(notification::PostGameClose, &PlayerLobby::onPostGameClose);
    observe(notification::PeerFriendRequest, &PlayerLobby::onPeerFriendRequest);
    observe(notification::PeerFriendRequestResponse, &PlayerLobby::onPeerFriendRequestResponse);
    observe(notification::FriendListChanged, &PlayerLobby::onPeerFriendChange);
    // The own row goes in under a fixed key because the network id may not be known yet;
    // getHostLobbyRow fills in the id later.
    addLobbyRow(kOwnRowKey);

    ApplicationInterface::createAdBanner();
    resultsPanel = PostGameScreen::create();
    if (resultsPanel) {
        park(resultsPanel);
        // The panel takes the mode first and the global is cleared after it. Swapping the two
        // would lose the mode, and leaving it set would keep team balancing in updateLabels
        // switched on.
        if (CTF_MODE) {
            resultsPanel->setCTFMode();
            CTF_MODE = false;
        }
        addChild(resultsPanel, 10);
        // An unsettled award brings the results up at once in place of the buttons. This relies on
        // centre, which initMenu has set by now.
        if (!ScoreKeeper::sharedScoreKeeper()->isAwardSettled()) onShowGameStats(nullptr);
        resultsPanel->showResult(postGameStatus);
    }
    if (LeaderBoardBridge* board = LeaderBoardBridge::sharedLeaderBoardBridge()) board->calcPlayerSkill();
    return true;
}

// Wraps a member function in a closure registered under this object, so a single
// removeAllObservers(this) drops every handler added here.
void PlayerLobby::observe(const char* name, void (PlayerLobby::*handler)(eng::Ref*)) {
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, name, [this, handler](eng::Ref* payload) { (this->*handler)(payload); });
}

// Buttons hang under controls, not under the lobby itself, so parking that one node takes the
// whole menu away while the options or results are up.
eng::Menu* PlayerLobby::addButton(const char* frame, const eng::Point& at,
                                  void (PlayerLobby::*handler)(eng::Ref*)) {
    eng::Menu* menu =
        screenkit::buttonMenu(frame, at, [this, handler](eng::Ref* sender) { (this->*handler)(sender); });
    if (menu) controls->addChild(menu, 1);
    return menu;
}

eng::LabelAtlas* PlayerLobby::addCaption(const char* text, const eng::Point& at) {
    eng::LabelAtlas* label = atlasLabel(text, 0.55f);
    caption(label, at);
    if (label) controls->addChild(label, 2);
    return label;
}

eng::Sprite* PlayerLobby::addIcon(const char* frame, const eng::Point& at) {
    eng::Sprite* icon = screenkit::frameSprite(frame);
    icon->setPosition(at);
    controls->addChild(icon, 2);
    return icon;
}

LobbyOptionsLayer* PlayerLobby::createOptionsLayer() {
    return LobbyOptionsLayer::create();
}

// The layer is a child of the lobby and not of controls, since onOptions parks controls while
// showing it. If creation fails, optionsLayer stays null and the lobby carries on without it.
void PlayerLobby::initConfigMenu() {
    optionsLayer = createOptionsLayer();
    if (!optionsLayer) return;
    optionsLayer->initMenu();
    park(optionsLayer);
    addChild(optionsLayer, 4);
}

void PlayerLobby::initMenu() {
    initConfigMenu();
    const float w = screenSize.width, h = screenSize.height;
    centre = eng::Point(w / 2, h / 2);
    if (eng::Sprite* background = eng::Sprite::create("title_ret2_new.png")) {
        background->setPosition(centre);
        const eng::Size size = background->getContentSize();
        // Guards the divisions below against an image without size. Each axis is scaled
        // separately, so the picture fills the screen without keeping its proportions.
        if (size.width > 0 && size.height > 0) {
            background->setScaleX(w / size.width);
            background->setScaleY(h / size.height);
        }
        addChild(background, -1);
    }
    const float x = w - 90, y = h / 2;
    searchButton = addButton("b03_mid.png", {x, y + 25}, &PlayerLobby::onSearch);
    // Ready and invite share one spot. Ready needs a second row, while invite needs a peer count
    // of zero; the two update methods choose between them.
    readyButton = addButton("b03_mid.png", {x, y - 20}, &PlayerLobby::onReady);
    inviteButton = addButton("b03_mid.png", {x, y - 20}, &PlayerLobby::onInvite);
    optionsButton =
        screenkit::named(addButton("b03_mid.png", {x, y - 65}, &PlayerLobby::onOptions), "options");
    optionsIcon = addIcon("cog.png", {x, y - 65});
    exitButton = addButton("b03_sml.png", {w - 145, y - 110}, &PlayerLobby::onExitGame);
    chatButton = screenkit::named(addButton("b03_sml.png", {w - 50, y - 110}, &PlayerLobby::onChat), "chat");
    chatIcon = addIcon("msg.png", {w - 50, y - 110});
    readyLabel = addCaption("READY", {x, y - 20});
    searchLabel = addCaption("SEARCH", {x, y + 25});
    inviteLabel = addCaption("INVITE", {x, y - 20});
    exitLabel = addCaption("EXIT", {w - 145, y - 110});
    // Later code shifts these captions sideways for longer or shorter words. Each shift is
    // computed from the stored home position, so repeated steps do not add up.
    if (readyLabel) readyLabelHome = readyLabel->getPosition();
    if (searchLabel) searchLabelHome = searchLabel->getPosition();
    chatFilterNotice = atlasLabel("___ CHAT FILTER ON ___", 0.35f);
    if (chatFilterNotice) {
        chatFilterNotice->setColor(kRed);
        chatFilterNotice->setPosition(eng::Point(centre.x + 35, centre.y + 65));
        chatFilterNotice->setVisible(false);
        addChild(chatFilterNotice, 2);
    }
    statusLabel = ttfLabel("AVAILABLE PLAYERS: " + std::to_string(onlinePlayers), "Arial-BoldMT", 12);
    if (statusLabel) {
        statusLabel->setAnchorPoint(eng::Point(1, 0.5f));
        statusLabel->setPosition(eng::Point(w - 12, 10));
        addChild(statusLabel, 2);
    }
}

// --- Alerts -------------------------------------------------------------

AMessageBox* PlayerLobby::openAlert(const std::string& title, const std::string& message,
                                    std::initializer_list<const char*> buttons,
                                    std::function<void(int)> answer) {
    // The answer callback receives the index of the pressed button in the order given, counting
    // from 0, and may be empty for alerts that only inform.
    AMessageBox* box = AMessageBox::showAlert(
        [answer = std::move(answer)](int button, eng::Ref*, eng::Ref*) {
            if (answer) answer(button);
        },
        title, message, captions(buttons), nullptr, nullptr);
    // The list keeps a reference to each alert so that dismissAlerts can close it later. Dismissed
    // ones are pruned here, on the next opening, not at the moment they close.
    if (box) alerts.emplace_back(box);
    std::erase_if(alerts, [](const eng::RefPtr<AMessageBox>& open) { return open->isDismissed(); });
    return box;
}

// Filters out dismissed alerts because they can linger in the list until another one opens. The
// returned pointers are borrowed.
std::vector<AMessageBox*> PlayerLobby::getOpenAlerts() const {
    std::vector<AMessageBox*> open;
    for (const auto& box : alerts)
        if (!box->isDismissed()) open.push_back(box.get());
    return open;
}

void PlayerLobby::dismissAlerts() {
    // The list is moved to a local before the loop, so a dismissal that leads back into openAlert
    // cannot change the vector being walked.
    std::vector<eng::RefPtr<AMessageBox>> open = std::move(alerts);
    alerts.clear();
    for (auto& box : open)
        if (!box->isDismissed()) box->dismiss();
    friendRequestAlert = nullptr;
    friendRequestAlerts.clear();
}

// Serves both the sign-in and the exit alert; the pending flags tell which question was asked.
// Each flag is cleared before acting, so one answer counts once. Any button on the sign-in alert
// starts sign-in, while exit needs button 1, the second caption.
void PlayerLobby::alertResponse(int button) {
    if (signInAlertPending) {
        signInAlertPending = false;
        network()->authenticateLocalPlayer();
    }
    if (exitConfirmPending) {
        exitConfirmPending = false;
        if (button == 1) onConfirmedExitGame();
    }
}

// --- Timers ---------------------------------------------------------------

void PlayerLobby::entered() {
    // Entering twice must not schedule the steps twice, or the timers would be doubled. Only
    // exited lowers this flag.
    if (timersRunning) return;
    timersRunning = true;
    schedule(&PlayerLobby::updateNetworkStep);
    schedule(&PlayerLobby::viewUpdateStep, 0.2f);
    schedule(&PlayerLobby::labelUpdateStep, 1.0f);
    schedule(&PlayerLobby::pingUpdateStep, 3.0f);
}

// Undoes entered and also drops the observers. Those are registered in init, not in entered, so
// notifications do not resume if the timers are started again.
void PlayerLobby::exited() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    unschedule(&PlayerLobby::updateNetworkStep);
    unschedule(&PlayerLobby::viewUpdateStep);
    unschedule(&PlayerLobby::labelUpdateStep);
    unschedule(&PlayerLobby::pingUpdateStep);
    timersRunning = false;
    network()->setWasInvited(false);
    dismissAlerts();
}

void PlayerLobby::updateNetworkStep(float dt) {
    network()->updateNetworkObjects(dt);
}

void PlayerLobby::labelUpdateStep(float dt) {
    // Besides feeding the label pass, this clock delays CTF team balancing until more than five
    // seconds have been spent in the lobby.
    timeInLobby += dt;
    updateLabels();
    network()->refreshPlayersList();
}

void PlayerLobby::pingUpdateStep(float) {
    network()->sendPing();
}

// --- Rows -----------------------------------------------------------------

void PlayerLobby::addLobbyRow(const std::string& peerId) {
    // The map key stays as given even if the row's peer id changes later, which is what happens to
    // the own row. Callers check for an existing key first, since the assignment below replaces
    // the map entry.
    LobbyRow* row = LobbyRow::create();
    if (!row) return;
    row->setPeerId(peerId);
    playerList->addChild(row, 1);
    rows[peerId] = row;
}

// Erasing invalidates the iterator to that entry, so code looping over rows must collect the keys
// first and call this afterwards. An unknown key is ignored.
void PlayerLobby::removeRow(const std::string& key) {
    const auto found = rows.find(key);
    if (found == rows.end()) return;
    found->second->removeFromParent();
    rows.erase(found);
}

// Every call refreshes the row's peer id, because the local id may arrive after the row was made.
// The lookup itself goes by the fixed key, which never changes.
LobbyRow* PlayerLobby::getHostLobbyRow() {
    const auto found = rows.find(kOwnRowKey);
    if (found == rows.end()) return nullptr;
    found->second->setPeerId(network()->getLocalPeerID());
    return found->second.get();
}

bool PlayerLobby::ownRowReady() {
    LobbyRow* own = getHostLobbyRow();
    return own && own->state == LobbyRowState::Ready;
}

// Runs in four stages: add rows for new peers, split off the departed, sort and fill the rest,
// then balance teams and broadcast. Leadership is cleared first and must be won again in each
// pass.
void PlayerLobby::updateLabels() {
    leadsSearch = false;
    eng::Dictionary* peers = network()->getPeerPlayers();
    // The player is shown by the own row alone: an entry under his own id in
    // the peer table (an echo of his own set-up) is no peer of his.
    const std::string localId = network()->getLocalPeerID();
    for (size_t i = 0; i < peers->count(); ++i) {
        const std::string& peerId = peers->textKeyAt(i);
        if (!peerId.empty() && peerId != kOwnRowKey && peerId != localId && !rows.count(peerId))
            addLobbyRow(peerId);
    }
    // Must come before the sort, because it gives the own row its current network id and the order
    // depends on that id.
    LobbyRow* own = getHostLobbyRow();
    // Every departed row goes in this pass, and every other row is placed, so
    // the team count below is always of the whole lobby. A peer row made under
    // the local id before the device learnt it goes too.
    std::vector<std::string> departed;
    std::vector<LobbyRow*> collected;
    unknownRowPresent = 0;
    for (const auto& [key, row] : rows) {
        // Checked before the departure test, so a row on its way out still counts in this pass. A
        // row that times out further down is counted only in the next one.
        if (row->state == LobbyRowState::Unknown) unknownRowPresent = 1;
        if (row.get() != own && (!peers->objectForKey(key) || (!localId.empty() && key == localId))) {
            departed.push_back(key);
            continue;
        }
        collected.push_back(row.get());
    }
    // Removal waits until the loop over rows has ended, since erasing inside it would invalidate
    // its iterator.
    for (const std::string& key : departed) removeRow(key);
    std::sort(collected.begin(), collected.end(), compLobbyRows);

    const float h = screenSize.height;
    int ctfCounter = 0;
    for (size_t i = 0; i < collected.size(); ++i) {
        LobbyRow* row = collected[i];
        int osType = -1, avatarIndex = -1, team = 0, rank = 0, skill = 0;
        std::string name, mapName;
        eng::Array* values = nullptr;
        if (row != own) {
            eng::Array* record = peerRecord(row->getPeerId());
            if (record) {
                // OS type sits in slot 8, so shorter records lack it. They give -1, which fails
                // the range test further down and leaves the row's OS setting alone.
                osType = record->count() >= 9 ? intAt(record, 8, -1) : -1;
                name = textAt(record, 1);
                avatarIndex = intAt(record, 2, -1);
                mapName = textAt(record, 3);
                team = intAt(record, 4);
                rank = intAt(record, 5);
                skill = intAt(record, 6);
                values = arrayAt(record, 7);
            }
            // Elapsed time is in milliseconds and the timeout in seconds, so 12000 becomes 12.0
            // before the comparison.
            const double seconds = network()->getMessageElapsedFor(row->getPeerId()) / 1000.0;
            setMapName(mapName, static_cast<int>(i));
            // -1 means that the record or its avatar slot is missing, so the peer's set-up has not
            // fully arrived and is asked for again on each pass until it has.
            if (avatarIndex == -1) network()->requestPlayerSetup();
            // A silent peer drops to Unknown, which keeps everyRowReady false and so stops the
            // countdown. The next status message that arrives from the peer sets its state again.
            if (seconds > network()->getPlayerTimeout() && row->state != LobbyRowState::Unknown)
                row->state = LobbyRowState::Unknown;
        } else {
            name = playerName;
            avatarIndex = playerSkin;
            team = playerTeam;
            LeaderBoardBridge* board = LeaderBoardBridge::sharedLeaderBoardBridge();
            rank = board ? getRankForExperience(board->calcPlayerExp()) : 0;
            skill = board ? board->getCachedPlayerSkill() : 0;
            values = AvatarRenderer::getCustomAvatarProperties();
            osType = ApplicationInterface::getOSType();
            // The first row after sorting leads the search. Only the device whose own id is the
            // highest sees itself there, provided the devices know the same ids.
            if (i == 0) leadsSearch = true;
            lobbyPosition = static_cast<int>(i);
            row->setPing(network()->getAverageServerPing());
        }
        // A skin past the presets shows the first one.
        if (avatarIndex >= skinCountMax) avatarIndex = 0;
        row->setHead(values, avatarIndex);
        row->setTeamId(team);
        row->setPlayerName(name);
        // Rows run downwards, 35 units apart. On a screen 320 high with listTop 240, row 0 sits at
        // 160 + 45 + 240 = 445, row 1 at 410 and row 2 at 375.
        row->setPosition(
            eng::Point(108, h / 2 + 45 - 35 * static_cast<float>(i) + static_cast<float>(listTop)));
        row->updateState();
        row->setRank(rank);
        row->setSkill(skill);
        if (osType >= 0 && osType <= 2) row->setOS(osType);
        // Team A counts up and team B down, so the sum shows the balance: A, A, B gives 1, and
        // three players all on A give 3, equal to the row count.
        if (row->getTeamId() == CTF_TEAM_A) ++ctfCounter;
        if (row->getTeamId() == CTF_TEAM_B) --ctfCounter;
    }
    // These are borrowed pointers. The references live in rows, so an entry is good only while its
    // row stays in that map.
    placed = collected;

    if (CTF_MODE && timeInLobby > 5) {
        const int count = static_cast<int>(collected.size());
        const bool oneTeam = (playerTeam == CTF_TEAM_A && ctfCounter == count) ||
                             (playerTeam == CTF_TEAM_B && ctfCounter == -count);
        // Un-readies the player through the same path as a tap. Once the own row is no longer
        // Ready this test fails, so the alert does not come back every second.
        if (oneTeam && own && own->state == LobbyRowState::Ready && allReady) {
            onReady(nullptr);
            openAlert("Teams Required", "CTF mode requires two teams to start.", {"OK"}, nullptr);
        } else if (playerTeam != CTF_TEAM_A && playerTeam != CTF_TEAM_B && playerTeam != -1) {
            // A player on neither team joins the smaller one: a counter of 2 means A is ahead, so
            // B is chosen, and a tie is settled at random. Team -1 is excluded by the test above
            // and keeps its value.
            if (ctfCounter == 0)
                playerTeam = Random::signedUnit() > 0 ? CTF_TEAM_B : CTF_TEAM_A;
            else
                playerTeam = ctfCounter > 0 ? CTF_TEAM_B : CTF_TEAM_A;
            if (optionsLayer) optionsLayer->updateTeamColor();
        }
    }
    if (!network()->isSearching() && !network()->canSearch()) leadsSearch = false;
    // Sent after the balancing, so peers hear of a newly assigned team in the same pass. The state
    // goes out each time, changed or not.
    if (own) network()->sendLobbyStatus(std::string(1, letterFor(own->state)), playerTeam);
}

// Payload slots are 0 state letter, 1 peer id, 2 team, 3 map name and 4 ping. Messages from peers
// without a row are dropped, because rows are made only from the peer table; the player's own id
// is refused so that an echo cannot alter his state.
void PlayerLobby::onLobbyStatus(eng::Ref* payload) {
    auto* status = dynamic_cast<eng::Array*>(payload);
    if (!status) return;
    const std::string peerId = textAt(status, 1);
    const auto found = rows.find(peerId);
    if (peerId.empty() || peerId == kOwnRowKey || peerId == network()->getLocalPeerID() ||
        found == rows.end())
        return;
    LobbyRow* row = found->second.get();
    // Bounds the received team, with -1 as the lowest value; if kTeamCount were 4, a 9 would
    // become 3.
    const int team = std::clamp(intAt(status, 2), -1, kTeamCount - 1);
    row->state = stateFor(textAt(status, 0));
    row->setTeamId(team);
    row->setPing(intAt(status, 4));
    // Team and map name are written back to the peer record because updateLabels reads them from
    // there and would otherwise restore the old values. A count above 4 proves that both slots
    // exist.
    if (eng::Array* record = peerRecord(peerId); record && record->count() > 4) {
        record->replaceObjectAtIndex(4, eng::Integer::create(team));
        record->replaceObjectAtIndex(3, eng::String::create(textAt(status, 3)));
    }
}

// Without a leaderboard bridge, rank and skill go out as 0, the same fallback that updateLabels
// uses for the own row.
void PlayerLobby::onPeerRequestedSetupData(eng::Ref*) {
    LeaderBoardBridge* board = LeaderBoardBridge::sharedLeaderBoardBridge();
    const int rank = board ? getRankForExperience(board->calcPlayerExp()) : 0;
    const int skill = board ? board->getCachedPlayerSkill() : 0;
    network()->sendPlayerSetup(playerName, playerSkin, playerTeam, rank, skill, "");
}

// Nothing is needed here: updateLabels removes the row on its next pass once the peer is gone from
// the table.
void PlayerLobby::onPlayerDisconnected(eng::Ref*) {}

// "Survival" from any row turns the lobby to co-op, and the type becomes local unless it is
// already online co-op. Other names are taken from any peer in a local match, but only from row 0
// in an online one. Empty names change nothing.
void PlayerLobby::setMapName(const std::string& name, int rowIndex) {
    if (name == "Survival") {
        hostMapName = "Survival";
        setCoopMode();
        if (gameType != kGameTypeOnlineCoop) gameType = kGameTypeLocalCoop;
    } else if (!name.empty() &&
               (gameType == kGameTypeLocalMatch || (gameType == kGameTypeOnlineMatch && rowIndex == 0))) {
        hostMapName = name;
    }
}

// The options controls are moved off screen instead of hidden, because the 0.2 s step keeps
// switching their visibility back on.
void PlayerLobby::setCoopMode() {
    mapType = kMapTypeSurvival;
    playerTeam = 1;
    if (optionsButton) optionsButton->setPosition(offScreenPos);
    if (optionsIcon) optionsIcon->setPosition(offScreenPos);
}

// --- The 0.2 s step, readiness and the countdown -------------------------

void PlayerLobby::viewUpdateStep(float dt) {
    // The order of these calls matters: visibility and the white colour are set first, so that a
    // late countdown can then hide the buttons and turn the status red. Reversed, the defaults
    // would win.
    updateButtonVisibility();
    if (statusLabel) statusLabel->setColor(kWhite);
    updateCountDown(dt);
    searchAnimTime += dt;
    // The dots follow the clock: at 0.2 s there are none, at 0.4 one, at 0.6 two and at 0.8 three.
    // From 1.0 to 1.25 the plain word returns, and the first step past 1.25 restarts the cycle.
    if (network()->isSearching()) {
        const char* text = "SEARCHING";
        if (searchAnimTime > 0.25f && searchAnimTime < 0.5f)
            text = "SEARCHING.";
        else if (searchAnimTime >= 0.5f && searchAnimTime < 0.75f)
            text = "SEARCHING..";
        else if (searchAnimTime >= 0.75f && searchAnimTime < 1.0f)
            text = "SEARCHING...";
        else if (searchAnimTime > 1.25f)
            searchAnimTime = 0;
        if (statusLabel) statusLabel->setString(text);
        if (searchLabel) {
            searchLabel->setString("STOP");
            searchLabel->setPosition(eng::Point(searchLabelHome.x + 15, searchLabelHome.y));
        }
    } else if (searchLabel) {
        searchLabel->setString("SEARCH");
        searchLabel->setPosition(searchLabelHome);
    }
    setShown(chatFilterNotice, chatMask != 0);
    if (gameType == kGameTypeOnlineMatch || gameType == kGameTypeOnlineCoop) {
        LobbyRow* own = getHostLobbyRow();
        // Only the leader may search. A device that loses first place, for instance when a peer
        // with a higher id joins, gives its search up here.
        if (network()->isSearching() && !leadsSearch) network()->cancelSearch();
        // Brings the own row into line with the network, since a search can begin or end without a
        // button press here. A Ready row is left alone, so beginSearch has to un-ready it first.
        if (own && own->state == LobbyRowState::NotReady && network()->isSearching())
            searchBegan();
        else if (own && own->state == LobbyRowState::Searching && !network()->isSearching())
            endSearch();
        updateMenuVisibility();
    }
}

// Ready appears only with a second row and no search running. While the own row is Ready, the
// options controls are left as afterReady set them; alone or searching, exit is always offered.
void PlayerLobby::updateButtonVisibility() {
    const bool shown = !network()->isSearching() && rows.size() > 1;
    setShown(readyButton, shown);
    setShown(readyLabel, shown);
    if (shown) {
        if (!ownRowReady()) {
            setShown(optionsButton, true);
            setShown(optionsIcon, true);
        }
    } else {
        setShown(optionsButton, false);
        setShown(optionsIcon, false);
        setShown(exitButton, true);
        setShown(exitLabel, true);
    }
}

void PlayerLobby::updateCountDown(float dt) {
    // The size test is needed because a lone player who is ready would satisfy everyRowReady, as
    // would an empty map.
    allReady = rows.size() > 1 && everyRowReady();
    runCountdown(dt, true);
}

bool PlayerLobby::everyRowReady() const {
    return std::all_of(rows.begin(), rows.end(),
                       [](const auto& e) { return e.second->state == LobbyRowState::Ready; });
}

void PlayerLobby::runCountdown(float dt, bool closeOptions) {
    // One row leaving the Ready state puts the clock back to full, so the countdown never resumes
    // from where it stopped.
    if (!allReady) {
        countdown = kCountdownSeconds;
        return;
    }
    // Clamping at 0 makes the exact comparison with 0 below reliable for a float.
    countdown = std::max(0.0f, countdown - dt);
    // The cast drops the fraction, so 3.8 seconds left reads as 3 and the last second shows 0.
    if (statusLabel) statusLabel->setString("GAME STARTS IN: " + std::to_string(static_cast<int>(countdown)));
    // In the closing seconds the ready and options controls vanish, and an open options layer is
    // closed on request, so settings cannot change as the game begins.
    if (countdown < kLateCountdown) {
        if (statusLabel) statusLabel->setColor(kRed);
        setShown(readyButton, false);
        setShown(readyLabel, false);
        setShown(optionsButton, false);
        setShown(optionsIcon, false);
        if (closeOptions && optionsLayer && optionsLayer->isVisible()) onAfterOption(nullptr);
    }
    // The clock stays at 0 while everyone is ready, so later steps can call this again; the
    // leaving flag in startGame makes the repeats harmless.
    if (countdown == 0) startGame();
}

void PlayerLobby::onReady(eng::Ref*) {
    // updateLabels calls this too, not only a tap, so the visibility tests stand in for what the
    // screen would allow.
    if (!readyButton || !readyButton->isVisible() || !readyLabel || !readyLabel->isVisible()) return;
    if (optionsLayer && optionsLayer->isVisible()) return;
    screenkit::playSound(screenkit::kButtonSound);
    afterReady();
}

void PlayerLobby::afterReady() {
    // Too late to back out: the toggle is refused in the closing seconds, whoever calls it.
    if (countdown < kLateCountdown) return;
    LobbyRow* own = getHostLobbyRow();
    if (!own) return;
    if (own->state == LobbyRowState::Ready) {
        updateReadyLabel();
        if (readyLabel) readyLabel->setPosition(readyLabelHome);
        own->state = LobbyRowState::NotReady;
        // The casts give the braced list one common element type. The search controls are not
        // restored here, because updateMenuVisibility decides on them in online modes.
        for (eng::Node* node : {static_cast<eng::Node*>(exitLabel), static_cast<eng::Node*>(exitButton),
                                static_cast<eng::Node*>(optionsButton), static_cast<eng::Node*>(optionsIcon)})
            setShown(node, true);
    } else {
        // The caption names what the next tap will do, so it reads NOT READY while the player is
        // ready.
        setReadyLabel("NOT READY");
        if (readyLabel) readyLabel->setPosition(eng::Point(readyLabelHome.x - 30, readyLabelHome.y));
        own->state = LobbyRowState::Ready;
        for (eng::Node* node : {static_cast<eng::Node*>(exitLabel), static_cast<eng::Node*>(exitButton),
                                static_cast<eng::Node*>(searchLabel), static_cast<eng::Node*>(searchButton),
                                static_cast<eng::Node*>(optionsButton), static_cast<eng::Node*>(optionsIcon)})
            setShown(node, false);
    }
    own->updateState();
}

void PlayerLobby::setReadyLabel(const std::string& text) {
    if (readyLabel) readyLabel->setString(text);
}

void PlayerLobby::updateReadyLabel() {
    setReadyLabel("READY");
}

// --- Platform matchmaking buttons ----------------------------------------

void PlayerLobby::updateMenuVisibility() {
    const int peers = network()->getPeerCount();
    // The player takes one place himself, hence the -1: with a maximum of 4, search is offered for
    // up to 2 peers, and with 3 the lobby is full. An Unknown row also hides it until that peer's
    // state is clear.
    const bool searchShown = leadsSearch && !ownRowReady() && peers < network()->getMaxPlayers() - 1 &&
                             (network()->canSearch() || network()->isSearching()) && unknownRowPresent == 0;
    setShown(searchButton, searchShown);
    setShown(searchLabel, searchShown);
    const bool inviteShown = peers == 0 && !network()->isSearching() && network()->canSearch();
    setShown(inviteButton, inviteShown);
    setShown(inviteLabel, inviteShown);
    // For a lone player updateButtonVisibility has just hidden the options controls in the same
    // step. This runs later, so it wins and they stay usable.
    if (inviteShown) {
        setShown(optionsButton, true);
        setShown(optionsIcon, true);
    }
}

// Refusals come first, connection before sign-in. Agreeing to sign in does not start a search, so
// the button must be pressed again. During a search the same button stops it.
void PlayerLobby::onSearch(eng::Ref*) {
    if (!NetworkManagerBridge::isInternetReachable()) {
        screenkit::playSound(screenkit::kRefusalSound);
        openAlert("Internet Connection Failed", "Please ensure your internet connection is working.",
                  {"THANK YOU"}, nullptr);
        return;
    }
    if (!network()->isPlayerAuthenticated()) {
        signInAlertPending = true;
        openAlert("Google Play Required", "Please sign into a Google Play account before playing online.",
                  {"OK"}, [this](int button) { alertResponse(button); });
        return;
    }
    if (network()->isSearching()) {
        network()->cancelSearch();
        endSearch();
        screenkit::playSound(screenkit::kRefusalSound);
    } else if (network()->canSearch()) {
        screenkit::playSound(screenkit::kButtonSound);
        beginSearch();
    }
}

void PlayerLobby::beginSearch() {
    network()->addPlayersToMatch(false, gameType);
    for (eng::Node* node : {static_cast<eng::Node*>(readyButton), static_cast<eng::Node*>(readyLabel),
                            static_cast<eng::Node*>(optionsIcon), static_cast<eng::Node*>(optionsButton)})
        setShown(node, false);
    // Toggles a ready player back to not ready, because viewUpdateStep marks only a NotReady row
    // as Searching. Getting ready had hidden the search controls, which is why they are shown
    // again below.
    if (ownRowReady()) {
        screenkit::playSound(screenkit::kButtonSound);
        afterReady();
    }
    setShown(searchLabel, true);
    setShown(searchButton, true);
}

void PlayerLobby::searchBegan() {
    if (LobbyRow* own = getHostLobbyRow()) own->state = LobbyRowState::Searching;
}

// Dropping the lead hides the search button in online modes until updateLabels next works out who
// is first.
void PlayerLobby::endSearch() {
    if (LobbyRow* own = getHostLobbyRow()) own->state = LobbyRowState::NotReady;
    leadsSearch = false;
}

// Unlike onSearch, a signed-out player gets no alert; sign-in starts directly and the invitation
// has to be asked for again.
void PlayerLobby::onInvite(eng::Ref*) {
    if (!NetworkManagerBridge::isInternetReachable()) {
        screenkit::playSound(screenkit::kRefusalSound);
        openAlert("Internet Connection Failed", "Please ensure your internet connection is working.",
                  {"THANK YOU"}, nullptr);
        return;
    }
    screenkit::playSound(screenkit::kButtonSound);
    if (network()->isPlayerAuthenticated()) {
        network()->addPlayersToMatch(true, gameType);
        if (LobbyRow* own = getHostLobbyRow()) own->state = LobbyRowState::NotReady;
    } else {
        network()->authenticateLocalPlayer();
    }
}

// --- Options overlay and results panel -----------------------------------

void PlayerLobby::onOptions(eng::Ref*) {
    // Options are closed to a ready player, so the settings that others are waiting on stay put
    // until he backs out.
    if (ownRowReady()) return;
    screenkit::playSound(screenkit::kRefusalSound);
    park(controls);
    show(optionsLayer, eng::Point(0, 0));
}

// Also called by runCountdown to force the layer shut, so it must not depend on its argument.
void PlayerLobby::onAfterOption(eng::Ref*) {
    show(controls, eng::Point(0, 0));
    park(optionsLayer);
}

void PlayerLobby::onShowGameStats(eng::Ref*) {
    park(controls);
    park(optionsLayer);
    show(resultsPanel, centre);
}

void PlayerLobby::onPostGameClose(eng::Ref*) {
    show(controls, eng::Point(0, 0));
    park(resultsPanel);
}

// --- Start and exit ---------------------------------------------------------

FriendListObject PlayerLobby::getFriendFromPeers(const std::string& peerId) {
    // Without a peer record the result keeps its default fields, and a record shorter than 11
    // slots gives an empty player id. Callers test that id before storing the friend.
    FriendListObject record;
    eng::Array* peer = peerRecord(peerId);
    if (!peer) return record;
    record.playerId = peer->count() >= 11 ? textAt(peer, 10) : std::string();
    record.name = textAt(peer, 1);
    record.avatarProperties = AccountInterface::getCustomAvatarString(arrayAt(peer, 7));
    record.appearanceIndex = intAt(peer, 2);
    record.status = FriendListObject::kRecentlyMet;
    record.time = static_cast<int64_t>(std::time(nullptr));
    record.reserved = 0;
    return record;
}

void PlayerLobby::startGame() {
    // The flag is shared with both exit paths, so a start and an exit cannot both go through. It
    // is never lowered again in this lobby.
    if (leaving) return;
    leaving = true;
    screenkit::playSound(screenkit::kButtonSound);
    dismissAlerts();
    eng::Dictionary* peers = network()->getPeerPlayers();
    for (size_t i = 0; i < peers->count(); ++i) {
        const std::string peerId = peers->textKeyAt(i);
        eng::Array* record = peerRecord(peerId);
        // Only peers with a player id are remembered, as the id is what identifies them later. The
        // list is saved once, after the loop.
        if (!peerId.empty() && record && record->count() >= 11 && !textAt(record, 10).empty())
            network()->setRecentlyPlayed(getFriendFromPeers(peerId));
    }
    network()->saveRecentlyPlayedList();
    // The delegate is called last, so nothing here touches the lobby after control has passed on.
    if (delegate) delegate->onStartGame();
}

void PlayerLobby::onExitGame(eng::Ref*) {
    if (leaving) return;
    screenkit::playSound(screenkit::kButtonSound);
    // With peers present the player is asked first, and alertResponse finishes the exit. An empty
    // lobby is left at once.
    if (network()->getPeerCount() != 0) {
        exitConfirmPending = true;
        openAlert("Confirm Exit", "Are you sure you want to exit the lobby?", {"CANCEL", "EXIT"},
                  [this](int button) { alertResponse(button); });
        return;
    }
    onConfirmedExitGame();
}

void PlayerLobby::onConfirmedExitGame() {
    if (leaving) return;
    leaving = true;
    dismissAlerts();
    // The farewell is posted before endMatch, while the match still exists to carry it.
    post(notification::SendInstantMessage, eng::String::create("Left the lobby"));
    network()->endMatch();
    if (delegate) delegate->onExitGame();
}

// Takes the same steps as onConfirmedExitGame but hands over to the custom games screen. Keep the
// two in step when either changes.
void PlayerLobby::onConfirmedExitGameCustom() {
    if (leaving) return;
    leaving = true;
    dismissAlerts();
    post(notification::SendInstantMessage, eng::String::create("Left the lobby"));
    network()->endMatch();
    if (delegate) delegate->onCustomGames();
}

// --- Chat -------------------------------------------------------------------

void PlayerLobby::onChat(eng::Ref*) {
    screenkit::playSound(screenkit::kRefusalSound);
    // The box is kept hidden between uses; editBoxReturn hides it again, whether or not anything
    // was typed.
    chatBox->setVisible(true);
    chatBox->beginEditing();
}

void PlayerLobby::editBoxReturn(eng::EditBox* box) {
    std::string text = box ? box->getText() : std::string();
    if (!text.empty()) {
        // Colons become spaces, so "re: gg" is sent and shown as "re  gg".
        std::replace(text.begin(), text.end(), ':', ' ');
        post(notification::SendInstantMessage, eng::String::create(text));
        // A recognised taunt brings its own sound, so the ordinary line sound is suppressed. With
        // no sound engine the result is false and the line sound is requested.
        const bool taunt = sndEng && sndEng->playTaunt(text, centerPoint);
        addIMRow(shownName(playerName) + ": " + text, !taunt, false);
        box->setText("");
    }
    chatBox->setVisible(false);
}

// Slot 0 holds the sender and slot 1 the text. An empty sender or "Server" counts as a server
// message and is highlighted; any other sender must be in the peer table, or the message is
// dropped.
void PlayerLobby::onReceiveIM(eng::Ref* payload) {
    auto* message = dynamic_cast<eng::Array*>(payload);
    const std::string sender = textAt(message, 0);
    // Text from the network is cut to a bound of 200 before display, and the sender's name is
    // bounded separately below.
    const std::string text = feedtext::bounded(textAt(message, 1), 200);
    if (text.empty()) return;
    std::string name = "Server";
    const bool fromServer = sender.empty() || sender == "Server";
    if (!fromServer) {
        eng::Array* record = peerRecord(sender);
        if (!record) return;
        name = shownName(textAt(record, 1));
    }
    const bool taunt = sndEng && sndEng->playTaunt(text, centerPoint);
    addIMRow(name + ": " + text, !taunt, fromServer);
}

void PlayerLobby::addIMRow(const std::string& text, bool playSound, bool highlight) {
    eng::LabelTTF* line = ttfLabel(text, "Arial", 14);
    if (!line) return;
    line->setAnchorPoint(eng::Point(0, 0));
    line->setColor(highlight ? kYellow : kWhite);
    chatLines->addObject(line);
    chatList->reloadData();
    const eng::Point lowest = chatList->minContainerOffset();
    // The reload comes first, because the lowest offset depends on the new content height. Moving
    // there brings the newest line into view.
    chatList->setContentOffset(lowest);
    if (playSound) screenkit::playSound(kSoundLine);
}

// Each cell takes the height of its own label, so lines may differ in size. An index past the end
// gives an empty size.
eng::Size PlayerLobby::tableCellSizeForIndex(eng::TableView*, unsigned int idx) {
    auto* line = idx < chatLines->count() ? dynamic_cast<eng::Node*>(chatLines->objectAtIndex(idx)) : nullptr;
    return line ? line->getContentSize() : eng::Size(0, 0);
}

unsigned int PlayerLobby::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(chatLines->count());
}

eng::TableViewCell* PlayerLobby::tableCellAtIndex(eng::TableView*, unsigned int idx) {
    auto* line = idx < chatLines->count() ? dynamic_cast<eng::Node*>(chatLines->objectAtIndex(idx)) : nullptr;
    eng::TableViewCell* cell = eng::TableViewCell::create();
    if (!cell || !line) return cell;
    // The same label is reused on every reload and can have only one parent, so it leaves its old
    // cell first. Passing false detaches it without cleanup, and chatLines still holds it in the
    // meantime.
    if (line->getParent()) line->removeFromParentAndCleanup(false);
    line->setPosition(eng::Point(0, 0));
    cell->addChild(line);
    return cell;
}

// --- Friend requests ------------------------------------------------------

void PlayerLobby::onPeerFriendRequest(eng::Ref* payload) {
    // The payload is the peer id as text. Requests from ids outside the peer table are ignored, as
    // there would be no name to show.
    const std::string peerId = textOf(payload);
    eng::Array* record = peerRecord(peerId);
    if (!record) return;
    // One prompt per player at a time: repeats while it is open are dropped.
    if (const auto open = friendRequestAlerts.find(peerId);
        open != friendRequestAlerts.end() && !open->second->isDismissed())
        return;
    // The closure copies the peer id, since the answer comes long after this handler has returned.
    AMessageBox* box = openAlert(
        "Friend Request", shownName(textAt(record, 1)) + " wants to be friends!", {"DECLINE", "ACCEPT"},
        [this, peerId](int button) { messageBoxHandlerFriendRequest(button, peerId); });
    friendRequestAlerts[peerId] = box;
    friendRequestAlert = box;
}

void PlayerLobby::messageBoxHandlerFriendRequest(int button, const std::string& peerId) {
    // Looking up a missing id with [] adds an empty entry, which the erase below removes again.
    // Clearing the entry lets the same peer ask once more.
    if (friendRequestAlert == friendRequestAlerts[peerId]) friendRequestAlert = nullptr;
    friendRequestAlerts.erase(peerId);
    eng::Array* record = peerRecord(peerId);
    // The record is fetched afresh because the peer may have left while the prompt was open. In
    // that case even ACCEPT is answered with 0.
    if (button == 1 && record) {
        const std::string playerId = record->count() >= 11 ? textAt(record, 10) : std::string();
        network()->requestFriendAdd("", playerId, "");
        network()->sendPlayerFriendRequestResponse(1, peerId);
        FriendListObject friendRecord = getFriendFromPeers(peerId);
        friendRecord.status = FriendListObject::kFriend;
        // Without a player id the friend is not cached, although the acceptance has already been
        // sent to the peer.
        if (!friendRecord.playerId.empty()) network()->addFriendToCache(friendRecord);
    } else {
        network()->sendPlayerFriendRequestResponse(0, peerId);
    }
}

// Slot 0 is the peer id and slot 1 the answer, where only 1 means yes; a missing value reads as
// no. Peers without a player id produce neither a chat line nor a friend entry.
void PlayerLobby::onPeerFriendRequestResponse(eng::Ref* payload) {
    auto* answer = dynamic_cast<eng::Array*>(payload);
    const std::string peerId = textAt(answer, 0);
    const bool yes = intAt(answer, 1) == 1;
    FriendListObject record = getFriendFromPeers(peerId);
    if (record.playerId.empty()) return;
    addIMRow(shownName(record.name) + " has" + (yes ? "" : " NOT") + " accepted your Friend Request!", true,
             true);
    if (yes) {
        record.status = FriendListObject::kFriend;
        network()->addFriendToCache(record);
    }
}

void PlayerLobby::onPeerFriendChange(eng::Ref* payload) {
    // The payload names the peer to ask, and an empty or non-text payload sends nothing.
    const std::string peerId = textOf(payload);
    if (!peerId.empty()) network()->sendPlayerFriendRequest(peerId);
}
