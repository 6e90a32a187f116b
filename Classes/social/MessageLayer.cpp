/*
 * Shows the inbox and lets the player reply, write to a friend or accept a lobby invitation. The
 * rows are rebuilt from the network manager's lists when a request completes. Both ways of writing
 * put the receiver in replyTarget_ and then open the same prompt, whose answer is sent there. An
 * invitation is joined only when its server is on the custom server list; if it isn't, the
 * invitation waits in pendingInvite_ and pendingRecord_ until the request delegate call reports
 * the updated list.
 */
#include "social/MessageLayer.h"

#include <algorithm>
#include <map>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "account/FriendPicker.h"
#include "account/FriendRow.h"
#include "account/MessagePrompt.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "lobby/LobbyLayer.h"
#include "network/NetworkManager.h"
#include "network/RakNetDelegate.h"
#include "network/web/CustomServerListObject.h"
#include "shell/AMessageBox.h"
#include "shell/FeedText.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "social/FriendsLayer.h"
#include "social/FriendsMenuLayer.h"
#include "social/MessageRow.h"

namespace {

constexpr const char* kFont = "Arial-BoldMT";

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

}  // namespace

eng::Scene* MessageLayer::scene() {
    return screenkit::sceneOf(create());
}

MessageLayer* MessageLayer::create() {
    return eng::createObject<MessageLayer>();
}

MessageLayer::MessageLayer()
    : ListScreen({{"LOADING MESSAGES...", "LOADING MESSAGES FAILED!", "Failed to load messages!"},
                  100,
                  "NEW",
                  notification::MessageListCompleted,
                  notification::MessageListChanged}) {}

// init registers this layer as a request delegate, so it has to be taken off before it is gone.
MessageLayer::~MessageLayer() {
    if (NetworkManager* manager = NetworkManager::sharedNetworkManager())
        manager->removeRequestDelegate(this);
}

bool MessageLayer::init() {
    if (!initList()) return false;
    const eng::Size size = eng::Director::sharedDirector()->getWinSize();
    if (eng::LabelTTF* title = eng::LabelTTF::create("MESSAGES", kFont, 30)) {
        title->setAnchorPoint(eng::Point(0, 1));
        title->setPosition(eng::Point(10, size.height - 8));
        addChild(title, 2);
    }
    network()->addRequestDelegate(this);
    return true;
}

void MessageLayer::onEnter() {
    ListScreen::onEnter();
    ApplicationInterface::createAdBanner();
}

void MessageLayer::requestList() {
    network()->requestMessageList();
    loading_.setStatus("LOADING MESSAGES...");
}

void MessageLayer::addMessageRow(MessageListObject record) {
    rows_.push_back(std::move(record));
}

// Works on a copy of the held inbox, so sorting it and moving records out leaves the manager's
// messages as they are. A failed request with a held inbox still shows those messages. A sender
// found among the friends takes name, avatar and appearance from the friend record; other senders
// keep what the message carried.
void MessageLayer::onMessageListRequestComplete(bool success) {
    loading_.setStatus("");
    std::vector<MessageListObject> inbox = network()->getMessageList();
    std::map<std::string, FriendListObject> friends;
    for (FriendListObject& record : network()->getFriendList())
        friends.emplace(record.playerId, std::move(record));
    std::stable_sort(inbox.begin(), inbox.end(), compMessageRows);
    // Without this a repeated completion would add the same messages again.
    rows_.clear();
    if (success || !inbox.empty()) {
        for (MessageListObject& record : inbox) {
            if (const auto found = friends.find(record.senderId); found != friends.end()) {
                record.senderName = found->second.name;
                record.senderAvatarProperties = found->second.avatarProperties;
                record.senderAppearanceIndex = found->second.appearanceIndex;
            }
            addMessageRow(std::move(record));
        }
    }
    // The loop moved the records out but left the vector's size alone, so inbox.empty() still
    // tells whether anything was held.
    loading_.finish(success, inbox.empty(), rows_.size(), this);
    reloadTable();
}

void MessageLayer::selectMessage(int index) {
    if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return;
    // Copied, because the list may be reloaded while the alert is open and rows_ then holds other
    // records.
    const MessageListObject record = rows_[static_cast<size_t>(index)];
    replyTarget_ = record.senderId;
    // A record that is neither a player message nor a lobby invitation opens no alert.
    if (record.type == MessageListObject::kPlayerMessage) {
        AMessageBox::showAlert(
            [this](int button, eng::Ref*, eng::Ref*) {
                if (button == 1) openMessagePrompt();
            },
            "Message Options",
            feedtext::format("%s: %s", {feedtext::bounded(record.senderName, FriendRow::kNameCodePoints),
                                        feedtext::bounded(record.text, MessagePrompt::kMaxLength)}),
            InputPrompt::captionsOf({"CANCEL", "REPLY"}), this, nullptr);
    } else if (record.type == MessageListObject::kLobbyInvitation) {
        AMessageBox::showAlert(
            [this, index, record](int button, eng::Ref*, eng::Ref*) {
                messageBoxHandlerInvite(button, index, record);
            },
            "Invite Options", "", InputPrompt::captionsOf({"IGNORE", "ACCEPT"}), this, nullptr);
    }
}

// replyTarget_ must be set before this, since the prompt's answer carries only the button and the
// text.
void MessageLayer::openMessagePrompt() {
    MessagePrompt::showInputPrompt("ENTER MESSAGE", ">>Enter Message Here...", this,
                                   &MessageLayer::onSendMessageConfirm,
                                   InputPrompt::captionsOf({"CANCEL", "SEND"}), "");
}

