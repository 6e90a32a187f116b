/*
 * Shows one of three player lists, friends, pending requests or history, and offers actions for a
 * touched player by his status. The list type decides title, source and filter, so it is set after
 * creation and before the list is requested. Both sources end in onFriendListRequestComplete,
 * which rebuilds rows_. Because that can happen while a dialog is open, the answers to the options
 * and to the removal question are checked against rows_ by player id before they act.
 */
#include "social/FriendsLayer.h"

#include <algorithm>

#include "PlatformClasses/ApplicationInterface.h"
#include "account/EmailPrompt.h"
#include "account/FriendRow.h"
#include "account/MessagePrompt.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/FeedText.h"
#include "shell/NotificationNames.h"
#include "social/FriendsMenuLayer.h"

namespace {

constexpr const char* kFont = "Arial-BoldMT";

// An answer that is null or no string reads as empty text.
std::string textOf(eng::Ref* result) {
    const auto* text = dynamic_cast<eng::String*>(result);
    return text ? text->getString() : "";
}

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

}  // namespace

eng::Scene* FriendsLayer::sceneWithListType(int listType) {
    FriendsLayer* layer = create();
    // Comes after create, so that the title label made in init is there to take its text.
    if (layer) layer->setListType(listType);
    return screenkit::sceneOf(layer);
}

FriendsLayer* FriendsLayer::create() {
    return eng::createObject<FriendsLayer>();
}

FriendsLayer::FriendsLayer()
    : ListScreen({{"LOADING FRIENDS LIST...", "LOADING FRIENDS FAILED!", "Failed to load friends list!"},
                  80,
                  "ADD",
                  notification::FriendListCompleted,
                  notification::FriendListChanged}) {}

bool FriendsLayer::init() {
    if (!initList()) return false;
    const eng::Size size = eng::Director::sharedDirector()->getWinSize();
    // The button stays hidden until setListType shows it for the friends list.
    showAdd(false);
    title_ = eng::LabelTTF::create("", kFont, 30);
    if (title_) {
        title_->setPosition(eng::Point(size.width / 2, size.height - 15));
        addChild(title_, 2);
    }
    if (eng::LabelTTF* line = eng::LabelTTF::create("Select Player", kFont, 16)) {
        line->setPosition(eng::Point(size.width / 2, size.height - 39));
        addChild(line, 2);
    }
    ApplicationInterface::removeAdBanner();
    return true;
}

void FriendsLayer::showAdd(bool shown) {
    const screenkit::FrontButton& add = getActionButton();
    if (add.menu) {
        // The menu is disabled as well as hidden, and the caption, held apart from the menu, needs
        // its own call.
        add.menu->setVisible(shown);
        add.menu->setEnabled(shown);
    }
    if (add.caption) add.caption->setVisible(shown);
}

void FriendsLayer::setListType(int listType) {
    listType_ = listType;
    const char* title = listType == kPending   ? "PENDING FRIENDS"
                        : listType == kHistory ? "PLAYER HISTORY"
                                               : "MY FRIENDS";
    if (title_) title_->setString(title);
    if (listType == kFriends) showAdd(true);
}

void FriendsLayer::requestList() {
    // The history is held on this device.
    if (listType_ == kHistory) {
        // The history sends no request and goes straight to the reply handler as a success, so
        // both sources fill the table in the same way.
        onFriendListRequestComplete(true);
        return;
    }
    network()->requestFriendsList();
    loading_.setStatus("LOADING FRIENDS LIST...");
}

// Takes the list by value, so sorting it and moving records out leave the caller's copy alone.
// Records that compare equal keep their delivered order. History keeps every record, while the
// other two types split on kFriend: of one friend, one request sent and one received, the friends
// list shows 1 row and the pending list 2.
std::vector<FriendListObject> FriendsLayer::rowsOf(int listType, std::vector<FriendListObject> list) {
    std::stable_sort(list.begin(), list.end(), compFriendRows);
    std::vector<FriendListObject> rows;
    for (FriendListObject& record : list) {
        const bool isFriend = record.status == FriendListObject::kFriend;
        if (listType == kHistory || (listType == kFriends && isFriend) || (listType == kPending && !isFriend))
            rows.push_back(std::move(record));
    }
    return rows;
}

void FriendsLayer::onFriendListRequestComplete(bool success) {
    loading_.setStatus("");
    const std::vector<FriendListObject> list =
        listType_ == kHistory ? network()->getRecentlyPlayedList() : network()->getFriendList();
    rows_.clear();
    // Records still held after a failed request are shown; a failure without any leaves the table
    // empty.
    if (success || !list.empty()) rows_ = rowsOf(listType_, list);
    // Whether the list was empty and how many rows remain are passed separately, because the
    // filter can leave 0 rows of a list that has records, such as two pending requests under MY
    // FRIENDS.
    loading_.finish(success, list.empty(), rows_.size(), this);
    reloadTable();
}

