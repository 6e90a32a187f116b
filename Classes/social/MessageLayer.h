#pragma once
// The inbox: player messages and custom room invitations, newest first.
// Touching a message offers REPLY, an invitation ACCEPT; NEW picks a friend
// and writes to him. An invitation is accepted only for a server on the
// custom server list of the web service (the address comes from another
// player), fetched once more when it is not on the list held.
#include <string>
#include <vector>

#include "engine/TableView.h"
#include "network/web/MessageListObject.h"
#include "network/web/NetworkManagerRequestDelegate.h"
#include "shell/ScreenKit.h"
#include "social/ListLoading.h"

namespace eng {
class LabelTTF;
class Scene;
}  // namespace eng

struct CustomServerListObject;

class MessageLayer : public screenkit::NamedLayer,
                     public eng::TableViewDataSource,
                     public eng::TableViewDelegate,
                     public NetworkManagerRequestDelegate {
  public:
    static eng::Scene* scene();
    static MessageLayer* create();
    MessageLayer();
    ~MessageLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* screenName() const override { return "messages"; }

    void updateStep(float dt);
    void onMessageListRequestComplete(bool success);
    void onMessageListChanged(eng::Ref*);
    void selectMessage(int index);
    void onAdd();
    void onFriendSelected(int button, eng::Ref* gid);
    void onSendMessageConfirm(int button, eng::Ref* text);
    void messageBoxHandlerInvite(int button, int index, const MessageListObject& invitation);
    void onBack();
    void addMessageRow(MessageListObject record);
    static bool compMessageRows(const MessageListObject& a, const MessageListObject& b) { return a.time > b.time; }
    // Whether the address is one of the listed custom servers.
    static bool isListedServer(const std::string& address, const std::vector<CustomServerListObject>& servers);

    const std::vector<MessageListObject>& getRows() const { return rows_; }
    const std::string& getReplyTarget() const { return replyTarget_; }
    eng::TableView* getTable() const { return table_; }
    eng::LabelTTF* getStatusLabel() const { return status_; }
    const screenkit::FrontButton& getNewButton() const { return new_; }
    const screenkit::FrontButton& getBackButton() const { return back_; }
    bool isWaitingForServerList() const { return pendingInvite_ >= 0; }

    eng::Size cellSizeForTable(eng::TableView*) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView*) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    void onConfigRequestComplete(bool) override {}
    void onQuickServerRequestComplete(bool, int) override {}
    void onCustomServerRequestComplete(bool success, int status) override;
    void onCustomRoomRequestComplete(bool, int) override {}

  private:
    void requestList();
    void openMessagePrompt();
    // The invitation at the index, when the rows still hold it there.
    bool stillShown(int index, const MessageListObject& invitation) const;
    void acceptInvitation(const MessageListObject& invitation);
    void refuseUnlistedServer();

    std::vector<MessageListObject> rows_;
    std::string replyTarget_;
    ListLoading loading_;
    bool leaving_ = false;
    // The row of an accepted invitation waiting for the server list; -1 for none.
    int pendingInvite_ = -1;
    MessageListObject pendingRecord_;
    eng::TableView* table_ = nullptr;
    eng::LabelTTF* status_ = nullptr;
    screenkit::FrontButton new_;
    screenkit::FrontButton back_;
};