void MessageLayer::onSendMessageConfirm(int button, eng::Ref* text) {
    const auto* typed = dynamic_cast<eng::String*>(text);
    // Button 1 is SEND, the second caption; CANCEL or an answer that is no String sends nothing.
    if (button == 1 && typed) network()->sendFriendMessage(replyTarget_, typed->getString());
}

void MessageLayer::onAdd() {
    if (leaving_) return;
    screenkit::playSound(screenkit::kButtonSound);
    FriendPicker::showInputPrompt("SELECT FRIEND", "Enter player name:", this,
                                  &MessageLayer::onFriendSelected,
                                  InputPrompt::captionsOf({"CANCEL", "SELECT"}), "");
}

// The picker's String goes into replyTarget_ as a player id, like the senderId of a reply. CANCEL
// leaves the former target in place.
void MessageLayer::onFriendSelected(int button, eng::Ref* gid) {
    const auto* chosen = dynamic_cast<eng::String*>(gid);
    if (button != 1 || !chosen) return;
    replyTarget_ = chosen->getString();
    openMessagePrompt();
}

// Returns a copy, so the result doesn't depend on how long the given list lives. An empty address
// matches nothing, not even a listed server whose address is empty too.
std::optional<CustomServerListObject> MessageLayer::listedServer(
    const std::string& address, const std::vector<CustomServerListObject>& servers) {
    if (address.empty()) return std::nullopt;
    const auto found =
        std::find_if(servers.begin(), servers.end(),
                     [&](const CustomServerListObject& server) { return server.address == address; });
    if (found == servers.end()) return std::nullopt;
    return *found;
}

// The index alone isn't enough: if a new message pushes the invitation from row 2 to row 3, row 2
// holds another record and the answer is false.
bool MessageLayer::stillShown(int index, const MessageListObject& invitation) const {
    return index >= 0 && static_cast<size_t>(index) < rows_.size() &&
           rows_[static_cast<size_t>(index)] == invitation;
}

// The alert may be answered late, so leaving, connection and row are checked now and not when it
// was opened.
void MessageLayer::messageBoxHandlerInvite(int button, int index, const MessageListObject& invitation) {
    if (button != 1 || leaving_) return;
    screenkit::playSound(screenkit::kButtonSound);
    if (!NetworkManagerBridge::isInternetReachable()) {
        screenkit::playSound(screenkit::kRefusalSound);
        AMessageBox::showAlert(nullptr, "No Internet Connection",
                               "Please make sure your internet connection is working.",
                               InputPrompt::captionsOf({"THANK YOU"}), nullptr, nullptr);
        return;
    }
    if (!stillShown(index, invitation)) return;
    if (const auto server = listedServer(invitation.serverAddress, network()->getCustomServerList())) {
        acceptInvitation(invitation, *server);
        return;
    }
    // Not on the list held: ask for the list once more, then decide.
    pendingInvite_ = index;
    pendingRecord_ = invitation;
    network()->updateCustomServerList();
}

// pendingInvite_ below 0 means that no invitation waits, and the call is ignored. Whether the
// request succeeded isn't looked at: the held list decides either way.
void MessageLayer::onCustomServerRequestComplete(bool, int) {
    if (pendingInvite_ < 0) return;
    const int index = pendingInvite_;
    // Taken out before anything else happens, so a later completion can't handle the same
    // invitation twice.
    pendingInvite_ = -1;
    const MessageListObject invitation = std::move(pendingRecord_);
    pendingRecord_ = {};
    // While the request ran, the player may have left or the inbox may have changed.
    if (leaving_ || !stillShown(index, invitation)) return;
    if (const auto server = listedServer(invitation.serverAddress, network()->getCustomServerList()))
        acceptInvitation(invitation, *server);
    else
        refuseUnlistedServer();
}

void MessageLayer::refuseUnlistedServer() {
    screenkit::playSound(screenkit::kRefusalSound);
    AMessageBox::showAlert(nullptr, "Invite Not Accepted",
                           "The invitation names a server that is not on the custom server list.",
                           InputPrompt::captionsOf({"OK"}), nullptr, nullptr);
}

void MessageLayer::acceptInvitation(const MessageListObject& invitation,
                                    const CustomServerListObject& server) {
    // Set first, so that BACK, NEW and another ACCEPT do nothing from here on.
    leaving_ = true;
    NetworkManager* manager = network();
    // The match settings are in place before LobbyLayer::scene() is built at the end. Room key and
    // password come from the invitation, the address from the server list.
    s_bSinglePlayer = false;
    manager->useRakNetCustom();
    manager->setMaxPlayers(8);
    manager->setCustomRoomInfo(false, invitation.roomKey, "", invitation.roomPassword);
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    if (RakNetDelegate* transport = manager->getRakNetInstance())
        // The list's name, not the one another player wrote.
        transport->setCustomServer({server.address, server.name});
    screenkit::leaveTo(LobbyLayer::scene(), screenkit::Move::Deeper);
}

eng::Node* MessageLayer::makeRow(unsigned int idx) {
    MessageRow* row = MessageRow::create();
    // tableCellAtIndex has checked idx against rowCount(); if no row could be made, it leaves the
    // cell empty.
    if (row) row->setData(rows_[idx]);
    return row;
}