// Null when no shown row has this id. The pointer leads into rows_ and holds only until the rows
// are next rebuilt, so it must not be kept.
const FriendListObject* FriendsLayer::stillShown(const std::string& gid) const {
    for (const FriendListObject& record : rows_)
        if (record.playerId == gid) return &record;
    return nullptr;
}

void FriendsLayer::selectFriend(int index) {
    if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return;
    selected_ = index;
    const FriendListObject record = rows_[static_cast<size_t>(index)];
    eng::Array* buttons = nullptr;
    switch (record.status) {
        case FriendListObject::kRequestReceived:
            // The answer is the caption's index, here EXIT 0, DECLINE 1 and APPROVE 2.
            // onFriendOption goes by these numbers, so a change in the order of any of these sets
            // has to be made there too.
            buttons = InputPrompt::captionsOf({"EXIT", "DECLINE", "APPROVE"});
            break;
        case FriendListObject::kRequestSent:
            buttons = InputPrompt::captionsOf({"EXIT", "REVOKE"});
            break;
        case FriendListObject::kFriend:
            buttons = InputPrompt::captionsOf({"EXIT", "REMOVE", "MSG"});
            break;
        case FriendListObject::kRecentlyMet:
            buttons = InputPrompt::captionsOf({"EXIT", "FRIEND"});
            break;
        // A status without options returns before the alert, so the alert is reached only after a
        // case has set the buttons.
        default:
            return;
    }
    // The record goes with the alert: when the rows were reloaded meanwhile,
    // the answer acts on that player only if he is still shown.
    AMessageBox::showAlert(
        [this, record](int button, eng::Ref*, eng::Ref*) { onFriendOption(button, record); },
        "Friend Options", "", buttons, this, nullptr);
}

void FriendsLayer::onFriendOption(int button, const FriendListObject& chosen) {
    const FriendListObject* shown = stillShown(chosen.playerId);
    // Index 0 is EXIT in all the caption sets, and a player who is no longer in rows_ gets no
    // action.
    if (!shown || button <= 0) return;
    // Copied because the next list reply replaces rows_, and the pointer with it.
    const FriendListObject record = *shown;
    switch (record.status) {
        case FriendListObject::kRequestReceived:
            // Approving is the same request as asking for a friend, and declining the same as
            // removing one.
            if (button == 2)
                network()->requestFriendAdd("", record.playerId, "");
            else if (button == 1)
                network()->requestFriendRemove(record.playerId);
            break;
        case FriendListObject::kRequestSent:
            if (button == 1) network()->requestFriendRemove(record.playerId);
            break;
        case FriendListObject::kFriend:
            // Removal asks a second time and carries only the id along; onRemoveConfirmed looks
            // the player up again when the answer comes.
            if (button == 1) {
                AMessageBox::showAlert(
                    [this, gid = record.playerId](int answer, eng::Ref*, eng::Ref*) {
                        onRemoveConfirmed(answer, gid);
                    },
                    "Remove Friend?",
                    feedtext::format("Are you sure you want to unfriend %s?",
                                     {feedtext::bounded(record.name, FriendRow::kNameCodePoints)}),
                    InputPrompt::captionsOf({"NO", "YES"}), this, nullptr);
            } else if (button == 2) {
                // The handler runs after this call has ended and record is gone, so it holds its
                // own copy of the id.
                const std::string gid = record.playerId;
                MessagePrompt::showInputPrompt(
                    "ENTER MESSAGE", ">>Enter Message Here...",
                    [gid](int pressed, eng::Ref* text) {
                        if (pressed == 1) network()->sendFriendMessage(gid, textOf(text));
                    },
                    InputPrompt::captionsOf({"CANCEL", "SEND"}), "", this);
            }
            break;
        case FriendListObject::kRecentlyMet:
            if (button == 1) network()->requestFriendAdd("", record.playerId, "");
            break;
        default:
            break;
    }
}

void FriendsLayer::onRemoveConfirmed(int button, const std::string& gid) {
    // Index 1 is YES in the captions NO, YES.
    if (button == 1 && stillShown(gid)) network()->requestFriendRemove(gid);
}

void FriendsLayer::onAdd() {
    // Tested here as well as by hiding the button, so a call on another list does nothing.
    if (listType_ != kFriends || leaving_) return;
    screenkit::playSound(screenkit::kButtonSound);
    EmailPrompt::showInputPrompt(
        "ADD FRIEND", "Please enter the email of your friend's Tallow Troop account:",
        [](int button, eng::Ref* text) {
            // The email goes in the third argument and the player id stays empty; the requests
            // made from a row do the reverse.
            if (button == 1) network()->requestFriendAdd("", "", textOf(text));
        },
        InputPrompt::captionsOf({"CANCEL", "FRIEND"}), "", this);
}

eng::Node* FriendsLayer::makeRow(unsigned int idx) {
    FriendRow* row = FriendRow::create();
    // The index is not checked, so it must be below rows_.size(); the table therefore has to be
    // reloaded whenever rows_ changes, as the reply handler does.
    if (row) row->setData(rows_[idx]);
    return row;
}
