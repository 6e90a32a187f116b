#pragma once
// A friend list: MY FRIENDS (list type 0, with ADD by e-mail), PENDING FRIENDS
// (requests received and sent) or PLAYER HISTORY (players met, held on this
// device, so never requested). Touching a row offers what fits its status:
// approve or decline a request, revoke one, remove or message a friend,
// befriend a player met. The network manager does the work and reports it;
// its "FRIEND_LIST_CHANGED" reloads the list.
#include <string>
#include <vector>

#include "network/web/FriendListObject.h"
#include "social/ListScreen.h"

namespace eng {
class LabelTTF;
class Scene;
}  // namespace eng

class FriendsLayer : public ListScreen {
  public:
    enum ListType { kFriends = 0, kPending = 1, kHistory = 2 };

    static eng::Scene* sceneWithListType(int listType);
    static FriendsLayer* create();
    FriendsLayer();
    bool init() override;
    const char* screenName() const override { return "friends-list"; }

    void setListType(int listType);
    int getListType() const { return listType_; }
    void onFriendListRequestComplete(bool success);
    void selectFriend(int index);
    void onAdd();
    // Newest first.
    static bool compFriendRows(const FriendListObject& a, const FriendListObject& b) {
        return a.time > b.time;
    }
    // The rows a list type shows of a list, newest first.
    static std::vector<FriendListObject> rowsOf(int listType, std::vector<FriendListObject> list);

    const std::vector<FriendListObject>& getRows() const { return rows_; }
    eng::LabelTTF* getTitleLabel() const { return title_; }
    const screenkit::FrontButton& getAddButton() const { return getActionButton(); }

  private:
    // ADD is there on MY FRIENDS only.
    void showAdd(bool shown);
    void requestList() override;
    void onListRequestComplete(bool success) override { onFriendListRequestComplete(success); }
    void onAction() override { onAdd(); }
    size_t rowCount() const override { return rows_.size(); }
    eng::Node* makeRow(unsigned int idx) override;
    void selectRow(int index) override { selectFriend(index); }
    void clearRows() override { rows_.clear(); }
    // The record still shown with that player id, or none (the rows were reloaded).
    const FriendListObject* stillShown(const std::string& gid) const;
    void onFriendOption(int button, const FriendListObject& record);
    void onRemoveConfirmed(int button, const std::string& gid);

    int listType_ = kFriends;
    std::vector<FriendListObject> rows_;
    int selected_ = -1;
    eng::LabelTTF* title_ = nullptr;
};
