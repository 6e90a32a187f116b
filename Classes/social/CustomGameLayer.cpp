/*
 * Shows the rooms of the chosen server and takes the player on to the lobby or back to the server
 * list. A step scheduled while the screen is on the stage requests the list and paces the refresh
 * button; the reply goes to onCustomRoomRequestComplete, where filterGameList rebuilds the rows
 * from the manager's list. Joining and hosting store the room in the network manager first and
 * then go through leaveTo, which raises leaving_ so that a second exit or a late reply does
 * nothing. The chosen room is known by selectedKey_, since row numbers change with each rebuild.
 */
#include "social/CustomGameLayer.h"

#include <algorithm>

#include "PlatformClasses/ApplicationInterface.h"
#include "account/CustomGamePrompt.h"
#include "account/PasswordPrompt.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "lobby/LobbyLayer.h"
#include "network/NetworkManager.h"
#include "network/RakNetDelegate.h"
#include "shell/DialogFrame.h"
#include "shell/SharedGlobals.h"
#include "social/CustomServerLayer.h"
#include "social/GameRow.h"

namespace {

constexpr int kCustomPlayers = 8;
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr const char* kStepKey = "custom-rooms-step";

// A button of the image "b03_box.png" with an icon on it.
screenkit::FrontButton iconButton(eng::Node* parent, const eng::Point& at, const char* icon,
                                  std::function<void(eng::Ref*)> onPress, eng::Sprite** iconSprite) {
    screenkit::FrontButton button = screenkit::addButton(parent, "b03_box.png", at, std::move(onPress));
    eng::Sprite* sprite = screenkit::frameSprite(icon);
    sprite->setScale(0.8f);
    sprite->setPosition(eng::Point(21, 20));
    if (button.item) button.item->addChild(sprite, 1);
    // Optional: the clear button passes null, while the refresh button keeps its icon to spin and
    // tint it.
    if (iconSprite) *iconSprite = sprite;
    return button;
}

// Gives empty text for null or for an object that is not a string, so callers need no check of
// their own.
std::string textOf(eng::Ref* object) {
    const auto* text = dynamic_cast<eng::String*>(object);
    return text ? text->getString() : std::string();
}

}  // namespace

int ci_find_substr(const std::string& text, const std::string& pattern, const std::locale& locale) {
    const auto my_equal = [&locale](char a, char b) {
        return std::toupper(a, locale) == std::toupper(b, locale);
    };
    const auto found = std::search(text.begin(), text.end(), pattern.begin(), pattern.end(), my_equal);
    // An empty pattern is found at 0 even in empty text, where begin equals end and the end test
    // alone would read as a miss. "My Room" searched for "room" gives 3, for "rooms" -1. The
    // position counts chars, not letters of several bytes.
    return found == text.end() && !pattern.empty() ? -1 : static_cast<int>(found - text.begin());
}

eng::Scene* CustomGameLayer::scene() {
    return screenkit::sceneOf(create());
}

CustomGameLayer* CustomGameLayer::create() {
    return eng::createObject<CustomGameLayer>();
}

bool CustomGameLayer::init() {
    // The name is read once, so the server has to be set on the connection before this screen is
    // created, as CustomServerLayer::onJoin does.
    const std::string server =
        NetworkManager::sharedNetworkManager()->getRakNetInstance()->getCustomServer().name;
    // The server's name comes from the web service: joined as text, never a format.
    if (!initBrowser({"Server: " + server, 224, eng::Size(150, kRowHeight), 128})) return false;
    const eng::Size window = eng::Director::sharedDirector()->getWinSize();

    // With its right edge anchored at width - 110, the box starts at x = 10. In a window 480 wide
    // it is 360 wide and ends at 370, left of the clear and refresh buttons centred at 399 and
    // 447.
    filter_ = eng::EditBox::create(eng::Size(window.width - 120, 30),
                                   dialogframe::nineSliceNamed("streak_new.png"));
    if (filter_) {
        filter_->setAnchorPoint(eng::Point(1, 0.5f));
        filter_->setPosition(eng::Point(window.width - 110, window.height - 69));
        filter_->setMaxLength(kFilterMaxLength);
        filter_->setInputFlag(eng::EditBoxInputFlag::InitialCapsSentence);
        filter_->setReturnType(eng::KeyboardReturnType::Done);
        filter_->setFontColor(eng::Color3B{0, 0, 0});
        filter_->setPlaceholderFontColor(GameRow::kGrey);
        filter_->setPlaceHolder(">>FIND GAME BY NAME");
        filter_->setDelegate(this);
        addChild(filter_, 2);
    }
    iconButton(
        this, eng::Point(window.width - 81, window.height - 68), "clear.png",
        [this](eng::Ref*) { onClear(); }, nullptr);
    refresh_ = iconButton(
        this, eng::Point(window.width - 33, window.height - 68), "refresh.png",
        [this](eng::Ref*) { onRefresh(); }, &refreshIcon_);
    if (refreshIcon_) refreshIcon_->setFlipX(true);
    screenkit::addButton(this, "b03_sml.png", eng::Point(window.width - 56, 80), "HOST",
                         [this](eng::Ref*) { onHost(); });
    screenkit::addButton(this, "b03_sml.png", eng::Point(window.width - 56, 32), "BACK",
                         [this](eng::Ref*) { onBack(); });
    ApplicationInterface::removeAdBanner();
    return true;
}

