#pragma once
// The inbox: player messages and custom room invitations, newest first.
// Touching a message offers REPLY, an invitation ACCEPT; NEW picks a friend
// and writes to him. An invitation is accepted only for a server on the
// custom server list of the web service (the address comes from another
// player), fetched once more when it is not on the list held.
#include <optional>
#include <string>
#include <vector>

#include "network/web/CustomServerListObject.h"
#include "network/web/MessageListObject.h"
#include "network/web/NetworkManagerRequestDelegate.h"
#include "social/ListScreen.h"

namespace eng {
class LabelTTF;
class Scene;
}  // namespace eng

class MessageLayer : public ListScreen, public NetworkManagerRequestDelegate {
  public:
    static eng::Scene* scene();
    static MessageLayer* create();
    MessageLayer();
    ~MessageLayer() override;
    bool init() override;
    void onEnter() override;
    const char* screenName() const override { return "messages"; }

    void onMessageListRequestComplete(bool success);
    void selectMessage(int index);
    void onAdd();
    void onFriendSelected(int button, eng::Ref* gid);
    void onSendMessageConfirm(int button, eng::Ref* text);
    void messageBoxHandlerInvite(int button, int index, const MessageListObject& invitation);
    void addMessageRow(MessageListObject record);
    static bool compMessageRows(const MessageListObject& a, const MessageListObject& b) {
        return a.time > b.time;
    }
    // The listed custom server of that address, if it is one.
    static std::optional<CustomServerListObject> listedServer(
        const std::string& address, const std::vector<CustomServerListObject>& servers);

    const std::vector<MessageListObject>& getRows() const { return rows_; }
    const std::string& getReplyTarget() const { return replyTarget_; }
    const screenkit::FrontButton& getNewButton() const { return getActionButton(); }
    bool isWaitingForServerList() const { return pendingInvite_ >= 0; }

    void onConfigRequestComplete(bool) override {}
    void onQuickServerRequestComplete(bool, int) override {}
    void onCustomServerRequestComplete(bool success, int status) override;
    void onCustomRoomRequestComplete(bool, int) override {}

  private:
    void requestList() override;
    void onListRequestComplete(bool success) override { onMessageListRequestComplete(success); }
    void onAction() override { onAdd(); }
    size_t rowCount() const override { return rows_.size(); }
    eng::Node* makeRow(unsigned int idx) override;
    void selectRow(int index) override { selectMessage(index); }
    void clearRows() override { rows_.clear(); }
    void openMessagePrompt();
    // The invitation at the index, when the rows still hold it there.
    bool stillShown(int index, const MessageListObject& invitation) const;
    void acceptInvitation(const MessageListObject& invitation, const CustomServerListObject& server);
    void refuseUnlistedServer();

    std::vector<MessageListObject> rows_;
    std::string replyTarget_;
    // The row of an accepted invitation waiting for the server list; -1 for none.
    int pendingInvite_ = -1;
    MessageListObject pendingRecord_;
};