// Sets up the shared match state for an online match of eight on the custom connection at each
// entry, before the step that requests the list is scheduled.
void CustomGameLayer::onEnter() {
    BrowserLayer::onEnter();
    s_bSinglePlayer = false;
    NetworkManager* manager = network();
    manager->useRakNetCustom();
    manager->setMaxPlayers(kCustomPlayers);
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    schedule([this](float dt) { updateStep(dt); }, kStepKey);
}

void CustomGameLayer::onExit() {
    unschedule(kStepKey);
    BrowserLayer::onExit();
}

// Requests the list whenever listRequested_ is down, which is so at first and after RETRY, then
// measures how long no request has been running and passes the time on to the rows.
void CustomGameLayer::updateStep(float dt) {
    NetworkManager* manager = network();
    if (!listRequested_) {
        manager->updateCustomRoomList();
        listRequested_ = true;
        setStatus("LOADING ROOM LIST...");
    }
    if (manager->isRequestingCustomRoomList()) {
        if (refreshIcon_) refreshIcon_->setRotation(refreshIcon_->getRotation() + kRefreshSpin * dt);
        // Starting over while a request runs means the 15 seconds count from the end of loading,
        // not from the press. The count also begins at 0 on a new screen, so the refresh button
        // starts out disabled.
        refreshIdle_ = 0;
    } else {
        refreshIdle_ += dt;
    }
    const bool idle = refreshIdle_ >= kRefreshIdleSeconds;
    if (refreshIcon_) {
        if (idle) refreshIcon_->setRotation(0);
        refreshIcon_->setColor(idle ? kWhite : GameRow::kGrey);
    }
    // The waiting time is kept here alone: onRefresh itself only turns down a press while a
    // request is running.
    if (refresh_.item) refresh_.item->setEnabled(idle);
    const int age = manager->getCustomRoomAge();
    for (size_t i = 0; i < getRowCount(); ++i) getGameRow(i)->updateStep(dt, age);
}

void CustomGameLayer::onCustomRoomRequestComplete(bool success, int status) {
    if (!isRunning() || leaving_) return;
    setStatus("");
    const std::vector<CustomRoomListObject> list = network()->getCustomRoomList();
    // A failed request that still finds rooms in the manager shows them without an alert; only a
    // failure with an empty list goes on to the alert below. A successful empty list also passes
    // through filterGameList, which clears the earlier rows.
    if (success || !list.empty()) {
        if (success && list.empty()) setStatus("No Rooms Found...");
        filterGameList();
        return;
    }
    setStatus("LOADING ROOMS FAILED!");
    showListLoadFailed(status, "Failed to load the custom room list!",
                       [this](int button) { onListAlert(button); });
}

void CustomGameLayer::onListAlert(int button) {
    // RETRY sends nothing itself: the next updateStep sees the lowered flag and makes the request.
    if (button == kRetry)
        listRequested_ = false;
    else if (button == kExit)
        leaveTo(CustomServerLayer::scene(), screenkit::Move::Deeper);
}

// Works on the list the manager already holds, so the filter box, the clear button and a reply can
// share it without a new request. Rows are added with reload off, and the table is reloaded once
// at the end, after the selection is settled.
void CustomGameLayer::filterGameList() {
    const std::string pattern = filter_ ? filter_->getText() : std::string();
    removeRows();
    for (const CustomRoomListObject& room : network()->getCustomRoomList())
        if (pattern.empty() || ci_find_substr(room.roomName, pattern) >= 0)
            addGameRow(room.roomName, room.roomKey, room.playerCount, room.maxPlayers, room.isPrivate,
                       static_cast<float>(room.timeLeft), false);
    // The selection stays with its room wherever the room is now listed; a
    // room not shown cannot be joined until it is shown again.
    if (!selectedKey_.empty()) {
        // Begins one past the last row, an index for which getGameRow gives null. With 5 rows and
        // the chosen room at index 2 it ends as 2; with the room filtered out it stays 5 and
        // onJoin stops at the null row.
        int at = static_cast<int>(getRowCount());
        for (size_t i = 0; i < getRowCount(); ++i)
            if (getGameRow(i)->getKey() == selectedKey_) at = static_cast<int>(i);
        // The base select highlights the row and leaves selectedKey_ alone. In the other case the
        // key is kept too, so the room is found again once the filter lets it through.
        if (at < static_cast<int>(getRowCount()))
            BrowserLayer::select(at);
        else
            selected_ = at;
    }
    reloadTable();
}

// A row that cannot be created is left out. Together with the filter this means an index counts
// the rows shown, not the places in the manager's list.
void CustomGameLayer::addGameRow(const std::string& name, const std::string& key, int players, int maximum,
                                 bool isPrivate, float secondsLeft, bool reload) {
    GameRow* row = GameRow::create();
    if (!row) return;
    row->setData(name, key, players, maximum, isPrivate, secondsLeft);
    appendRow(row);
    if (reload) reloadTable();
}

GameRow* CustomGameLayer::getGameRow(size_t index) const {
    // The cast holds because the rows of this screen are added by addGameRow, which makes them
    // GameRow objects; past the end the result is null.
    return static_cast<GameRow*>(rowAt(index));
}

void CustomGameLayer::select(int index) {
    BrowserLayer::select(index);
    // An index without a row empties the key, a negative one included, as the cast turns it into a
    // huge number.
    const GameRow* row = getGameRow(static_cast<size_t>(index));
    selectedKey_ = row ? row->getKey() : std::string();
}

void CustomGameLayer::editBoxReturn(eng::EditBox*) {
    screenkit::playSound(kReturnSound);
    filterGameList();
}

void CustomGameLayer::onClear() {
    screenkit::playSound(screenkit::kButtonSound);
    if (filter_) filter_->setText("");
    filterGameList();
}

void CustomGameLayer::onRefresh() {
    NetworkManager* manager = network();
    if (manager->isRequestingCustomRoomList()) return;
    screenkit::playSound(screenkit::kButtonSound);
    manager->updateCustomRoomList();
}

void CustomGameLayer::onJoin() {
    if (leaving_) return;
    GameRow* row = getGameRow(static_cast<size_t>(selected_));
    // Row and key have to agree. Before a touch selected_ is 0 but the key is empty, so the first
    // row is not taken for a choice.
    if (!row || row->getKey() != selectedKey_) return;
    screenkit::playSound(screenkit::kButtonSound);
    if (refusedOffline()) return;
    // An open room is joined at once with an empty password; for a private one the join waits for
    // the prompt's answer.
    if (!row->isPrivate()) {
        joinRoom(row->getKey(), "", row->getRoomName());
        return;
    }
    keepPrompt(PasswordPrompt::showInputPrompt("Private Room", "Please enter the password:", this,
                                               &CustomGameLayer::onJoinRoomWithPassword,
                                               captionList({"CANCEL", "JOIN"}), ""));
}

void CustomGameLayer::onJoinRoomWithPassword(int button, eng::Ref* text) {
    // Index 1 is JOIN in the captions CANCEL, JOIN. If the room has gone from the rows by now, the
    // loop finds no match and the answer has no effect.
    if (button != 1) return;
    // The room the prompt was opened for, wherever a refresh meanwhile put it.
    for (size_t i = 0; i < getRowCount(); ++i) {
        const GameRow* row = getGameRow(i);
        if (row->getKey() == selectedKey_) {
            joinRoom(row->getKey(), textOf(text), row->getRoomName());
            return;
        }
    }
}

void CustomGameLayer::joinRoom(const std::string& key, const std::string& password, const std::string& name) {
    if (leaving_) return;
    // False stands for joining, where onHostRoom passes true. The call takes the name before the
    // password, the reverse of this method's own parameters, and both are strings, so a swap would
    // still compile.
    network()->setCustomRoomInfo(false, key, name, password);
    leaveTo(LobbyLayer::scene(), screenkit::Move::Deeper);
}

void CustomGameLayer::onHost() {
    if (leaving_) return;
    screenkit::playSound(screenkit::kButtonSound);
    if (refusedOffline()) return;
    keepPrompt(CustomGamePrompt::showInputPrompt(this, &CustomGameLayer::onHostRoom));
}

void CustomGameLayer::onHostRoom(int button, eng::Ref* nameAndPassword) {
    if (button != CustomGamePrompt::kCreate || leaving_) return;
    // The prompt answers with an array, name at 0 and password at 1; an entry that is absent or no
    // string becomes empty text.
    const auto* fields = dynamic_cast<eng::Array*>(nameAndPassword);
    const std::string name = fields && fields->count() > 0 ? textOf(fields->objectAtIndex(0)) : "";
    const std::string password = fields && fields->count() > 1 ? textOf(fields->objectAtIndex(1)) : "";
    // A hosted room is keyed by this client's own identity, while a joined one uses the key from
    // the list.
    network()->setCustomRoomInfo(true, ApplicationInterface::getClaimedClientIdentity(), name, password);
    leaveTo(LobbyLayer::scene(), screenkit::Move::Back);
}

void CustomGameLayer::onBack() {
    if (leaving_) return;
    screenkit::playSound(screenkit::kButtonSound);
    // The match is ended before the server list opens; the two ways into the lobby do not make
    // this call.
    network()->endMatch();
    leaveTo(CustomServerLayer::scene(), screenkit::Move::Back);
}

void CustomGameLayer::leaveTo(eng::Scene* next, screenkit::Move move) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::leaveTo(next, move);
}
